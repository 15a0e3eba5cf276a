#pragma once
// Small celebration bursts: Emit(count) throws tinted sprite particles out from the object in every
// direction; they fall with `_gravity`, shrink and fade out over `_lifetime` seconds (scaled game time).
// The random stream is seeded, so a replayed game bursts the same way.

#include "platform/render/Drawable.h"

#include <random>
#include <string>
#include <vector>

class ParticleBurst : public Drawable {
public:
    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(Painter& painter, const WorldView& view) override;

    void Emit(int count);
    int AliveCount() const { return static_cast<int>(_particles.size()); }

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 0.2f;
    };

    std::string _sprite = "sprites/particle_dot.svg";
    Color _color;
    float _speed = 3;        // world units per second (each particle gets 50-100 %)
    float _lifetime = 0.8f;  // seconds
    float _gravity = 6;      // world units per second squared, downwards
    float _size = 0.2f;      // world units
    int _emitOnEnable = 0;   // particles thrown when the object becomes active
    std::vector<Particle> _particles;
    std::mt19937 _random{12345};
};
