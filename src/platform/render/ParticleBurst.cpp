/*
 * Keeps a list of particles that Emit appends to, Update moves, ages and prunes, and Draw shows as
 * sprites sized and faded by the life they have left. A new Emit adds to the particles still
 * alive, and each particle carries its own speed, lifetime and size.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

#include <algorithm>

void ParticleBurst::Reflect(Fields& f) {
    f("_sprite", _sprite);
    f("_color", _color);
    f("_speed", _speed);
    f("_lifetime", _lifetime);
    f("_gravity", _gravity);
    f("_size", _size);
    f("_emitOnEnable", _emitOnEnable);
    f("_sortingOrder", _sortingOrder);
}

void ParticleBurst::Awake() {
    Renderer::CheckSpriteOfCurrent(_sprite);
}

void ParticleBurst::OnEnable() {
    if (_emitOnEnable > 0) Emit(_emitOnEnable);
}

void ParticleBurst::Emit(int count) {
    std::uniform_real_distribution<float> angle(0.f, 360.f);
    std::uniform_real_distribution<float> share(0.5f, 1.f);
    // Particles live in world space from here on, so a burst does not follow the object when it
    // moves.
    Vec2 origin = Object().Position().xy();
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = Math::Rotate({_speed * share(_random), 0}, angle(_random));
        // The floor keeps the lifetime above zero, because Draw divides by it.
        particle.lifetime = std::max(0.05f, _lifetime * share(_random));
        particle.size = _size * share(_random);
        _particles.push_back(particle);
    }
}

void ParticleBurst::Update() {
    float dt = GetEngine()->DeltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= _gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Draw(Painter& painter, const WorldView& view) {
    float ppu = view.PixelsPerUnit();
    for (const Particle& p : _particles) {
        float left = 1.f - p.age / p.lifetime;
        SpriteDraw draw;
        draw.center = view.ToDrawable(p.position);
        // Size shrinks only to half while alpha goes to zero: with half its life left, a 0.2
        // particle is drawn 0.15 units wide.
        float pixels = p.size * (0.5f + 0.5f * left) * ppu;
        draw.size = {pixels, pixels};
        draw.color = _color.WithAlpha(_color.a * left);
        painter.DrawSprite(_sprite, draw);
    }
}
