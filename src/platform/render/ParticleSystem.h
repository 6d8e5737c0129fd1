#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {

class Material;

// A CPU particle emitter drawn as camera-facing quads, one draw per system.
// Particles are born at the emitter's world position (within shapeRadius), fly
// out inside a cone of spreadDegrees about the emitter's local +Y (180 = every
// direction), fall with gravity, and shrink and fade over their lifetime.
// Storage is reserved for maxParticles when the system wakes, so emitting and
// simulating never allocate.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    Color startColor = Color::White();
    float startSize = 0.2f;
    float startSpeed = 3.0f;
    float startLifetime = 1.0f;
    float randomness = 0.3f;    // 0..1: how far speed, size and lifetime vary below their start values
    float gravity = 0.0f;       // units per second squared, downward
    float emissionRate = 0.0f;  // particles per second while playing
    int burstCount = 0;         // particles emitted at each Play
    float shapeRadius = 0.0f;
    float spreadDegrees = 180.0f;
    float endSizeFactor = 0.2f;  // size at the end of life relative to the start
    bool fadeOut = true;
    bool playOnAwake = true;  // play each time the system is enabled
    bool useUnscaledTime = false;
    int maxParticles = 256;
    std::uint32_t seed = 1;
    Material* material = nullptr;  // not owned

    ParticleSystem();
    ~ParticleSystem() override;

    void Play();
    // Stops emitting; live particles finish their flight.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits n particles now (dropped beyond maxParticles).
    void Emit(int n);
    bool isPlaying() const { return mPlaying; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    const std::vector<Particle>& particles() const { return mParticles; }
    // Advances the simulation by dt seconds (Update does it with the frame time).
    void Simulate(float dt);
    // What a particle looks like now, after its shrink and fade.
    struct Billboard {
        Vector3 position;
        float size;
        Color color;
    };
    Billboard Look(const Particle& p) const;

    void Awake() override;
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float NextUnit();
    Vector3 RandomDirection();

    std::vector<Particle> mParticles;
    bool mPlaying = false;
    float mEmitDebt = 0.0f;
    std::uint32_t mRandomState = 0;
};

}  // namespace tw
