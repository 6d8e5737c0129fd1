#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Ease.h"
#include "platform/InlineFunction.h"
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
// (valid until the tween ends; keep a TweenHandle to refer to it later). Records
// are reused once their tween has ended, and the setter and the completion keep
// small captures in place, so starting a tween in steady play allocates nothing.
class Tween {
public:
    static constexpr std::size_t kSetterBytes = 64;
    static constexpr std::size_t kCallbackBytes = 64;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Total plays (-1 = forever). Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool ignoreTimeScale);
    template <class F>
    Tween& OnComplete(F&& callback) {
        mOnComplete.Emplace(std::forward<F>(callback));
        return *this;
    }
    TweenHandle Handle() const { return {mId}; }

private:
    friend class Tweens;
    void Advance(float dt);
    void Apply(float progress);
    void Complete();

    std::uint32_t mId = 0;
    Ref<Object> mTarget;
    bool mHasTarget = false;
    std::uint32_t mTargetSlot = 0;  // the target's slot, for cancel by target
    std::uint32_t mOwnerSlot = 0;   // the target's game object's slot
    float mDuration = 0, mDelay = 0, mElapsed = 0;
    Ease mEase = Ease::OutQuad;
    int mLoops = 1, mLoopsDone = 0;
    LoopType mLoopType = LoopType::Restart;
    bool mIgnoreTimeScale = false;
    bool mDead = false;
    // Writes the value at eased progress; a value tween reads its start on the first call.
    InlineFunction<void(float), kSetterBytes> mSetter;
    InlineFunction<void(), kCallbackBytes> mOnComplete;
};

// The tweening engine: moves, scales, rotations, colours, alphas and plain values
// over time, with easing, delays, loops, completion callbacks and cancellation.
// Advanced once per frame after the routines. A tween whose target is destroyed
// ends silently.
class Tweens {
public:
    // From the getter's value when the tween starts to `end`; `setter` takes a const T&.
    template <class T, class Get, class Set>
    static Tween& To(Object* target, Get getter, Set setter, T end, float duration);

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
    template <class Get, class Set>
    static Tween& ColorTo(Object* target, Get get, Set set, Color to, float duration) {
        return To<Color>(target, std::move(get), std::move(set), to, duration);
    }
    template <class Get, class Set>
    static Tween& Alpha(Object* target, Get get, Set set, float to, float duration) {
        return To<float>(target, std::move(get), std::move(set), to, duration);
    }
    // A value from `from` to `to`, handed to `onValue` every frame.
    template <class F>
    static Tween& Float(float from, float to, float duration, F onValue) {
        Tween& tween = Create(nullptr, duration);
        tween.mSetter.Emplace([from, to, onValue = std::move(onValue)](float p) { onValue(Lerp(from, to, p)); });
        return tween;
    }
    template <class F>
    static Tween& DelayedCall(float delay, F&& callback, bool ignoreTimeScale = false) {
        return Create(nullptr, 0.0f).SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::forward<F>(callback));
    }

    // Cancels without completion: tweens on this target (and, for a game object,
    // on its components).
    static int Kill(const Object* target);
    static void Kill(TweenHandle handle, bool complete = false);
    static void KillAll();
    static bool IsActive(TweenHandle handle);
    static int ActiveCount();

    static void Update(float scaledDelta, float unscaledDelta);

private:
    // A running record taken from the ended ones when there is one.
    static Tween& Create(Object* target, float duration);
    static std::vector<std::unique_ptr<Tween>>& List();
    static std::vector<std::unique_ptr<Tween>>& Ended();
};

template <class T, class Get, class Set>
Tween& Tweens::To(Object* target, Get getter, Set setter, T end, float duration) {
    Tween& tween = Create(target, duration);
    tween.mSetter.Emplace(
        [getter = std::move(getter), setter = std::move(setter), end, start = std::optional<T>()](float p) mutable {
            if (!start) start = getter();
            setter(Lerp(*start, end, p));
        });
    return tween;
}

}  // namespace tw
