/*
 * Drives one particle effect through emission, simulation, read and write access, and drawing. The
 * fixture sets value ranges from which each new particle takes its lifetime, speed and size, and a
 * limit of 50 live particles. Tests step time directly with Simulate or through whole app frames,
 * then inspect copies of the live particles or the draw calls captured by a recording backend.
 * Where a test needs an exact lifetime, it sets both ends of the range to the same number.
 */
#include "platform/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/App.h"
#include "platform/Random.h"
#include "platform/render/Graphics.h"
#include "platform/render/RecordingBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRuntime::Install();
        Object = GameObject::Create("Effect");
        Object->GetTransform().SetPosition(Origin);
        Fx = Object->AddComponent<ParticleSystem>();
        Fx->StartLifetime = {1.0f, 2.0f};
        Fx->StartSpeed = {4.0f, 8.0f};
        Fx->StartSize = {0.5f, 1.5f};
        Fx->MaxCount = 50;
    }
    // Makes room for the maximum, lets GetParticles fill it and trims to the number it returns.
    // The result is a copy, so later simulation doesn't change it.
    std::vector<EmitterParticle> Live() const {
        std::vector<EmitterParticle> out(static_cast<std::size_t>(Fx->MaxParticles()));
        out.resize(static_cast<std::size_t>(Fx->GetParticles(out)));
        return out;
    }
    // The quads of one drawn frame.
    std::vector<const RecordingBackend::Call*> DrawFrame() {
        // Without clearing, the calls of earlier frames would be counted as well.
        Backend.ClearCalls();
        Graphics::RenderFrame(Backend, {540, 960});
        return Backend.CallsOf(RecordingBackend::CallKind::DrawBatch);
    }

    const glm::vec3 Origin{10.0f, 0.0f, -4.0f};
    GameObject* Object = nullptr;
    ParticleSystem* Fx = nullptr;
    RecordingBackend Backend;
};

TEST_F(Particles, EmitTakesTheStartValuesAndStopsAtTheLimit) {
    const glm::vec4 gold(1.0f, 0.8f, 0.1f, 0.7f);
    Fx->SetStartColor(gold);
    Fx->Emit(30);
    // Zero and negative counts emit nothing, so the count stays at 30.
    Fx->Emit(0);
    Fx->Emit(-3);
    ASSERT_EQ(Fx->ParticleCount(), 30);
    for (const EmitterParticle& p : Live()) {
        EXPECT_EQ(p.Color, gold);
        EXPECT_GE(p.RemainingLifetime, 1.0f);
        EXPECT_LE(p.RemainingLifetime, 2.0f);
        EXPECT_GE(p.Size, 0.5f);
        EXPECT_LE(p.Size, 1.5f);
        const float speed = glm::length(p.Velocity);
        // The length is recomputed from the velocity components, so rounding can push it slightly
        // past either end of the range.
        EXPECT_GE(speed, 4.0f - 1e-4f);
        EXPECT_LE(speed, 8.0f + 1e-4f);
        EXPECT_EQ(p.Velocity.y, 0.0f);  // out across the sea plane
        EXPECT_EQ(p.Position, Origin);
    }
    Fx->Emit(30);  // only 20 fit
    EXPECT_EQ(Fx->ParticleCount(), 50);
}

TEST_F(Particles, ParticlesMoveOutwardAndExpireAtTheirLifetime) {
    Fx->StartLifetime = {0.5f, 0.5f};
    Fx->Emit(8);
    const std::vector<EmitterParticle> before = Live();
    Fx->Simulate(0.25f);
    const std::vector<EmitterParticle> after = Live();
    ASSERT_EQ(after.size(), 8u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Speed is constant, so distance from the origin is speed times 0.25. Matching by index
        // relies on particles keeping their order while none expire.
        EXPECT_NEAR(glm::length(after[i].Position - Origin), glm::length(before[i].Velocity) * 0.25f, 1e-4f);
        EXPECT_NEAR(after[i].RemainingLifetime, 0.25f, 1e-6f);
    }
    // 0.5 - 0.25 - 0.2 leaves 0.05 seconds, so all eight still live; the next step of 0.06 goes
    // past that.
    Fx->Simulate(0.2f);
    EXPECT_EQ(Fx->ParticleCount(), 8);
    Fx->Simulate(0.06f);
    EXPECT_EQ(Fx->ParticleCount(), 0);
}

TEST_F(Particles, LateUpdateSimulatesOnlyWhileActiveAndEnabled) {
    Fx->StartLifetime = {0.1f, 0.1f};
    Fx->Emit(4);
    Fx->SetEnabled(false);
    Fx->Emit(4);  // refused while switched off
    // These frames would outlast the 0.1 second lifetime, as the same loop shows once the effect
    // is enabled again. Here the first four particles must stay frozen.
    for (int i = 0; i < 12; ++i) App::RunFrame();
    EXPECT_EQ(Fx->ParticleCount(), 4);
    Fx->SetEnabled(true);
    for (int i = 0; i < 12; ++i) App::RunFrame();
    EXPECT_EQ(Fx->ParticleCount(), 0);
}

TEST_F(Particles, EmissionRateCarriesFractionsOverFrames) {
    Fx->StartLifetime = {10.0f, 10.0f};
    Fx->SetEmissionRate(25.0f);
    EXPECT_EQ(Fx->EmissionRate(), 25.0f);
    // 25 per second at 60 steps is about 0.42 particles a step. Dropping the fraction each time
    // would emit none; carrying it gives about 25 after one second.
    for (int i = 0; i < 60; ++i) Fx->Simulate(Frame);
    EXPECT_NEAR(Fx->ParticleCount(), 25, 1);
    // A negative rate is stored as zero.
    Fx->SetEmissionRate(-5.0f);
    EXPECT_EQ(Fx->EmissionRate(), 0.0f);
    const int count = Fx->ParticleCount();
    for (int i = 0; i < 60; ++i) Fx->Simulate(Frame);
    // With a lifetime of 10 seconds nothing expires in the two seconds simulated, so an unchanged
    // count means that nothing was emitted.
    EXPECT_EQ(Fx->ParticleCount(), count);
}

TEST_F(Particles, TheSameSeedEmitsTheSameParticles) {
    auto run = [&] {
        // Both runs must start from an empty effect and the same random state, otherwise the
        // second would hold leftovers or draw other numbers.
        Fx->Clear();
        Random::InitState(99);
        Fx->Emit(10);
        Fx->Simulate(0.3f);
        return Live();
    };
    const std::vector<EmitterParticle> a = run();
    const std::vector<EmitterParticle> b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Position, b[i].Position);
        EXPECT_EQ(a[i].Velocity, b[i].Velocity);
        EXPECT_EQ(a[i].Size, b[i].Size);
    }
    // Guards against a pass in which every particle is simply identical.
    EXPECT_NE(a[0].Position, a[1].Position);
}

TEST_F(Particles, WrittenBackParticlesKeepWhatTheWriterLeftAlone) {
    Fx->Emit(3);
    std::vector<EmitterParticle> p = Live();
    p[1].Position = {1.0f, 2.0f, 3.0f};
    // Writes back the first two of three particles; the third keeps its own state and still sits
    // at the origin.
    Fx->SetParticles(std::span<const EmitterParticle>(p.data(), 2));
    const std::vector<EmitterParticle> back = Live();
    EXPECT_EQ(back[1].Position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(back[1].Velocity, p[1].Velocity);
    EXPECT_EQ(back[1].RemainingLifetime, p[1].RemainingLifetime);
    EXPECT_EQ(back[2].Position, Origin);
    // More entries than live particles: the extra ones are ignored.
    p.resize(10);
    Fx->SetParticles(p);
    EXPECT_EQ(Fx->ParticleCount(), 3);
}

TEST_F(Particles, DrawnAsWorldSpritesThatFadeOut) {
    Fx->StartLifetime = {1.0f, 1.0f};
    Fx->SetStartColor({1.0f, 0.0f, 0.0f, 0.8f});
    Fx->Emit(5);
    auto batches = DrawFrame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->Count, 5);
    // A fresh particle is drawn with its full start alpha.
    EXPECT_NEAR(batches[0]->Vertices[0].Color.a, 0.8f, 1e-5f);

    Fx->Simulate(0.5f);
    batches = DrawFrame();
    ASSERT_EQ(batches.size(), 1u);
    // Half of the one second lifetime is left, so alpha is 0.8 * 0.5 = 0.4, while red stays at 1.
    EXPECT_NEAR(batches[0]->Vertices[0].Color.a, 0.4f, 1e-5f);
    EXPECT_EQ(batches[0]->Vertices[0].Color.r, 1.0f);

    // Particles are still alive at this point, so the empty frame comes from the inactive object.
    Object->SetActive(false);
    EXPECT_TRUE(DrawFrame().empty());
}

}  // namespace
}  // namespace shark
