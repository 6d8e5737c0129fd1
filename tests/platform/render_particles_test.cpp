/*
 * Drives one particle emitter through small time steps and checks how many particles are alive,
 * where they fly and how they look. The fixture leaves the emitter's object inactive, so a test
 * can set the fields first and then wake the component by activating it. From there time comes
 * either from direct Simulate calls or from the harness's frame steps.
 */
#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
class ParticlesTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("ParticlesTest", [] {});
        object = GameObject::Create("Emitter");
        // Must precede AddComponent: on an active object the system would wake before the test has
        // set its fields.
        object->SetActive(false);
        system = object->AddComponent<ParticleSystem>();
        system->randomness = 0.0f;
        system->playOnAwake = false;
    }
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};
}  // namespace

TEST_F(ParticlesTest, RateFillsToRateTimesLifetimeAndStopLetsThemDie) {
    system->emissionRate = 20.0f;
    system->startLifetime = 0.3f;
    object->SetActive(true);
    system->Play();
    // Steps are relative to the row before, so the checks fall after 1, 4, 6 and 16 steps. The
    // count levels off at 20 per second * 0.3 s = 6.
    const struct {
        int steps;
        int count;
    } timeline[] = {{1, 1}, {3, 4}, {2, 6}, {10, 6}};  // 0.05 s steps: one particle each, each lives 6 steps
    for (const auto& t : timeline) {
        for (int i = 0; i < t.steps; ++i) system->Simulate(0.05f);
        EXPECT_EQ(system->particleCount(), t.count);
    }
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    system->Simulate(0.2f);
    EXPECT_GT(system->particleCount(), 0);  // still in flight
    // 0.4 s after the stop even the youngest particle has outlived its 0.3 s.
    system->Simulate(0.2f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticlesTest, BurstsAreCappedAndStorageNeverGrowsOnceAwake) {
    system->maxParticles = 32;
    system->burstCount = 20;
    system->playOnAwake = true;
    object->SetActive(true);  // wakes and plays: one burst
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 20);
    const std::size_t capacity = system->particles().capacity();
    EXPECT_GE(capacity, 32u);
    // 20 alive plus 50 asked for would be 70; the cap leaves 32.
    system->Emit(50);
    EXPECT_EQ(system->particleCount(), 32);
    for (int i = 0; i < 10; ++i) {
        system->Simulate(0.1f);
        system->Emit(8);
    }
    EXPECT_EQ(system->particles().capacity(), capacity);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    object->SetActive(false);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticlesTest, ParticlesFlyOutFallAndShrinkAndFade) {
    system->startSpeed = 2.0f;
    system->startSize = 0.4f;
    system->endSizeFactor = 0.5f;
    system->gravity = 10.0f;
    system->spreadDegrees = 0.0f;  // straight up along the emitter's +Y
    system->startLifetime = 1.0f;
    object->transform()->SetPosition(Vector3(1, 2, 3));
    object->SetActive(true);
    system->Emit(1);
    ASSERT_EQ(system->particleCount(), 1);
    const auto start = system->particles()[0];
    EXPECT_EQ(start.position, Vector3(1, 2, 3));
    EXPECT_NEAR(start.velocity.y, 2.0f, 1e-5f);
    system->Simulate(0.5f);
    const auto p = system->particles()[0];
    // 2 up minus 10 * 0.5 s of gravity gives -3.
    EXPECT_NEAR(p.velocity.y, 2.0f - 5.0f, 1e-4f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);
    const ParticleSystem::Billboard look = system->Look(p);
    // Halfway through its life the size factor is midway between 1 and 0.5.
    EXPECT_NEAR(look.size, 0.4f * 0.75f, 1e-5f);
    EXPECT_NEAR(look.color.a, 0.75f, 1e-5f);
}

TEST_F(ParticlesTest, UpdateRunsOnTheFrameClockOnlyWhileActive) {
    system->emissionRate = 60.0f;
    system->startLifetime = 10.0f;
    object->SetActive(true);
    system->Play();
    Step(30, 1.0f / 60.0f);
    EXPECT_NEAR(system->particleCount(), 30, 1);
    // Had the hidden emitter gone on, these 30 frames would bring the count near 60.
    object->SetActive(false);
    Step(30, 1.0f / 60.0f);
    object->SetActive(true);
    EXPECT_NEAR(system->particleCount(), 30, 1);
    EXPECT_FALSE(system->isPlaying());  // disabling stops the emission
}
