#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace tw {

// What a track animates on its target object. Colour and Alpha write the tint of
// every mesh renderer on the target and below it; Active switches the target on
// (value >= 0.5) or off.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color, Alpha, Active };

struct Keyframe {
    float time = 0;
    Vector4 value{0, 0, 0, 0};
    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v, 0, 0, 0) {}
    Keyframe(float t, const Vector3& v) : time(t), value(v, 0) {}
    Keyframe(float t, const Color& c) : time(t), value(c.r, c.g, c.b, c.a) {}
};

// One animated value on the animator's own object (empty path) or on a descendant
// named by a '/'-separated path. Keys are sorted by time.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;
    // Linear between keys (Active steps: the last key at or before `time`); the
    // first and last keys hold outside their range.
    Vector4 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    AnimationClip& Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
};

// Named states, each playing one clip. Play switches at once and applies the
// clip's first frame; a clip that does not loop stops at its end, reports it
// through onStateEnd and moves on to the state's `next`, if any. The default
// state starts whenever the animator is enabled.
class Animator : public Component {
public:
    void AddState(std::string state, AnimationClip clip, std::string next = {});
    bool HasState(std::string_view state) const;
    // The clip name of the first state added; empty when there is none.
    const std::string& FirstClipName() const;

    std::string defaultState;
    float speed = 1.0f;
    bool useUnscaledTime = false;
    std::function<void(const std::string& state)> onStateEnd;

    // False (and nothing changes) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& currentStateName() const;
    // Elapsed share of the current clip (of the current cycle when looping).
    float normalizedTime() const;
    bool isPlaying() const { return mRunning; }
    // Moves the current clip on by dt seconds (Update does it with the frame time).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        std::string next;
    };
    void Bind();
    void Apply(float time);

    std::vector<State> mStates;
    int mCurrent = -1;
    float mTime = 0.0f;
    bool mRunning = false;
    std::vector<Ref<Transform>> mTargets;  // one per track of the current clip
};

}  // namespace tw
