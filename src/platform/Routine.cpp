/*
 * Links nested coroutines into one task and records what that task waits for. Awaiting a child
 * makes it the task's leaf, the coroutine to resume next; when it ends, the parent becomes the
 * leaf again. The wait types all go through SetWait, which stores the condition in the task.
 */
#include "platform/Routine.h"

#include "platform/RoutineScheduler.h"
#include "platform/Time.h"

namespace tw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation) {
        if (promise.task) promise.task->leaf = promise.continuation;
        // Returning the handle resumes the parent directly, without growing the stack at each
        // nested finish.
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = mHandle.promise();
    child.continuation = parent;
    // The child inherits the task, so waits at any depth land in the same record.
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = mHandle;
    return mHandle;
}

void Routine::await_resume() {
    // An error from the child surfaces in the parent at its co_await.
    if (mHandle && mHandle.promise().error) std::rethrow_exception(mHandle.promise().error);
}

namespace detail {
void SetWait(Routine::promise_type& promise, WaitKind kind, double until, std::function<bool()> predicate) {
    RoutineTask* task = promise.task;
    if (!task) return;
    task->wait = kind;
    task->until = until;
    // Records the frame in which the wait began.
    task->suspendedFrame = Time::frameCount();
    task->predicate = std::move(predicate);
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::SetWait(h.promise(), WaitKind::Seconds, Time::timeAsDouble() + seconds, {});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::SetWait(h.promise(), WaitKind::SecondsRealtime, Time::unscaledTimeAsDouble() + seconds, {});
}

void NextFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::NextFrame, 0, {}); }

void EndOfFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::EndOfFrame, 0, {}); }

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SetWait(h.promise(), WaitKind::Until, 0, std::move(predicate));
}

}  // namespace tw
