// The social login over the desktop's local network: start-up only online, the
// stored profile rebuilt at start, a login as the desktop user with an initials
// picture, no friends, invitations and sharing through the store page, and neither
// the token nor the profile in the log.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "services/SocialAccount.h"
#include "services/UserLogin.h"
#include "services/UserLoginData.h"
#include "support/BrowserStandIn.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {
constexpr char kMail[] = "player@example.org";
constexpr char kStore[] = "https://store.example/tumblewick";

// Drives the static SocialAccount calls over a local network installed for each test. The profile
// and the stored login data are static too, so calls within a test see what earlier ones left
// there.
class SocialLogin : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The back ends own the network; this pointer only borrows it, and a test that installs
        // another must take the new pointer.
        network = &tw::ServiceBackends::Install(std::make_unique<tw::LocalSocialNetwork>());
        tw::Device::SetContentUrl("http://127.0.0.1:9");  // reachable, whatever the machine's interfaces
    }
    // Replaces the whole settings file, so one call's settings do not add to those of an earlier
    // call. The reload is what makes the new text count.
    void Settings(const std::string& json) {
        std::ofstream(DataDir() / "settings.json") << json;
        tw::ServiceSettings::Reload();
    }
    // Starts through the component, as a scene would, where other tests call Init directly.
    void StartManager() {
        tw::GameObject::Create("SocialAccount")->AddComponent<SocialAccount>();
        Step();
    }
    tw::LocalSocialNetwork* network = nullptr;
};
}  // namespace

TEST_F(SocialLogin, OfflineAtStartNothingStartsAndResumeOnlineStartsOnlyTheNetwork) {
    UserLoginData::SetUsername("Ada Lovelace");
    UserLoginData::SetMail(kMail);
    tw::Device::SetOffline(true);
    StartManager();
    EXPECT_FALSE(network->IsInitialized());
    // False means the game is coming back. The device is still offline, so the return must not
    // start the network either.
    SocialAccount::ResumeFromPause(false);
    EXPECT_FALSE(network->IsInitialized());

    tw::Device::SetOffline(false);
    SocialAccount::ResumeFromPause(true);  // going away does nothing
    EXPECT_FALSE(network->IsInitialized());
    SocialAccount::ResumeFromPause(false);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(network->Activations(), 1);
    EXPECT_TRUE(UserLogin::Profile().email.empty());  // the local set-up waits for an online start
    // The network is already initialized here, so this return only activates it again, taking the
    // count from 1 to 2.
    SocialAccount::ResumeFromPause(false);
    EXPECT_EQ(network->Activations(), 2);
}

TEST_F(SocialLogin, TheStoredProfileIsRebuiltAtAnOnlineStart) {
    // The first case has no mail: a stored name alone must be enough to rebuild the profile, with
    // the email left empty.
    const struct {
        const char* name;
        const char* mail;
    } cases[] = {{"Ada Lovelace", ""}, {"Ada Lovelace", kMail}};
    for (const auto& c : cases) {
        // The profile outlives each pass, so it is blanked first; otherwise the second case could
        // find the name the first one left.
        UserLogin::Profile() = LoginProfile{};
        // A new network begins uninitialized, so the check below proves that this pass's Init
        // started it.
        network = &tw::ServiceBackends::Install(std::make_unique<tw::LocalSocialNetwork>());
        UserLoginData::SetUsername(c.name);
        UserLoginData::SetMail(c.mail);
        SocialAccount::Init();
        EXPECT_TRUE(network->IsInitialized());
        EXPECT_EQ(UserLogin::Profile().Username(), c.name);
        EXPECT_EQ(UserLogin::Profile().email, c.mail);
    }
}

TEST_F(SocialLogin, ALoginSignsInAsTheDesktopUserWithAPictureAndNoFriends) {
    Settings(std::string(R"({"social_email": ")") + kMail + "\"}");
    bool loggedIn = false;
    // No frame is stepped before the check, so the success callback has to run before Login
    // returns.
    SocialAccount::Login([&] { loggedIn = true; }, [] { FAIL() << "login refused"; });
    ASSERT_TRUE(loggedIn);
    const LoginProfile& profile = UserLogin::Profile();
    EXPECT_FALSE(SocialAccount::GetAccessToken().empty());
    EXPECT_EQ(profile.Username(), tw::LocalSocialNetwork::DesktopUserName());
    EXPECT_EQ(profile.userId, tw::LocalSocialNetwork::DesktopUserId());
    EXPECT_EQ(profile.email, kMail);
    EXPECT_EQ(UserLoginData::GetMail(), kMail);
    EXPECT_EQ(UserLoginData::GetLoginSNS(), "FACEBOOK");
    ASSERT_TRUE(profile.avatar);
    EXPECT_EQ(profile.avatar->width, SocialAccount::PictureWidth);
    EXPECT_EQ(profile.avatar->height, SocialAccount::PictureHeight);
    // Login also leaves the picture in the data folder. Loading it back shows that the file is a
    // readable image, not merely present.
    const auto cached = tw::Texture::FromFile(DataDir() / SocialAccount::kAvatarFile);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->width, 25);

    // A picture already held asks for nothing more.
    int calls = 0;
    SocialAccount::GetAvatar([&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);

    // The checks inside the callback would be skipped silently if it never ran, so the flag proves
    // that it did.
    bool friendsAnswered = false;
    SocialAccount::GetFriend(
        [&](const std::vector<std::string>& ids) {
            friendsAnswered = true;
            EXPECT_TRUE(ids.empty());
        },
        [] { FAIL() << "friends refused"; });
    EXPECT_TRUE(friendsAnswered);
    // Logging out ends the session and also clears the stored username, which a later start would
    // otherwise rebuild the profile from.
    SocialAccount::Logout();
    EXPECT_FALSE(SocialAccount::IsLoggedIn());
    EXPECT_EQ(UserLoginData::GetUsername(), "");
}

TEST_F(SocialLogin, WithoutAnEmailSettingThePlayerIsNotShownAsSignedIn) {
    // No settings are written here, so the login succeeds with an empty email. Both callbacks are
    // left empty, which Login must accept.
    SocialAccount::Login({}, {});
    EXPECT_TRUE(SocialAccount::IsLoggedIn());
    EXPECT_TRUE(UserLogin::Profile().email.empty());
    int friendsFailed = 0;
    SocialAccount::Logout();
    // With nobody logged in the request must take the failure path, once, before the call returns.
    SocialAccount::GetFriend([](const std::vector<std::string>&) { FAIL(); }, [&] { ++friendsFailed; });
    EXPECT_EQ(friendsFailed, 1);
}

TEST_F(SocialLogin, InvitingAndSharingOpenTheStorePage) {
    const BrowserStandIn browser(DataDir() / "browser");
    Settings(std::string(R"({"store_url": ")") + kStore + "\"}");
    SocialAccount::Login({}, {});
    int shared = 0;
    SocialAccount::Share([&] { ++shared; }, [] { FAIL() << "share refused"; });
    // Starting at -1 tells a callback that never ran from one that reported 0 invitations.
    int invited = -1;
    SocialAccount::InviteFriend([&](int count) { invited = count; });
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(invited, -1);  // nobody to invite: only logged
    // The store address is expected twice, once from sharing and once from inviting, each on its
    // own line.
    EXPECT_EQ(browser.Opened(std::string(kStore) + "\n" + kStore), std::string(kStore) + "\n" + kStore + "\n");
}

TEST_F(SocialLogin, NeitherTheTokenNorTheProfileReachesTheLog) {
    Settings(std::string(R"({"social_email": ")") + kMail + "\"}");
    // The most detailed level is needed, or a leak in a debug line would never reach the capture.
    tw::Log::SetLevel(tw::LogLevel::Debug);
    LogCapture log;
    SocialAccount::Init();
    SocialAccount::Login({}, {});
    SocialAccount::GetProfile({}, {});
    SocialAccount::GetEmail({}, {});
    SocialAccount::Share({}, {});  // fails: no store page set
    SocialAccount::GetAvatarFromID("someone-else", {}, {});
    tw::Log::SetLevel(tw::LogLevel::Warning);
    const std::string token = SocialAccount::GetAccessToken();
    // An empty token would be found at position 0 of every line, and the loop would then fail
    // without any leak.
    ASSERT_FALSE(token.empty());
    // With no lines captured the loop below would pass without checking anything.
    EXPECT_FALSE(log.lines.empty());
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(kMail), std::string::npos) << line;
        EXPECT_EQ(line.find(tw::LocalSocialNetwork::DesktopUserName()), std::string::npos) << line;
        EXPECT_EQ(line.find(tw::LocalSocialNetwork::DesktopUserId()), std::string::npos) << line;
    }
}
