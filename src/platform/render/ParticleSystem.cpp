/*
 * Simulates particles on the CPU in one vector that Emit appends to and Simulate ages, moves and
 * prunes. Update passes the chosen frame time to Simulate, which also turns the emission rate into
 * whole Emit calls while playing. Look derives the drawn size and colour from age without changing
 * the particle.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/RenderList.h"

namespace tw {

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::Awake() { mParticles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0))); }

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(this);
    mPlaying = false;
}

void ParticleSystem::Play() {
    mPlaying = true;
    // Drops the fraction left from an earlier run, so each start emits on the same schedule.
    mEmitDebt = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { mPlaying = false; }

void ParticleSystem::Clear() { mParticles.clear(); }

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and independent of the game's own random sequence.
    if (mRandomState == 0) mRandomState = (seed ^ (HandleSlot() * 2654435761u)) | 1u;
    // The shifts would keep a zero state at zero forever; the | 1u in the seeding rules that out.
    mRandomState ^= mRandomState << 13;
    mRandomState ^= mRandomState >> 17;
    mRandomState ^= mRandomState << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(mRandomState >> 8) * (1.0f / 16777216.0f);
}

Vector3 ParticleSystem::RandomDirection() {
    const float spread = Mathf::Clamp(spreadDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad;
    // Drawing the cosine evenly spreads directions evenly over the cap's area: 180 degrees gives 1
    // - 2u, 90 degrees gives 1 - u.
    const float cosTheta = 1.0f - NextUnit() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = NextUnit() * 2.0f * Mathf::PI;
    const Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    return transform()->rotation() * local;
}

void ParticleSystem::Emit(int n) {
    const Vector3 origin = transform()->position();
    const float vary = Mathf::Clamp01(randomness);
    for (int i = 0; i < n && static_cast<int>(mParticles.size()) < maxParticles; ++i) {
        Particle p;
        const Vector3 direction = RandomDirection();
        p.position = origin + (shapeRadius > 0 ? RandomDirection() * (shapeRadius * NextUnit()) : Vector3(0));
        p.velocity = direction * (startSpeed * (1.0f - vary * NextUnit()));
        p.age = 0.0f;
        // The floor keeps the division by lifetime in Look away from zero.
        p.lifetime = std::max(1e-3f, startLifetime * (1.0f - vary * NextUnit()));
        p.size = startSize * (1.0f - vary * NextUnit());
        p.color = startColor;
        mParticles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (std::size_t i = 0; i < mParticles.size();) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still processed
            // in this step. Order in the vector is not kept.
            p = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (mPlaying && emissionRate > 0) {
        // Carries fractions between steps: at 10 per second and dt 0.016 the debt grows by 0.16,
        // so the seventh step reaches 1.12, emits one and keeps 0.12.
        mEmitDebt += emissionRate * dt;
        const int whole = static_cast<int>(mEmitDebt);
        mEmitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

ParticleSystem::Billboard ParticleSystem::Look(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    Billboard b{p.position, p.size * Mathf::Lerp(1.0f, endSizeFactor, t), p.color};
    // The fade is slow at first: halfway through life the alpha is still 0.75 of its start.
    if (fadeOut) b.color.a *= 1.0f - t * t;
    return b;
}

}  // namespace tw
