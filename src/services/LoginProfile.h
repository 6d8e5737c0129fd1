#pragma once
#include <memory>
#include <string>

namespace tw {
class Texture;
}

enum class LoginSNS { FACEBOOK = 0, GOOGLE = 1 };

// The current player's social profile. The name and the network go straight to the
// preference store; the rest lives in memory.
class LoginProfile {
public:
    std::string userId;
    std::string firstName;
    std::string email;
    std::shared_ptr<tw::Texture> avatar;

    std::string Username() const;
    void SetUsername(const std::string& name);
    // Stored as the member's name ("FACEBOOK").
    void SetSNS(LoginSNS sns);
};
