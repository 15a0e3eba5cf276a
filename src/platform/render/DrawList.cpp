/*
 * Records a frame as fills, texture copies and triangles, so that it can be compared with another
 * frame before it is drawn through SDL. Commands refer to their triangles by index into one shared
 * vertex array, so the two vectors have to change together. ChangedRegion finds where two lists
 * differ, WholeItemsRegion widens that area until no item that cannot be clipped exactly is cut by
 * it, and Play draws the commands that touch it. List order is paint order.
 */
#include "platform/render/DrawList.h"

#include "platform/Math.h"
#include "platform/render/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void Tint(SDL_Texture* texture, SDL_Color color, SDL_BlendMode blend) {
    // These settings belong to the texture and stay on it, so PlayCopy sets them before each copy:
    // two commands may share a texture with different colours.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, blend);
}

// Fills and one-to-one copies clipped to a rectangle write exactly the pixels they write unclipped there.
// A scaled copy is not one: SDL picks its source pixels from the clipped rectangle, and so may a turned
// copy or a triangle, so those are only ever clipped where a full frame clips them.
bool ClipsExactly(const DrawList::Command& command) {
    using Kind = DrawList::Command::Kind;
    if (command.kind == Kind::Fill) return true;
    // The size test below drops fractions as SDL does: a target of 64.9 by 32 counts as one to one
    // with a source of 64 by 32.
    if (command.kind != Kind::Copy || command.angleDegrees != 0 || command.flip != SDL_FLIP_NONE) return false;
    // SDL truncates a float target to whole pixels.
    return static_cast<int>(command.target.w) == command.source.w &&
           static_cast<int>(command.target.h) == command.source.h;
}

SDL_Rect RoundOut(float left, float top, float right, float bottom) {
    constexpr int Margin = 2;  // pixels: SDL's truncation and a turned copy's rounded corners
    // From 10.3 to 20.2 the result starts at 10 - 2 = 8 and ends at 21 + 2 = 23, a width of 15.
    int x = static_cast<int>(std::floor(left)) - Margin, y = static_cast<int>(std::floor(top)) - Margin;
    return {x, y, static_cast<int>(std::ceil(right)) + Margin - x, static_cast<int>(std::ceil(bottom)) + Margin - y};
}

void AddTo(SDL_Rect& region, const SDL_Rect& more) {
    // SDL leaves an empty rectangle out of a union, so a region can start as {} without pulling
    // the result towards the origin.
    SDL_UnionRect(&region, &more, &region);
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const {
    // Textures compare by pointer, so new pixels in the same texture are no difference here.
    // firstVertex counts too; SameItem is the test that disregards where the vertices lie.
    return kind == other.kind && blend == other.blend && SameColor(color, other.color) && texture == other.texture &&
           SDL_RectEquals(&source, &other.source) && SameRect(target, other.target) &&
           angleDegrees == other.angleDegrees && flip == other.flip && firstVertex == other.firstVertex &&
           vertexCount == other.vertexCount;
}

bool DrawList::operator==(const DrawList& other) const {
    // SDL_Vertex is three packed 4-byte pairs and a colour: no padding, so bytes compare as values.
    return _commands == other._commands && _vertices.size() == other._vertices.size() &&
           (_vertices.empty() ||
            std::memcmp(_vertices.data(), other._vertices.data(), _vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void DrawList::Clear() {
    // Both go together, because commands index into the vertices. The vectors keep their memory
    // for the next recording.
    _commands.clear();
    _vertices.clear();
}

void DrawList::Fill(SDL_FRect target, SDL_Color color) {
    Command fill;
    fill.kind = Command::Kind::Fill;
    fill.target = target;
    fill.color = color;
    // An opaque fill replaces pixels without reading them. FirstCovers relies on this mode, so a
    // fill with alpha 254 does not count as covering.
    fill.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    _commands.push_back(fill);
}

void DrawList::Copy(const Command& copy) {
    _commands.push_back(copy);
    // Whatever kind the caller left in the command, it is stored as a copy.
    _commands.back().kind = Command::Kind::Copy;
}

void DrawList::Triangles(const std::vector<SDL_Vertex>& vertices, SDL_BlendMode blend) {
    Command triangles;
    triangles.kind = Command::Kind::Triangles;
    triangles.blend = blend;
    // Taken before the insertion: with 6 vertices held and 3 added, the command gets firstVertex 6
    // and count 3. SDL reads the vertices in threes, so the count should be a multiple of three.
    triangles.firstVertex = static_cast<uint32_t>(_vertices.size());
    triangles.vertexCount = static_cast<uint32_t>(vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _commands.push_back(triangles);
}

// Removes the commands before `first` and the copies without a texture, closing the gaps in place.
// With five commands, `first` 2 and no texture in number 3, numbers 2 and 4 end up at 0 and 1. A
// `first` at or past the end empties the list.
void DrawList::DropHidden(size_t first) {
    size_t kept = 0;
    uint32_t vertices = 0;
    for (size_t i = first; i < _commands.size(); ++i) {
        Command command = _commands[i];
        if (command.kind == Command::Kind::Copy && !command.texture) continue;
        if (command.kind == Command::Kind::Triangles) {
            // Kept vertices only ever move towards the front.
            std::memmove(_vertices.data() + vertices, _vertices.data() + command.firstVertex,
                         command.vertexCount * sizeof(SDL_Vertex));
            // Changed after the move above, which still needs the old index. Triangles record
            // their vertices in list order, so the write position cannot pass vertices yet to be
            // moved.
            command.firstVertex = vertices;
            vertices += command.vertexCount;
        }
        _commands[kept++] = command;
    }
    // Cuts off the leftovers behind the kept items, whose contents have already been moved
    // forward.
    _commands.resize(kept);
    _vertices.resize(vertices);
}

SDL_Rect DrawList::Bounds(const Command& command) const {
    if (command.kind == Command::Kind::Triangles) {
        float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (uint32_t i = 0; i < command.vertexCount; ++i) {
            const SDL_FPoint& p = _vertices[command.firstVertex + i].position;
            left = std::min(left, p.x), top = std::min(top, p.y);
            right = std::max(right, p.x), bottom = std::max(bottom, p.y);
        }
        return RoundOut(left, top, right, bottom);
    }
    const SDL_FRect& target = command.target;
    float halfW = target.w / 2, halfH = target.h / 2;
    // The upright box around a rectangle turned about its centre, the point PlayCopy turns it
    // about. A target of 100 by 20 turned by 90 degrees has half sizes 10 and 50.
    if (command.angleDegrees != 0) {
        float radians = command.angleDegrees * Math::DegToRad;
        float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
        halfW = target.w / 2 * c + target.h / 2 * s;
        halfH = target.w / 2 * s + target.h / 2 * c;
    }
    float centerX = target.x + target.w / 2, centerY = target.y + target.h / 2;
    return RoundOut(centerX - halfW, centerY - halfH, centerX + halfW, centerY + halfH);
}

bool DrawList::SameItem(size_t mine, const DrawList& other, size_t theirs) const {
    const Command& a = _commands[mine];
    const Command& b = other._commands[theirs];
    // Triangles are compared by their vertices and not by firstVertex, which shifts when an
    // earlier item gains or loses some.
    if (a.kind != Command::Kind::Triangles) return a == b;
    if (b.kind != a.kind || b.blend != a.blend || b.vertexCount != a.vertexCount) return false;
    return std::memcmp(_vertices.data() + a.firstVertex, other._vertices.data() + b.firstVertex,
                       a.vertexCount * sizeof(SDL_Vertex)) == 0;
}

// The lists are matched from both ends; what lies between differs. Where both middles hold as many items,
// they are matched one to one (an item that moved or changed colour), else all of them count.
SDL_Rect DrawList::ChangedRegion(const DrawList& before, const SDL_Rect& clip) const {
    size_t mine = _commands.size(), theirs = before._commands.size();
    // The tail stops where the head ended, so no item is matched twice. For A B C D against A X C
    // D the head is 1 and the tail 2, leaving B and X.
    size_t head = 0, tail = 0;
    while (head < mine && head < theirs && SameItem(head, before, head)) ++head;
    while (tail < mine - head && tail < theirs - head && SameItem(mine - 1 - tail, before, theirs - 1 - tail)) ++tail;
    SDL_Rect region{};
    bool pairs = mine == theirs;
    for (size_t i = head; i < mine - tail; ++i) {
        if (pairs && SameItem(i, before, i)) continue;
        AddTo(region, Bounds(_commands[i]));
        // The old place needs redrawing as well as the new one, or a moved item would leave its
        // former picture behind.
        if (pairs) AddTo(region, before.Bounds(before._commands[i]));
    }
    if (!pairs)
        for (size_t i = head; i < theirs - tail; ++i) AddTo(region, before.Bounds(before._commands[i]));
    SDL_Rect visible{};
    // With no change, or changes wholly outside the clip, the result is an empty rectangle.
    return SDL_IntersectRect(&region, &clip, &visible) ? visible : SDL_Rect{};
}

SDL_Rect DrawList::WholeItemsRegion(SDL_Rect region, const SDL_Rect& clip) const {
    // Repeats until a pass adds nothing, as a wider region may cut an item already passed. With 0
    // to 10 wanted, an item from 5 to 30 widens it to 30, and an earlier one from 25 to 40 is then
    // caught by the next pass. It ends because the region only grows, and by parts inside the
    // clip. An empty region returns at once.
    for (bool grown = !SDL_RectEmpty(&region); grown;) {
        grown = false;
        for (const Command& command : _commands) {
            if (ClipsExactly(command)) continue;
            SDL_Rect whole = Bounds(command), visible{}, inside{};
            if (!SDL_IntersectRect(&whole, &clip, &visible) || !SDL_IntersectRect(&visible, &region, &inside)) continue;
            // The region already holds all of the item that can be seen, so nothing of it is cut.
            if (SDL_RectEquals(&inside, &visible)) continue;
            AddTo(region, visible);
            grown = true;
        }
    }
    return region;
}

bool DrawList::HasCopies() const {
    return std::any_of(_commands.begin(), _commands.end(),
                       [](const Command& command) { return command.kind == Command::Kind::Copy; });
}

bool DrawList::FirstCovers(const SDL_Rect& rect) const {
    if (_commands.empty()) return false;
    const Command& first = _commands.front();
    // Without blending the first item overwrites whatever lies beneath, even where a texture has
    // transparent pixels. Turned copies and triangles are left out, since they need not fill their
    // target rectangle.
    bool opaque = first.blend == SDL_BLENDMODE_NONE && first.color.a == 255;
    bool whole = first.kind == Command::Kind::Fill || (first.kind == Command::Kind::Copy && first.angleDegrees == 0);
    const SDL_FRect& target = first.target;
    return opaque && whole && target.x <= static_cast<float>(rect.x) && target.y <= static_cast<float>(rect.y) &&
           target.x + target.w >= static_cast<float>(rect.x + rect.w) &&
           target.y + target.h >= static_cast<float>(rect.y + rect.h);
}

void DrawList::Play(SDL_Renderer* renderer, const SDL_Rect& clip, const SDL_Rect* only, SDL_Surface* picture) const {
    for (const Command& command : _commands) {
        // This skips commands that stay clear of `only`; it sets no clip rectangle in SDL, so an
        // item crossing the edge is passed to SDL whole.
        if (only) {
            SDL_Rect bounds = Bounds(command);
            if (!SDL_HasIntersection(&bounds, only)) continue;
        }
        switch (command.kind) {
            case Command::Kind::Fill:
                if (BlendIntoPicture(renderer, command, clip, only, picture)) break;
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
                SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
                SDL_RenderFillRectF(renderer, &command.target);
                break;
            case Command::Kind::Copy:
                PlayCopy(renderer, command, clip);
                break;
            case Command::Kind::Triangles:
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
                // No texture and no index list: the vertices are used in order, three to a
                // triangle.
                SDL_RenderGeometry(renderer, nullptr, _vertices.data() + command.firstVertex,
                                   static_cast<int>(command.vertexCount), nullptr, 0);
                break;
        }
    }
}

bool DrawList::BlendIntoPicture(SDL_Renderer* renderer, const Command& fill, const SDL_Rect& clip, const SDL_Rect* only,
                                SDL_Surface* picture) const {
    // Returns true when the fill is dealt with, including when nothing of it is visible, and false
    // to have Play draw it through SDL. Opaque fills and lists played without a picture take the
    // SDL way.
    if (!picture || fill.blend != SDL_BLENDMODE_BLEND) return false;
    // SDL truncates a float rectangle; one on whole pixels needs no rule for that.
    const SDL_FRect& target = fill.target;
    SDL_Rect rect{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                  static_cast<int>(target.h)};
    // A target at x = 10.5 becomes 10 here, differs, and is left to SDL.
    if (static_cast<float>(rect.x) != target.x || static_cast<float>(rect.y) != target.y ||
        static_cast<float>(rect.w) != target.w || static_cast<float>(rect.h) != target.h)
        return false;
    SDL_Rect clipped{}, visible{};
    if (!SDL_IntersectRect(&rect, &clip, &clipped)) return true;
    if (!only)
        visible = clipped;
    else if (!SDL_IntersectRect(&clipped, only, &visible))
        return true;
    // What SDL still holds queued must land in the picture first.
    SDL_RenderFlush(renderer);
    return BlendFill(*picture, visible, fill.color);
}

// SDL's software renderer scales a copy that reaches outside the picture through a scratch surface of
// the copy's whole size; an unrotated copy is cut to the visible part here instead, so it never does.
void DrawList::PlayCopy(SDL_Renderer* renderer, const Command& copy, const SDL_Rect& clip) const {
    Tint(copy.texture, copy.color, copy.blend);
    if (copy.angleDegrees != 0 || copy.flip != SDL_FLIP_NONE) {
        SDL_RenderCopyExF(renderer, copy.texture, &copy.source, &copy.target, copy.angleDegrees, nullptr, copy.flip);
        return;
    }
    const SDL_FRect& target = copy.target;
    float left = std::max(target.x, static_cast<float>(clip.x));
    float top = std::max(target.y, static_cast<float>(clip.y));
    float right = std::min(target.x + target.w, static_cast<float>(clip.x + clip.w));
    float bottom = std::min(target.y + target.h, static_cast<float>(clip.y + clip.h));
    // Also catches a target without width or height, so the divisions below do not meet a zero.
    if (right <= left || bottom <= top) return;
    // Exact comparison works, because an edge the clip did not touch is still the same float.
    if (left == target.x && top == target.y && right == target.x + target.w && bottom == target.y + target.h) {
        SDL_RenderCopyF(renderer, copy.texture, &copy.source, &target);
        return;
    }
    float sourcePerTargetX = static_cast<float>(copy.source.w) / target.w;
    float sourcePerTargetY = static_cast<float>(copy.source.h) / target.h;
    auto sourceX = [&](float x) {
        // Maps a target position to the source. For a source 100 wide drawn 200 wide from x = -50
        // and clipped at 0, the left edge gives 50 * 0.5 = 25 and the right edge 100.
        return static_cast<int>(std::lround(copy.source.x + (x - target.x) * sourcePerTargetX));
    };
    auto sourceY = [&](float y) {
        return static_cast<int>(std::lround(copy.source.y + (y - target.y) * sourcePerTargetY));
    };
    SDL_Rect source{sourceX(left), sourceY(top), 0, 0};
    // The difference of two rounded edges, not a rounded width, so the right edge falls on the
    // same source pixel however much is cut on the left.
    source.w = sourceX(right) - source.x;
    source.h = sourceY(bottom) - source.y;
    // A strip too thin to reach a source pixel after rounding is not drawn.
    if (source.w <= 0 || source.h <= 0) return;
    // Whole target pixels, so that a one-to-one copy stays one to one.
    SDL_FRect visible{std::round(left), std::round(top), std::round(right) - std::round(left),
                      std::round(bottom) - std::round(top)};
    SDL_RenderCopyF(renderer, copy.texture, &source, &visible);
}
