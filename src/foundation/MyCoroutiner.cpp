/*
 * Runs routines on a component of a persistent object, which _Initialize finds or makes at the
 * start of each public call. Routines started with a key are recorded by handle, so that a new
 * start under the same key replaces the running one. Those started without a key can be ended
 * through this class only by StopAll.
 */
#include "foundation/MyCoroutiner.h"

#include "foundation/MyUtilities.h"
#include "platform/RoutineScheduler.h"

namespace MyClasses {

void MyCoroutiner::_Initialize() {
    // When the host is gone, the component reference and the handles that belonged to it are
    // discarded together.
    if (!mCoroutineObject) {
        tw::GameObject* host = MyUtilities::FindObjectInRoot("MyCoroutiner");
        if (!host) host = tw::GameObject::Create("MyCoroutiner");
        tw::DontDestroyOnLoad(host);
        mCoroutineObject = host;
        mCoroutineInstance = nullptr;
        mDictionaryRoutine.clear();
    }
    if (!mCoroutineInstance) {
        CoroutineInstance* instance = mCoroutineObject->GetComponent<CoroutineInstance>();
        mCoroutineInstance = instance ? instance : mCoroutineObject->AddComponent<CoroutineInstance>();
    }
}

void MyCoroutiner::Start(tw::Routine routine) {
    _Initialize();
    mCoroutineInstance->StartRoutine(std::move(routine));
}

void MyCoroutiner::Start(const std::string& key, tw::Routine routine) {
    _Initialize();
    // The old routine is stopped before the new one starts, so the two do not overlap.
    if (auto it = mDictionaryRoutine.find(key); it != mDictionaryRoutine.end()) {
        if (it->second) mCoroutineInstance->StopRoutine(it->second);
        mDictionaryRoutine.erase(it);
    }
    mDictionaryRoutine[key] = mCoroutineInstance->StartRoutine(std::move(routine));
}

void MyCoroutiner::Stop(const std::string& key) {
    _Initialize();
    auto it = mDictionaryRoutine.find(key);
    if (it == mDictionaryRoutine.end()) return;
    if (it->second) mCoroutineInstance->StopRoutine(it->second);
    mDictionaryRoutine.erase(it);
}

void MyCoroutiner::StopAll() {
    _Initialize();
    mCoroutineInstance->StopAllRoutines();
}

}  // namespace MyClasses
