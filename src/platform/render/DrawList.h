#pragma once
// One frame's drawing as a list of commands, recorded by the Painter and played onto the SDL renderer by
// the Renderer. Keeping the list lets a frame that would draw exactly what the last one drew be skipped:
// an idle title or a stage nobody touches costs no drawing at all.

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

    // Plays the list onto `renderer`, every command clipped to `clip`.
    void Play(SDL_Renderer* renderer, const SDL_Rect& clip) const;

    bool operator==(const DrawList& other) const;
    size_t CommandCount() const { return _commands.size(); }

private:
    void PlayCopy(SDL_Renderer* renderer, const Command& copy, const SDL_Rect& clip) const;

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
};
