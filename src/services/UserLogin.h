#pragma once
#include "services/LoginProfile.h"

// Holds the current player's profile.
class UserLogin {
public:
    static inline LoginProfile Profile;
};
