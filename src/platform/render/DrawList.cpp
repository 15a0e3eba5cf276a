#include "platform/render/DrawList.h"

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
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, blend);
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const {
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
    _commands.clear();
    _vertices.clear();
}

void DrawList::Fill(SDL_FRect target, SDL_Color color) {
    Command fill;
    fill.kind = Command::Kind::Fill;
    fill.target = target;
    fill.color = color;
    fill.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    _commands.push_back(fill);
}

void DrawList::Copy(const Command& copy) {
    _commands.push_back(copy);
    _commands.back().kind = Command::Kind::Copy;
}

void DrawList::Triangles(const std::vector<SDL_Vertex>& vertices, SDL_BlendMode blend) {
    Command triangles;
    triangles.kind = Command::Kind::Triangles;
    triangles.blend = blend;
    triangles.firstVertex = static_cast<uint32_t>(_vertices.size());
    triangles.vertexCount = static_cast<uint32_t>(vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _commands.push_back(triangles);
}

void DrawList::Play(SDL_Renderer* renderer, const SDL_Rect& clip) const {
    for (const Command& command : _commands) {
        switch (command.kind) {
            case Command::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
                SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
                SDL_RenderFillRectF(renderer, &command.target);
                break;
            case Command::Kind::Copy:
                PlayCopy(renderer, command, clip);
                break;
            case Command::Kind::Triangles:
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
                SDL_RenderGeometry(renderer, nullptr, _vertices.data() + command.firstVertex,
                                   static_cast<int>(command.vertexCount), nullptr, 0);
                break;
        }
    }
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
    if (right <= left || bottom <= top) return;
    if (left == target.x && top == target.y && right == target.x + target.w && bottom == target.y + target.h) {
        SDL_RenderCopyF(renderer, copy.texture, &copy.source, &target);
        return;
    }
    float sourcePerTargetX = static_cast<float>(copy.source.w) / target.w;
    float sourcePerTargetY = static_cast<float>(copy.source.h) / target.h;
    auto sourceX = [&](float x) {
        return static_cast<int>(std::lround(copy.source.x + (x - target.x) * sourcePerTargetX));
    };
    auto sourceY = [&](float y) {
        return static_cast<int>(std::lround(copy.source.y + (y - target.y) * sourcePerTargetY));
    };
    SDL_Rect source{sourceX(left), sourceY(top), 0, 0};
    source.w = sourceX(right) - source.x;
    source.h = sourceY(bottom) - source.y;
    if (source.w <= 0 || source.h <= 0) return;
    // Whole target pixels, so that a one-to-one copy stays one to one.
    SDL_FRect visible{std::round(left), std::round(top), std::round(right) - std::round(left),
                      std::round(bottom) - std::round(top)};
    SDL_RenderCopyF(renderer, copy.texture, &source, &visible);
}
