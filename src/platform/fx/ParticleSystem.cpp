/*
 * Moves, ages and emits short-lived sprites and feeds them to the world sprite batch. Enabled
 * instances sit in one registry behind R(), and a world-pass callback walks it through SubmitAll,
 * which calls Submit on the active ones. Simulate first ages and removes particles, then pays out
 * continuous emission through Emit, so those newcomers do not move until the next step. Reset
 * clears the shared registry but leaves each instance's particles alone.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Textures.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace shark {

namespace {
constexpr float TwoPi = 6.28318530718f;

struct Registry {
    std::vector<ParticleSystem*> Enabled;
    bool Hooked = false;
};

Registry& R() {
    static Registry r;
    return r;
}

Statics::Registrar reg("ParticleSystem", &ParticleSystem::Reset);

// Particles join the world batch while the frame draws (after the fish pass), so they need no frame
// phase of their own and cost nothing in headless runs, which do not draw.
void Hook() {
    // The callback draws the whole registry, so a second one would submit every particle twice.
    if (R().Hooked) return;
    R().Hooked = true;
    Graphics::WorldPass().Add(
        [](IRenderBackend&, const CameraRig&) { ParticleSystem::SubmitAll(Graphics::WorldSprites()); });
}

float Ordered(const glm::vec2& range) {
    return Random::Range(range.x, range.y);
}
}  // namespace

SHARK_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem")

void ParticleSystem::Describe(ComponentFields<ParticleSystem>& f) {
    f.Add("StartColor", &ParticleSystem::_startColor)
        .Add("StartSize", &ParticleSystem::StartSize)
        .Add("StartSpeed", &ParticleSystem::StartSpeed)
        .Add("StartLifetime", &ParticleSystem::StartLifetime)
        .Add("MaxParticles", &ParticleSystem::MaxCount)
        .Add("EmissionRate", &ParticleSystem::_emissionRate)
        .Add("ShapeRadius", &ParticleSystem::ShapeRadius)
        .Add("Drag", &ParticleSystem::Drag)
        .Add("EndSize", &ParticleSystem::EndSize)
        .Add("Sprite", &ParticleSystem::Sprite)
        .Add("UvRect", &ParticleSystem::UvRect)
        .Add("SortingOrder", &ParticleSystem::SortingOrder);
}

ParticleSystem::~ParticleSystem() {
    // The registry holds raw pointers, so none may outlive its instance; erasing one that
    // OnDisable already removed does nothing.
    std::erase(R().Enabled, this);
}

void ParticleSystem::OnEnable() {
    if (std::find(R().Enabled.begin(), R().Enabled.end(), this) == R().Enabled.end())
        R().Enabled.push_back(this);
    Hook();
}

void ParticleSystem::OnDisable() {
    std::erase(R().Enabled, this);
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !IsActiveAndEnabled()) return;
    // MaxCount can be lowered below the live count, hence the floor at zero. With 100 allowed and
    // 95 alive, Emit(10) adds 5.
    const int room = std::max(0, MaxCount - static_cast<int>(_particles.size()));
    count = std::min(count, room);
    const glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        // One fixed order of draws per particle keeps seeded runs identical.
        const float heading = Random::Range(0.0f, TwoPi);
        const float speed = Ordered(StartSpeed);
        const float size = Ordered(StartSize);
        // Submit divides by this lifetime, so it must stay above zero.
        const float lifetime = std::max(Ordered(StartLifetime), 1e-4f);
        const float offset = ShapeRadius > 0.0f ? ShapeRadius * Random::Value() : 0.0f;
        const float angle = Random::Range(0.0f, TwoPi);
        const glm::vec3 dir(std::sin(heading), 0.0f, std::cos(heading));
        Particle p;
        p.State.Position = origin + dir * offset;
        p.State.Velocity = dir * speed;
        p.State.Color = _startColor;
        p.State.Size = size;
        p.State.RemainingLifetime = lifetime;
        p.Lifetime = lifetime;
        p.Angle = angle;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Clamped so that a long step stops a particle instead of reversing it: Drag 2 gives 0.8 at
    // 0.1 s, but at 0.6 s the raw -0.2 becomes 0.
    const float keep = std::max(0.0f, 1.0f - Drag * dt);
    for (Particle& p : _particles) {
        p.State.RemainingLifetime -= dt;
        p.State.Position += p.State.Velocity * dt;
        p.State.Velocity *= keep;
    }
    // erase_if keeps the survivors in order, which the oldest-first order of GetParticles rests
    // on.
    std::erase_if(_particles, [](const Particle& p) { return p.State.RemainingLifetime <= 0.0f; });

    if (_emissionRate > 0.0f) {
        // At 40 per second and steps of 0.0625 s the debt reaches 2.5: 2 are emitted and 0.5
        // carries over, so the next step emits 3. The whole part is paid off even if Emit adds
        // fewer, so a full emitter saves up no burst.
        _emitDebt += _emissionRate * dt;
        const int n = static_cast<int>(std::floor(_emitDebt));
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    } else {
        _emitDebt = 0.0f;
    }
}

void ParticleSystem::Clear() {
    _particles.clear();
    _emitDebt = 0.0f;
}

int ParticleSystem::GetParticles(std::span<EmitterParticle> out) const {
    const std::size_t n = std::min(out.size(), _particles.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = _particles[i].State;
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const EmitterParticle> particles) {
    const std::size_t n = std::min(particles.size(), _particles.size());
    // Entries match by index, so no Simulate or Clear may come between a read and its write-back.
    // Lifetime and Angle stay as emitted.
    for (std::size_t i = 0; i < n; ++i) _particles[i].State = particles[i];
}

void ParticleSystem::SubmitAll(SpriteBatch& batch) {
    for (ParticleSystem* p : R().Enabled)
        if (p->IsActiveAndEnabled()) p->Submit(batch);
}

void ParticleSystem::Reset() {
    R() = Registry{};
}

void ParticleSystem::Submit(SpriteBatch& batch) {
    if (_particles.empty()) return;
    // Loads on the first draw with a path and after Sprite changes; a handle still at 0 is tried
    // again.
    if (Sprite != _loadedPath || (!_texture && !Sprite.empty())) {
        _loadedPath = Sprite;
        _texture = Sprite.empty() ? 0 : Textures::Load(Sprite);
    }
    for (const Particle& p : _particles) {
        const float life = std::clamp(p.State.RemainingLifetime / p.Lifetime, 0.0f, 1.0f);
        shark::Sprite s;
        s.Texture = _texture;
        s.Position = p.State.Position;
        s.Rotation = p.Angle;
        // The factor goes from 1 at emission to EndSize at expiry: with EndSize 0.5 it is 0.75 at
        // half life.
        s.Size = glm::vec2(p.State.Size * (EndSize + (1.0f - EndSize) * life));
        s.UvRect = UvRect;
        s.Color = p.State.Color;
        s.Color.a *= life;
        s.SortingOrder = SortingOrder;
        batch.Draw(s);
    }
}

}  // namespace shark
