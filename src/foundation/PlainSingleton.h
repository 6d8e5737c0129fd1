#pragma once
#include <memory>

#include "foundation/GameSession.h"

namespace Toolkit {

// A plain object of the current game session, made on the first read of Instance.
// Replacing the instance keeps the old object alive until the session ends, so a
// caller still holding it never reads freed memory.
template <class T>
class PlainSingleton {
public:
    static T* Instance() { return &GameSession::Current().Part<T>(); }
    static void SetInstance(std::shared_ptr<T> instance) { GameSession::Current().Replace<T>(std::move(instance)); }
};

}  // namespace Toolkit
