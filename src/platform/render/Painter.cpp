/*
 * Turns drawing calls into commands of the current frame's DrawList. BeginFrame swaps the lists
 * and starts a new one, and FinishFrame has to close it before the next BeginFrame. Fills,
 * triangles and text are recorded at once, while a sprite with a path only reserves an empty copy,
 * which FinishFrame completes through MakeCopy. CoversArea decides, while drawing for fills and at
 * the end for sprites, whether earlier commands can go.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace {

Uint8 ToByte(float channel) {
    // Clamped first because a channel above 1 would wrap in the cast: 1.2 would give 306, which a
    // byte holds as 50.
    return static_cast<Uint8>(std::lround(Math::Clamp01(channel) * 255.f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// `offset` turned clockwise on screen by `degrees` (SDL's sense of rotation, y down).
Vec2 TurnClockwise(Vec2 offset, float degrees) {
    float radians = degrees * Math::DegToRad;
    float c = std::cos(radians), s = std::sin(radians);
    return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

// Blending an opaque source gives the source itself, so the copy is made without it.
SDL_BlendMode BlendFor(bool opaque, SDL_Color tint) {
    return opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Where a sprite's rectangle lands once `fillAmount` cuts it: the kept part stays on the left edge.
struct Placement {
    float fill;
    Vec2 size, center;
};

Placement Place(const SpriteDraw& draw) {
    float fill = Math::Clamp01(draw.fillAmount);
    Vec2 size{draw.size.x * fill, draw.size.y};
    // The centre moves by half the lost width, along the rotated axis. A width of 100 at fill 0.25
    // leaves 25, and the shift of -37.5 puts the left edge at -37.5 - 12.5 = -50 from the old
    // centre, where it was.
    return {fill, size, draw.center + TurnClockwise({(size.x - draw.size.x) / 2, 0}, draw.angleDegrees)};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string contentFolder, size_t spriteCacheBytes)
    : _renderer(renderer),
      _sprites(renderer, contentFolder, spriteCacheBytes),
      _faces(contentFolder),
      _texts(renderer, _faces),
      _metrics(_faces) {}

void Painter::SetTextDiskCache(const std::string& folder) {
    // Both caches let go of the old disk cache first, because the assignment below destroys it and
    // they would be left with a dangling pointer.
    _texts.SetDiskCache(nullptr);
    _metrics.SetDiskCache(nullptr);
    _textDisk = std::make_unique<TextDiskCache>(folder, _faces.ContentFolder());
    _texts.SetDiskCache(_textDisk.get());
    _metrics.SetDiskCache(_textDisk.get());
}

void Painter::BeginFrame(SDL_Rect area) {
    _area = area;
    // Read before the caches start the new frame, so a texture they free while trimming counts as
    // a change since the last recording.
    _lastFrameGeneration = _sprites.Generation() + _texts.Generation();
    std::swap(_frame, _lastFrame);
    _frame.Clear();
    _sprites.BeginFrame(++_frameNumber);
    _texts.BeginFrame(_frameNumber);
    _textResizes.ForgetSettled(_frameNumber);
}

bool Painter::FrameChanged() const {
    return !(_frame == _lastFrame) || TexturesChanged();
}

bool Painter::TexturesChanged() const {
    // Only a copy in each list can meet a reused address; lists without copies compare by value alone
    // (a text made under an opaque fade leaves the fade's frame unchanged).
    return _sprites.Generation() + _texts.Generation() != _lastFrameGeneration && _frame.HasCopies() &&
           _lastFrame.HasCopies();
}

void Painter::Fill(SDL_FRect rect, Color color) {
    SDL_Color fill = ToSdl(color);
    // The drop comes before the recording, or an opaque full-area fill would clear itself.
    DropWhatIsCovered(rect, fill.a == 255);
    _frame.Fill(rect, fill);
}

bool Painter::CoversArea(const SDL_FRect& rect) const {
    constexpr float Slack = 0.5f;  // rounding of a full-screen rectangle in reference pixels
    return rect.x <= _area.x + Slack && rect.y <= _area.y + Slack && rect.x + rect.w >= _area.x + _area.w - Slack &&
           rect.y + rect.h >= _area.y + _area.h - Slack;
}

void Painter::DropWhatIsCovered(const SDL_FRect& rect, bool opaque) {
    if (!opaque || !CoversArea(rect)) return;
    _frame.Clear();
    // Pending sprites hold indexes into the list just cleared, so they are forgotten with it.
    _pendingCount = 0;
}

void Painter::FinishFrame() {
    size_t first = 0;
    // Walks from the last sprite back and stops at the first that hides the area, so no raster is
    // asked for below it.
    for (size_t i = _pendingCount; i-- > 0;) {
        const PendingSprite& pending = _pending[i];
        DrawList::Command& copy = _frame.At(pending.command);
        if (!MakeCopy(pending, copy)) continue;
        // The target is the rectangle before rotation, so a turned sprite could pass the area test
        // and still leave corners bare.
        bool opaque = copy.blend == SDL_BLENDMODE_NONE && copy.angleDegrees == 0 && Place(pending.draw).fill == 1;
        if (opaque && CoversArea(copy.target)) {
            first = pending.command;
            break;
        }
    }
    // BeginFrame leaves this count alone, so without the reset the next frame would start with
    // indexes into an old list.
    _pendingCount = 0;
    _frame.DropHidden(first);
}

void Painter::DrawSprite(const std::string& sprite, const SpriteDraw& draw) {
    auto [fill, size, center] = Place(draw);
    if (fill <= 0 || draw.color.a <= 0 || draw.size.x <= 0 || draw.size.y <= 0) return;

    if (sprite.empty() && draw.angleDegrees == 0) {
        Fill({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, draw.color);
        return;
    }
    if (sprite.empty()) {
        SDL_Color color = ToSdl(draw.color);
        Vec2 corners[4] = {
            {-size.x / 2, -size.y / 2}, {size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2}, {-size.x / 2, size.y / 2}};
        _quad.clear();
        for (int index : {0, 1, 2, 0, 2, 3}) {
            Vec2 p = center + TurnClockwise(corners[index], draw.angleDegrees);
            _quad.push_back({{p.x, p.y}, color, {0, 0}});
        }
        DrawTriangles(_quad);
        return;
    }

    if (_pendingCount == _pending.size()) _pending.emplace_back();
    PendingSprite& pending = _pending[_pendingCount++];
    pending.sprite = sprite;
    pending.draw = draw;
    // Taken before the empty copy is added, so it is that copy's index. The copy keeps the
    // sprite's place in the drawing order until its texture is known.
    pending.command = _frame.CommandCount();
    _frame.Copy({});
}

bool Painter::MakeCopy(const PendingSprite& pending, DrawList::Command& copy) {
    const SpriteDraw& draw = pending.draw;
    // Asks for the uncut size, so a bar whose fill changes keeps asking for the same raster.
    const SpriteCache::Raster* raster = _sprites.Get(pending.sprite, draw.size);
    if (!raster) return false;
    auto [fill, size, center] = Place(draw);
    copy.texture = raster->texture;
    copy.color = ToSdl(draw.color);
    copy.blend = BlendFor(raster->opaque, copy.color);
    // At least one column is kept: a raster 10 wide at fill 0.04 gives 0.4, which rounds to 0 and
    // is raised to 1.
    copy.source = {0, 0, std::max(1, static_cast<int>(std::lround(raster->width * fill))), raster->height};
    copy.target = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    // A raster of the size shown lands on whole pixels, so it is copied one to one.
    bool shownAtRasterSize = std::abs(draw.size.x - static_cast<float>(raster->width)) <= 1.f &&
                             std::abs(draw.size.y - static_cast<float>(raster->height)) <= 1.f;
    if (shownAtRasterSize) {
        // The uncut corner is rounded, so the left edge does not jitter as the fill changes.
        Vec2 fullTopLeft = draw.center - draw.size / 2;
        copy.target = {std::round(fullTopLeft.x), std::round(fullTopLeft.y), static_cast<float>(copy.source.w),
                       static_cast<float>(copy.source.h)};
        if (draw.angleDegrees != 0) {
            copy.target.x = center.x - copy.target.w / 2;
            copy.target.y = center.y - copy.target.h / 2;
        }
    }
    copy.angleDegrees = draw.angleDegrees;
    copy.flip =
        static_cast<SDL_RendererFlip>((draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0));
    return true;
}

void Painter::DrawTriangles(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3) return;
    bool opaque = std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    _frame.Triangles(vertices, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

Vec2 Painter::MeasureText(const std::string& text, float pixelSize, bool bold) {
    auto picture = _texts.Get(text, static_cast<int>(std::lround(pixelSize)), bold);
    return {static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

// Text shown at a steady size is rasterised at that size; text whose size keeps changing (a pulse) is
// rasterised at the size bucket above and scaled down when drawn.
int Painter::TextRasterSize(const TextDraw& draw) {
    int pixelSize = static_cast<int>(std::lround(draw.pixelSize));
    if (_texts.Has(draw.text, pixelSize, draw.bold)) return pixelSize;
    // The key leaves the size out, so the sizes of one text are watched together, while bold and
    // regular are watched apart.
    std::string key = draw.bold ? "b:" + draw.text : "r:" + draw.text;
    if (_textResizes.MayRasteriseNewSize(key, _frameNumber)) {
        _textResizes.NoteNewSize(key, _frameNumber);
        return pixelSize;
    }
    return SpriteCache::BucketFor(draw.pixelSize);
}

void Painter::DrawText(const TextDraw& draw) {
    // Below 0.5 the size would round to a raster of 0 pixels, and the scale further down divides
    // by the raster size.
    if (draw.text.empty() || draw.pixelSize < 0.5f || draw.color.a <= 0) return;
    int rasterSize = TextRasterSize(draw);
    auto fill = _texts.Get(draw.text, rasterSize, draw.bold);
    if (!fill.texture) return;
    float shownScale = draw.pixelSize / static_cast<float>(rasterSize);
    bool oneToOne = rasterSize == static_cast<int>(std::lround(draw.pixelSize));
    // A size of 20.3 drawn from a raster of 20 has a scale of 1.015, which is set to 1 to keep the
    // copy one to one.
    if (oneToOne) shownScale = 1;

    float w = static_cast<float>(fill.width) * shownScale, h = static_cast<float>(fill.height) * shownScale;
    Vec2 offset{draw.alignment == TextAlignment::Left    ? w / 2
                : draw.alignment == TextAlignment::Right ? -w / 2
                                                         : 0,
                draw.verticalAlignment == VerticalAlignment::Top      ? h / 2
                : draw.verticalAlignment == VerticalAlignment::Bottom ? -h / 2
                                                                      : 0};
    // The offset runs from the anchor to the text's centre and turns with the text, so the aligned
    // edge stays on the anchor at any angle.
    Vec2 center = draw.anchor + TurnClockwise(offset, draw.angleDegrees);
    // Unrotated text lands on whole pixels, so its glyphs are copied one to one and stay sharp.
    if (draw.angleDegrees == 0 && oneToOne)
        center = {std::round(center.x - w / 2) + w / 2, std::round(center.y - h / 2) + h / 2};

    auto copy = [&](const TextCache::Picture& picture, Color color) {
        float pw = static_cast<float>(picture.width) * shownScale, ph = static_cast<float>(picture.height) * shownScale;
        DrawList::Command command;
        command.kind = DrawList::Command::Kind::Copy;
        command.texture = picture.texture;
        command.color = ToSdl(color);
        command.source = {0, 0, picture.width, picture.height};
        command.target = {center.x - pw / 2, center.y - ph / 2, pw, ph};
        command.angleDegrees = draw.angleDegrees;
        _frame.Copy(command);
    };
    if (draw.outlinePixels > 0) {
        // The outline is made in raster pixels and then scaled with the text: 3 shown pixels at a
        // scale of 0.75 need 4 in the raster.
        int outlinePixels = std::max(1, static_cast<int>(std::lround(draw.outlinePixels / shownScale)));
        auto outline = _texts.Get(draw.text, rasterSize, draw.bold, outlinePixels);
        if (outline.texture) copy(outline, draw.outlineColor.WithAlpha(draw.outlineColor.a * draw.color.a));
    }
    copy(fill, draw.color);
}
