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
    // The host of the game session: its object, its component and the keyed routines.
    struct State {
        tw::Ref<tw::GameObject> object;
        tw::Ref<RoutineHostComponent> component;
        std::map<std::string, tw::RoutineHandle> keyed;
    };
    // The session's host, made (or found in the root objects) when missing.
    static State& Initialize();
};

}  // namespace Toolkit
