#pragma once
#include "platform/services/SocialNetwork.h"

namespace tw {

// The social network of a desktop without one: the player signs in as the desktop
// user (the account's name, a picture drawn from its initials), the e-mail address is
// the setting "social_email" (none when not set), there are no friends, and inviting
// or sharing opens the store page (the setting "store_url") with the desktop's link
// handler. The access token is made at login and lives in memory only.
class LocalSocialNetwork final : public SocialNetwork {
public:
    static constexpr char kEmailSetting[] = "social_email";
    static constexpr char kStoreSetting[] = "store_url";

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return mInitialized; }
    void ActivateApp() override { ++mActivations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) override;
    bool IsLoggedIn() const override { return !mToken.empty(); }
    void LogOut() override { mToken.clear(); }
    std::string AccessToken() const override { return mToken; }
    void Request(const std::string& path, Done done) override;
    void AppRequest(const std::string& message, const std::string& filter, Done done) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   Done done) override;
    std::string PictureAddress(const std::string&, int, int) const override { return {}; }
    std::string MessengerAddress() const override { return {}; }

    int Activations() const { return mActivations; }
    // The desktop user's display name (the account's full name, else its login name).
    static std::string DesktopUserName();
    static std::string DesktopUserId();

private:
    Result Answer(const std::string& path) const;
    static Result OpenStorePage();

    bool mInitialized = false;
    int mActivations = 0;
    std::string mToken;
};

}  // namespace tw
