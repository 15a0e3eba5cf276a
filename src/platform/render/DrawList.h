#pragma once
// One frame's drawing as a list of commands, recorded by the Painter and played onto the SDL renderer by
// the Renderer. Keeping the list lets a frame that would draw exactly what the last one drew be skipped:
// an idle title or a stage nobody touches costs no drawing at all. A frame that differs from the last in
// a few items can be drawn in the region where they differ alone, over the picture the last frame left
// (ChangedRegion, WholeItemsRegion, Play with a region).

#include <SDL.h>

#include <cstdint>
#include <vector>

class DrawList {
public:
    struct Command {
        enum class Kind : uint8_t { Fill, Copy, Triangles };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};  // fill colour, or the tint of a copy
        SDL_Texture* texture = nullptr;       // Copy
        SDL_Rect source{};                    // Copy: texture pixels
        SDL_FRect target{};                   // Fill, Copy: drawable pixels
        float angleDegrees = 0;               // Copy: clockwise on screen about the target's centre
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        uint32_t firstVertex = 0, vertexCount = 0;  // Triangles

        bool operator==(const Command& other) const;
    };

    void Clear();
    void Fill(SDL_FRect target, SDL_Color color);
    void Copy(const Command& copy);
    void Triangles(const std::vector<SDL_Vertex>& vertices, SDL_BlendMode blend);
    // A recorded command, to be completed later (a copy whose texture is chosen when the frame ends).
    Command& At(size_t index) { return _commands[index]; }
    // Drops the commands before `first` (an opaque picture covers them) and the copies left without a
    // texture (nothing to draw).
    void DropHidden(size_t first);

    // Plays the list onto `renderer`, every command clipped to `clip`. With `only`, just the commands that
    // reach into it are played (the caller clips the renderer to it). With `picture`, the surface a
    // software renderer draws into, translucent fills are blended into it here (see SoftwareBlend.h).
    void Play(SDL_Renderer* renderer, const SDL_Rect& clip, const SDL_Rect* only = nullptr,
              SDL_Surface* picture = nullptr) const;
    // Whether the first command paints every pixel of `rect` opaquely, so nothing drawn before it shows.
    bool FirstCovers(const SDL_Rect& rect) const;

    // Where this list's picture may differ from `before`'s, within `clip`: the bounds of every item that
    // differs, where it was drawn before and where it is drawn now. Empty when the pictures are the same.
    // Items compare by texture address, so this holds only while no texture was made or freed in between.
    SDL_Rect ChangedRegion(const DrawList& before, const SDL_Rect& clip) const;
    // `region` grown, within `clip`, until no item that clipping would draw differently (a scaled or turned
    // copy, triangles) crosses its edge: played alone, the region then gets exactly the pixels a full play
    // gives it.
    SDL_Rect WholeItemsRegion(SDL_Rect region, const SDL_Rect& clip) const;

    bool operator==(const DrawList& other) const;
    size_t CommandCount() const { return _commands.size(); }
    bool HasCopies() const;

private:
    // The pixels the command may write (SDL truncates float rectangles; a turned copy rounds its corners).
    SDL_Rect Bounds(const Command& command) const;
    bool SameItem(size_t mine, const DrawList& other, size_t theirs) const;
    void PlayCopy(SDL_Renderer* renderer, const Command& copy, const SDL_Rect& clip) const;
    // Blends a translucent fill into `picture` itself; false when SDL must draw it.
    bool BlendIntoPicture(SDL_Renderer* renderer, const Command& fill, const SDL_Rect& clip, const SDL_Rect* only,
                          SDL_Surface* picture) const;

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
};
