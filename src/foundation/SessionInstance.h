#pragma once
#include "foundation/GameSession.h"
#include "platform/Object.h"

// The one component of kind T that the game reaches through `T::Instance()`, as the
// current game session knows it: the accessors are views onto this record, so a new
// session knows none of the last one's.
template <class T>
struct SessionInstance {
    tw::Ref<T> ref;

    static tw::Ref<T>& Of() { return GameSession::Current().Part<SessionInstance<T>>().ref; }
};
