/*
 * Keeps started coroutines in a list of records: Start adds one and resumes it to its first wait,
 * the two phase calls resume those whose wait is over, and Resume hands an ended or stopped one to
 * Finish. Finish destroys the routine but leaves its record in the list with id 0, so a loop under
 * way keeps its place. Compact later moves such records to a spare list, from which Start takes
 * them again.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/Time.h"

namespace tw {

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    std::unique_ptr<RoutineTask> task;
    if (!mSpare.empty()) {
        task = std::move(mSpare.back());
        mSpare.pop_back();
    } else {
        task = std::make_unique<RoutineTask>();
    }
    RoutineTask& t = *task;
    t.root = std::move(routine);
    t.leaf = t.root.handle();
    t.owner = owner;
    t.ownerRaw = owner;
    t.id = mNextId++;
    // Id 0 marks a finished record and an empty handle, so after 4294967295 the count goes on at
    // 1.
    if (mNextId == 0) mNextId = 1;
    t.wait = WaitKind::None;
    t.stopRequested = false;
    t.root.handle().promise().task = &t;
    // Taken before Resume: a routine that ends without waiting is finished there, and its id is 0
    // afterwards.
    const RoutineHandle handle{t.id};
    mTasks.push_back(std::move(task));
    Resume(t);  // runs to its first wait at once
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (!task.root.Done() && !task.stopRequested) return;
    // The error lives in the promise, which Finish destroys with the routine, so it is copied out
    // first.
    const std::exception_ptr error = task.root.Done() ? task.root.handle().promise().error : nullptr;
    Finish(task);
    // An error no routine caught is a fault: it leaves the frame, as one from any other
    // game code does, and whoever runs the frames stops there.
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // A routine that stops itself is still executing in the frame that would be destroyed, so
    // Resume finishes it later.
    if (task.running) {
        task.stopRequested = true;  // destroyed once it has suspended
        return;
    }
    // The predicate may hold things the routine owns: drop it before the routine's frame.
    task.predicate = nullptr;
    task.root = Routine();
    task.leaf = {};
    task.id = 0;
    task.ownerRaw = nullptr;
    task.owner = nullptr;
    mNeedsCompact = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& task : mTasks)
        if (task->id == handle.id) {
            Finish(*task);
            return;
        }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& task : mTasks)
        if (task->id != 0 && task->ownerRaw == owner) Finish(*task);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(mTasks.begin(), mTasks.end(),
                       [&](const auto& task) { return task->id == handle.id && !task->stopRequested; });
}

void RoutineScheduler::ResumeFramePhase() {
    const std::uint64_t frame = Time::frameCount();
    // A resumed routine may Start others and so reallocate the list: hence the index and the size
    // read anew. The records stay put on the heap, so `task` remains valid.
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        RoutineTask& task = *mTasks[i];
        // A routine that suspended in frame 7 is passed over while the count is 7 and looked at
        // from 8 on.
        if (task.id == 0 || task.suspendedFrame >= frame) continue;
        if (task.ownerRaw && (!task.owner || task.ownerRaw->IsBeingDestroyed())) {  // its owner is going
            Finish(task);
            continue;
        }
        bool ready = false;
        switch (task.wait) {
        case WaitKind::Seconds: ready = Time::timeAsDouble() >= task.until; break;
        case WaitKind::SecondsRealtime: ready = Time::unscaledTimeAsDouble() >= task.until; break;
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Until: ready = !task.predicate || task.predicate(); break;
        case WaitKind::None:
        case WaitKind::EndOfFrame: break;
        }
        if (ready) Resume(task);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        RoutineTask& task = *mTasks[i];
        if (task.id != 0 && task.wait == WaitKind::EndOfFrame) Resume(task);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!mNeedsCompact) return;
    mNeedsCompact = false;
    // The order of starting is kept: ids 4, 0, 6 become 4, 6, and the record with 0 goes to the
    // spares.
    auto keep = std::stable_partition(mTasks.begin(), mTasks.end(), [](const auto& t) { return t->id != 0; });
    for (auto it = keep; it != mTasks.end(); ++it) mSpare.push_back(std::move(*it));
    mTasks.erase(keep, mTasks.end());
}

void RoutineScheduler::Clear() {
    for (auto& task : mTasks) {
        // Makes Finish destroy the routine now instead of putting it off.
        task->running = false;
        Finish(*task);
    }
    Compact();
}

}  // namespace tw
