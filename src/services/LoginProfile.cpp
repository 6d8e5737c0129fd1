/*
 * Reads and writes the name through UserLoginData and keeps no copy, so a fresh LoginProfile still
 * returns the stored name.
 */
#include "services/LoginProfile.h"

#include "services/UserLoginData.h"

std::string LoginProfile::Username() const { return UserLoginData::GetUsername(); }

void LoginProfile::SetUsername(const std::string& name) { UserLoginData::SetUsername(name); }

void LoginProfile::SetSNS(LoginSNS sns) {
    UserLoginData::SetLoginSNS(sns == LoginSNS::FACEBOOK ? "FACEBOOK" : "GOOGLE");
}
