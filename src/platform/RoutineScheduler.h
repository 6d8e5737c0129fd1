#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {

class Component;

// One started routine chain: the routine itself, the innermost nested routine that
// is running, the owner it belongs to and what it waits for.
class RoutineTask {
public:
    Routine root;
    Routine::Handle leaf;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    std::uint32_t id = 0;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
};

// Runs every routine of the world: resumes each whose wait is over in the
// routine phase (seconds, next-frame and predicate waits) or at the end of frame.
// A routine that ends on an error it did not catch is finished, and the error goes on
// out of the call that resumed it (Start, or the frame phase and so Engine::Step).
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const { return mTasks.size(); }

    void ResumeFramePhase();
    void ResumeEndOfFrame();
    void Clear();

private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();
    std::vector<std::unique_ptr<RoutineTask>> mTasks;
    std::vector<std::unique_ptr<RoutineTask>> mSpare;
    std::uint32_t mNextId = 1;
    bool mNeedsCompact = false;
};

}  // namespace tw
