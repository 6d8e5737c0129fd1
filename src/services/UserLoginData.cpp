/*
 * Reads and writes the player's login details in the preference store, one key for each value.
 * Nothing is cached here, so each getter asks DataHelper again. Values are passed on unchecked, an
 * empty string included, which is how FacebookManager::Logout() clears the username.
 */
#include "services/UserLoginData.h"

#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

// FacebookManager takes an empty result to mean that no name is known.
std::string UserLoginData::GetUsername() { return DataHelper::GetString(PrefKeys::k_user_username); }
void UserLoginData::SetUsername(const std::string& value) { DataHelper::SetString(PrefKeys::k_user_username, value); }
std::string UserLoginData::GetMail() { return DataHelper::GetString(PrefKeys::k_user_email); }
void UserLoginData::SetMail(const std::string& value) { DataHelper::SetString(PrefKeys::k_user_email, value); }
std::string UserLoginData::GetAvatarURL() { return DataHelper::GetString(PrefKeys::k_user_avatar_url); }
void UserLoginData::SetAvatarURL(const std::string& value) {
    DataHelper::SetString(PrefKeys::k_user_avatar_url, value);
}
std::string UserLoginData::GetToken() { return DataHelper::GetString(PrefKeys::k_user_unique_token); }
void UserLoginData::SetToken(const std::string& value) { DataHelper::SetString(PrefKeys::k_user_unique_token, value); }
bool UserLoginData::IsDataChange() { return DataHelper::GetBool(PrefKeys::k_user_data_change); }
void UserLoginData::SetDataChange(bool value) { DataHelper::SetBool(PrefKeys::k_user_data_change, value); }
// Holds "FACEBOOK" or "GOOGLE" when written through LoginProfile::SetSNS(); the setter itself
// accepts other texts.
std::string UserLoginData::GetLoginSNS() { return DataHelper::GetString(PrefKeys::k_user_login_sns); }
void UserLoginData::SetLoginSNS(const std::string& value) { DataHelper::SetString(PrefKeys::k_user_login_sns, value); }
