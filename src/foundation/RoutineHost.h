#pragma once
#include <map>
#include <string>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace Toolkit {

// A persistent place to run routines for code that is not itself on a scene object.
class RoutineHost {
public:
    static void Start(tw::Routine routine);
    static void Start(const std::string& key, tw::Routine routine);
    static void Stop(const std::string& key);
    static void StopAll();

    // The host component: owns the running routines and nothing else.
    class RoutineHostComponent : public tw::Component {};

private:
    static void Initialize();
    static inline tw::Ref<tw::GameObject> mCoroutineObject;
    static inline tw::Ref<RoutineHostComponent> mCoroutineInstance;
    static inline std::map<std::string, tw::RoutineHandle> mDictionaryRoutine;
};

}  // namespace Toolkit
