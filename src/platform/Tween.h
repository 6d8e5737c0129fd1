#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace tw {

class GameObject;
class Transform;

enum class LoopType { Restart, Yoyo };

// Identifies a running tween, for testing or cancelling it later.
struct TweenHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// One running tween. Returned by reference from the Tweens builders for chaining
// (valid until the tween ends; keep a TweenHandle to refer to it later).
class Tween {
public:
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Total plays (-1 = forever). Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(std::function<void()> callback);
    TweenHandle Handle() const { return {mId}; }

private:
    friend class Tweens;
    void Advance(float dt);
    void Apply(float progress);

    std::uint32_t mId = 0;
    Ref<Object> mTarget;
    bool mHasTarget = false;
    std::uint32_t mTargetSlot = 0;   // the target's slot, for cancel by target
    std::uint32_t mOwnerSlot = 0;    // the target's game object's slot
    float mDuration = 0, mDelay = 0, mElapsed = 0;
    Ease mEase = Ease::OutQuad;
    int mLoops = 1, mLoopsDone = 0;
    LoopType mLoopType = LoopType::Restart;
    bool mIgnoreTimeScale = false;
    bool mStarted = false;
    bool mDead = false;
    std::function<void()> mCapture;        // reads start values when the tween starts
    std::function<void(float)> mSetter;    // writes the value at eased progress
    std::function<void()> mOnComplete;
};

// The tweening engine: moves, scales, rotations, colours, alphas and plain values
// over time, with easing, delays, loops, completion callbacks and cancellation.
// Advanced once per frame after the routines. A tween whose target is destroyed
// ends silently.
class Tweens {
public:
    template <class T>
    static Tween& To(Object* target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
                     float duration);

    static Tween& Move(Transform* t, Vector3 to, float duration);
    static Tween& LocalMove(Transform* t, Vector3 to, float duration);
    static Tween& LocalMoveX(Transform* t, float to, float duration);
    static Tween& LocalMoveY(Transform* t, float to, float duration);
    static Tween& Scale(Transform* t, Vector3 to, float duration);
    static Tween& Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to), duration); }
    // Local Euler angles toward `to` (degrees, component by component).
    static Tween& LocalRotate(Transform* t, Vector3 to, float duration);
    // Adds `by` degrees to the local Euler angles over the duration (spins).
    static Tween& RotateBy(Transform* t, Vector3 by, float duration);
    static Tween& ColorTo(Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
                          Color to, float duration);
    static Tween& Alpha(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                        float duration);
    // A value from `from` to `to`, handed to `onValue` every frame.
    static Tween& Float(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween& DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    // Cancels without completion: tweens on this target (and, for a game object,
    // on its components).
    static int Kill(const Object* target);
    static void Kill(TweenHandle handle, bool complete = false);
    static void KillAll();
    static bool IsActive(TweenHandle handle);
    static int ActiveCount();

    static void Update(float scaledDelta, float unscaledDelta);

private:
    static Tween& Create(Object* target, float duration);
    static std::vector<std::unique_ptr<Tween>>& List();
};

template <class T>
Tween& Tweens::To(Object* target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
                  float duration) {
    Tween& tween = Create(target, duration);
    auto start = std::make_shared<T>(end);
    tween.mCapture = [start, getter]() { *start = getter(); };
    tween.mSetter = [start, end, setter](float p) { setter(Lerp(*start, end, p)); };
    return tween;
}

}  // namespace tw
