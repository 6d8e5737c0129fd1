#include "foundation/RoutineHost.h"

#include "foundation/Utilities.h"
#include "platform/RoutineScheduler.h"

namespace Toolkit {

void RoutineHost::Initialize() {
    if (!mCoroutineObject) {
        tw::GameObject* host = Utilities::FindObjectInRoot("RoutineHost");
        if (!host) host = tw::GameObject::Create("RoutineHost");
        tw::DontDestroyOnLoad(host);
        mCoroutineObject = host;
        mCoroutineInstance = nullptr;
        mDictionaryRoutine.clear();
    }
    if (!mCoroutineInstance) {
        RoutineHostComponent* instance = mCoroutineObject->GetComponent<RoutineHostComponent>();
        mCoroutineInstance = instance ? instance : mCoroutineObject->AddComponent<RoutineHostComponent>();
    }
}

void RoutineHost::Start(tw::Routine routine) {
    Initialize();
    mCoroutineInstance->StartRoutine(std::move(routine));
}

void RoutineHost::Start(const std::string& key, tw::Routine routine) {
    Initialize();
    if (auto it = mDictionaryRoutine.find(key); it != mDictionaryRoutine.end()) {
        if (it->second) mCoroutineInstance->StopRoutine(it->second);
        mDictionaryRoutine.erase(it);
    }
    mDictionaryRoutine[key] = mCoroutineInstance->StartRoutine(std::move(routine));
}

void RoutineHost::Stop(const std::string& key) {
    Initialize();
    auto it = mDictionaryRoutine.find(key);
    if (it == mDictionaryRoutine.end()) return;
    if (it->second) mCoroutineInstance->StopRoutine(it->second);
    mDictionaryRoutine.erase(it);
}

void RoutineHost::StopAll() {
    Initialize();
    mCoroutineInstance->StopAllRoutines();
}

}  // namespace Toolkit
