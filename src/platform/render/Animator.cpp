/*
 * Plays keyframed clips on a tree of transforms. Play selects a state by name, Bind looks up a
 * target for each track, and Apply writes the tracks' values at a given time. Update feeds frame
 * time to Advance, which wraps a looping clip or ends the state and follows its next one. The
 * targets run parallel to the current clip's tracks, so Bind has to follow each change of state
 * before Apply runs. The current state is kept as an index, which stays good when AddState makes
 * the list reallocate.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace tw {
namespace {
// A lasting empty string, because the name getters return references.
const std::string kNoName;

// Alpha changes only the tint's alpha and leaves each renderer its own colour, while Color
// replaces all four components. Objects without a renderer are passed through to their children.
void TintSubtree(Transform* t, AnimatedProperty property, const Vector4& v) {
    if (MeshRenderer* r = t->gameObject()->GetComponent<MeshRenderer>()) {
        if (property == AnimatedProperty::Alpha)
            r->tint.a = v.x;
        else
            r->tint = Color(v.x, v.y, v.z, v.w);
    }
    for (Transform* child : t->children()) TintSubtree(child, property, v);
}
}  // namespace

Vector4 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two range checks above guarantee that it exists
    // and has a key before it. With keys at 0, 1 and 3 and time 1.5, b is the key at 3, a the key
    // at 1, and u is 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Evaluate's range checks and binary search depend on this order.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

void Animator::AddState(std::string state, AnimationClip clip, std::string next) {
    mStates.push_back({std::move(state), std::move(clip), std::move(next)});
}

bool Animator::HasState(std::string_view state) const {
    return std::any_of(mStates.begin(), mStates.end(), [&](const State& s) { return s.name == state; });
}

const std::string& Animator::FirstClipName() const { return mStates.empty() ? kNoName : mStates.front().clip.name; }

const std::string& Animator::currentStateName() const {
    return mCurrent < 0 ? kNoName : mStates[static_cast<std::size_t>(mCurrent)].name;
}

float Animator::normalizedTime() const {
    if (mCurrent < 0) return 0.0f;
    const float length = mStates[static_cast<std::size_t>(mCurrent)].clip.length;
    // A clip without length counts as finished, which also avoids dividing by zero.
    return length > 0 ? Mathf::Clamp01(mTime / length) : 1.0f;
}

bool Animator::Play(std::string_view state, float normalized) {
    // When two states share a name, the one added first is found.
    const auto it = std::find_if(mStates.begin(), mStates.end(), [&](const State& s) { return s.name == state; });
    if (it == mStates.end()) return false;
    mCurrent = static_cast<int>(it - mStates.begin());
    mTime = Mathf::Clamp01(normalized) * it->clip.length;
    mRunning = true;
    Bind();
    Apply(mTime);
    return true;
}

void Animator::Bind() {
    const AnimationClip& clip = mStates[static_cast<std::size_t>(mCurrent)].clip;
    mTargets.clear();
    // A track whose path finds nothing still gets an entry, so that indexes keep matching the
    // tracks.
    for (const AnimationTrack& track : clip.tracks) mTargets.emplace_back(transform()->Find(track.path));
}

void Animator::Apply(float time) {
    const AnimationClip& clip = mStates[static_cast<std::size_t>(mCurrent)].clip;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Transform* target = mTargets[i].Get();
        if (!target) {
            target = transform()->Find(track.path);  // made after the state began
            mTargets[i] = target;
            if (!target) continue;
        }
        const Vector4 v = track.Evaluate(time);
        switch (track.property) {
        case AnimatedProperty::LocalPosition: target->SetLocalPosition(Vector3(v)); break;
        case AnimatedProperty::LocalEulerAngles: target->SetLocalEulerAngles(Vector3(v)); break;
        case AnimatedProperty::LocalScale: target->SetLocalScale(Vector3(v)); break;
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: TintSubtree(target, track.property, v); break;
        case AnimatedProperty::Active: target->gameObject()->SetActive(v.x >= 0.5f); break;
        }
    }
}

void Animator::Advance(float dt) {
    if (!mRunning || mCurrent < 0) return;
    const State& state = mStates[static_cast<std::size_t>(mCurrent)];
    mTime += dt;
    if (state.clip.loop) {
        // Keeps the overshoot, so the loop does not drift: 2.1 seconds in a 2-second clip becomes
        // 0.1.
        if (state.clip.length > 0) mTime = std::fmod(mTime, state.clip.length);
        Apply(mTime);
        return;
    }
    if (mTime < state.clip.length) {
        Apply(mTime);
        return;
    }
    // Pins the time so that the exact end pose is applied, however far the frame overshot. The
    // excess is not carried into the next state.
    mTime = state.clip.length;
    Apply(mTime);
    mRunning = false;
    // Copies, because the callback may add states and reallocate the list that the reference
    // points into.
    const std::string ended = state.name;
    const std::string next = state.next;
    // Runs before the callback, which therefore sees the next state as current and can override it
    // with its own Play. An unknown name leaves the animator stopped in the end pose.
    if (!next.empty()) Play(next);
    if (onStateEnd) onStateEnd(ended);
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() { Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed); }

}  // namespace tw
