#pragma once
#include "foundation/GameSession.h"
#include "services/LoginProfile.h"

// Holds the current player's profile in the game session.
class UserLogin {
public:
    static LoginProfile& Profile() { return GameSession::Current().Part<LoginProfile>(); }
};
