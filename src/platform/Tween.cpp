/*
 * Plays timed changes of values through setter functions. Create puts a record from the Ended
 * pool, or a new one, into List; Update advances the live records, and Advance turns elapsed time
 * into a progress from 0 to 1 that Apply eases and passes to the setter. Ending or killing a tween
 * only sets mDead, since setters and completions may call back into this code while Update loops.
 * The sweep closing Update resets dead records and returns them to the pool, so a Tween reference
 * must not be used after that; a stored id does not pass to the record's next user.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace tw {
namespace {
std::uint32_t gNextTweenId = 1;
}

namespace {
// Records made up front: a game that never runs more tweens at once than this
// never makes another one.
constexpr std::size_t kReadyRecords = 64;
}  // namespace

std::vector<std::unique_ptr<Tween>>& Tweens::List() {
    static std::vector<std::unique_ptr<Tween>> list = [] {
        std::vector<std::unique_ptr<Tween>> running;
        running.reserve(kReadyRecords);
        return running;
    }();
    return list;
}

std::vector<std::unique_ptr<Tween>>& Tweens::Ended() {
    static std::vector<std::unique_ptr<Tween>> ended = [] {
        std::vector<std::unique_ptr<Tween>> ready(kReadyRecords);
        for (auto& record : ready) record = std::make_unique<Tween>();
        return ready;
    }();
    return ended;
}

Tween& Tween::SetEase(Ease ease) {
    mEase = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    mDelay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero is taken as one pass; a negative count fails the mLoops > 0 test in Advance and so
    // repeats without end.
    mLoops = loops == 0 ? 1 : loops;
    mLoopType = type;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    mIgnoreTimeScale = ignoreTimeScale;
    return *this;
}
void Tween::Apply(float progress) {
    // Easing comes after Advance has reversed the progress, so a Yoyo return retraces the same
    // curve backwards.
    if (mSetter) mSetter(Evaluate(mEase, progress));
}

// Runs the completion once; its captures are released right after it.
void Tween::Complete() {
    if (!mOnComplete) return;
    mOnComplete();
    mOnComplete.Reset();
}

void Tween::Advance(float dt) {
    if (mDelay > 0) {
        if (dt < mDelay) {
            mDelay -= dt;
            return;
        }
        dt -= mDelay;
        mDelay = 0;
    }
    mElapsed += dt;
    // One step may cross several loops. With duration 1 and endless Yoyo, a first step of 1.25
    // finishes one loop, leaves 0.25 and runs backwards, giving 1 - 0.25 = 0.75.
    for (;;) {
        // Taken before mLoopsDone is raised, so the last loop ends on its own side: two Yoyo loops
        // finish at 0.
        const bool backwards = mLoopType == LoopType::Yoyo && (mLoopsDone % 2 == 1);
        if (mDuration <= 0 || mElapsed >= mDuration) {
            ++mLoopsDone;
            if (mLoops > 0 && mLoopsDone >= mLoops) {
                Apply(backwards ? 0.0f : 1.0f);
                // Set before the completion runs, so the callback already sees this tween as
                // inactive.
                mDead = true;
                Complete();
                return;
            }
            if (mDuration <= 0) {  // an endless zero-length loop would never yield
                Apply(backwards ? 0.0f : 1.0f);
                return;
            }
            mElapsed -= mDuration;
            continue;
        }
        const float t = mElapsed / mDuration;
        Apply(backwards ? 1.0f - t : t);
        return;
    }
}

Tween& Tweens::Create(Object* target, float duration) {
    auto& ended = Ended();
    std::unique_ptr<Tween> tween;
    if (ended.empty()) {
        tween = std::make_unique<Tween>();
    } else {
        tween = std::move(ended.back());
        ended.pop_back();
    }
    tween->mId = gNextTweenId++;
    if (gNextTweenId == 0) gNextTweenId = 1;
    tween->mDuration = std::max(0.0f, duration);
    if (target) {
        tween->mTarget = target;
        tween->mHasTarget = true;
        tween->mTargetSlot = target->HandleSlot();
        // A component's tween records its GameObject's slot instead, which lets Kill on the object
        // reach tweens on its components.
        tween->mOwnerSlot = target->HandleSlot();
        if (auto* component = dynamic_cast<Component*>(target))
            tween->mOwnerSlot = component->gameObject()->HandleSlot();
    }
    Tween& ref = *tween;
    List().push_back(std::move(tween));
    return ref;
}

Tween& Tweens::Move(Transform* t, Vector3 to, float duration) {
    // SetPosition converts through the parent on each step, so the path stays in world space even
    // if the parent moves.
    return To<Vector3>(
        t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration);
}

Tween& Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    return To<Vector3>(
        t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to, duration);
}

namespace {
// One component (0 x, 1 y) of the local position, the others left as they are.
Tween& LocalMoveAxis(Transform* t, int axis, float to, float duration) {
    return Tweens::To<float>(
        t, [t, axis] { return t->localPosition()[axis]; },
        [t, axis](const float& value) {
            Vector3 p = t->localPosition();
            p[axis] = value;
            t->SetLocalPosition(p);
        },
        to, duration);
}
}  // namespace

Tween& Tweens::LocalMoveX(Transform* t, float to, float duration) { return LocalMoveAxis(t, 0, to, duration); }

Tween& Tweens::LocalMoveY(Transform* t, float to, float duration) { return LocalMoveAxis(t, 1, to, duration); }

Tween& Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return To<Vector3>(
        t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration);
}

namespace {
// Euler angles of a transform, with the components shifted to lie within 180 degrees of `near`.
Vector3 EulerNear(const Transform* t, const Vector3& near) {
    Vector3 e = t->localEulerAngles();
    // A current 350 with near 10 becomes -10, so the turn is 20 degrees instead of 340. The shift
    // also swallows whole turns: from 0 to 720 the start becomes 720 and nothing moves, whereas
    // RotateBy does make full turns.
    for (int i = 0; i < 3; ++i) {
        while (e[i] - near[i] > 180.0f) e[i] -= 360.0f;
        while (near[i] - e[i] > 180.0f) e[i] += 360.0f;
    }
    return e;
}
}  // namespace

Tween& Tweens::LocalRotate(Transform* t, Vector3 to, float duration) {
    return To<Vector3>(
        t, [t, to] { return EulerNear(t, to); }, [t](const Vector3& e) { t->SetLocalEulerAngles(e); }, to, duration);
}

Tween& Tweens::RotateBy(Transform* t, Vector3 by, float duration) {
    Tween& tween = Create(t, duration);
    tween.mSetter.Emplace([t, by, start = std::optional<Quaternion>()](float p) mutable {
        // Taken on the first applied step, not at creation, so a delayed tween starts from the
        // rotation held when the delay ends. Later steps build on this start, so rounding does not
        // pile up.
        if (!start) start = t->localRotation();
        t->SetLocalRotation(*start * EulerDegrees(by * p));
    });
    return tween;
}

int Tweens::Kill(const Object* target) {
    if (!target) return 0;
    const std::uint32_t slot = target->HandleSlot();
    const bool isObject = dynamic_cast<const GameObject*>(target) != nullptr;
    int killed = 0;
    for (auto& tween : List()) {
        // A tween whose target is gone is left for Update to end and is not counted.
        if (tween->mDead || !tween->mHasTarget || tween->mTarget.Get() == nullptr) continue;
        if (tween->mTargetSlot == slot || (isObject && tween->mOwnerSlot == slot)) {
            tween->mDead = true;
            ++killed;
        }
    }
    return killed;
}

void Tweens::Kill(TweenHandle handle, bool complete) {
    for (auto& tween : List()) {
        if (tween->mId != handle.id || tween->mDead) continue;
        tween->mDead = true;
        if (complete) {
            tween->Apply(1.0f);
            tween->Complete();
        }
        return;
    }
}

void Tweens::KillAll() {
    for (auto& tween : List()) tween->mDead = true;
}

bool Tweens::IsActive(TweenHandle handle) {
    if (!handle) return false;
    for (auto& tween : List())
        if (tween->mId == handle.id) return !tween->mDead;
    return false;
}

int Tweens::ActiveCount() {
    return static_cast<int>(std::count_if(List().begin(), List().end(), [](const auto& t) { return !t->mDead; }));
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    auto& list = List();
    // The size is read again each round, as callbacks may append tweens; those are advanced in
    // this same pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Tween* tween = list[i].get();
        if (tween->mDead) continue;
        if (tween->mHasTarget && !tween->mTarget) {
            tween->mDead = true;  // the target was destroyed: end silently
            continue;
        }
        tween->Advance(tween->mIgnoreTimeScale ? unscaledDelta : scaledDelta);
    }
    // Ended records are cleared (their captures released) and kept for reuse;
    // the running ones keep their order.
    auto& ended = Ended();
    std::size_t kept = 0;
    for (auto& tween : list) {
        if (tween->mDead) {
            std::destroy_at(tween.get());
            std::construct_at(tween.get());
            ended.push_back(std::move(tween));
        } else {
            // Moves live records down over the gaps: A, dead B, C become A, C, and the emptied
            // slots at the tail are dropped by the resize.
            list[kept++].swap(tween);
        }
    }
    list.resize(kept);
}

}  // namespace tw
