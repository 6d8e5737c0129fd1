#pragma once
#include <string>

// The signed-in social account's details kept in the preference store ("" or false
// when never written).
class UserLoginData {
public:
    static std::string GetUsername();
    static void SetUsername(const std::string& value);
    static std::string GetMail();
    static void SetMail(const std::string& value);
    static std::string GetAvatarURL();
    static void SetAvatarURL(const std::string& value);
    static std::string GetToken();
    static void SetToken(const std::string& value);
    static bool IsDataChange();
    static void SetDataChange(bool value);
    static std::string GetLoginSNS();
    static void SetLoginSNS(const std::string& value);
};
