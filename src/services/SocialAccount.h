#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/services/SocialNetwork.h"

// The game's facade over the social network: started when online, the app
// activated on every return from pause, a login with read permissions that fetches
// the player's e-mail address, profile and picture (UserLogin::Profile()), friends,
// invitations and link sharing. The access token is kept in memory only, and neither
// it nor the profile is ever written to the log.
class SocialAccount : public Singleton<SocialAccount> {
public:
    using Action = std::function<void()>;
    using ResultAction = std::function<void(const tw::SocialNetwork::Result&)>;

    SocialAccount() {
        isPersistence = true;
        mReceivesFrameCalls = false;
    }

    static inline const std::vector<std::string> Permissions = {"public_profile", "email"};
    static constexpr int PictureWidth = 25;
    static constexpr int PictureHeight = 25;
    static constexpr char kAvatarFile[] = "avatar.png";
    static constexpr char kInviteMessage[] = "Hi Buddy, come play this great game!";
    static constexpr char kInviteFilter[] = "app_non_users";

    static void Init();
    // Called with the pause flag whenever the app is paused or resumed.
    static void ResumeFromPause(bool pauseStatus);
    static void Login(Action successCallback, Action errorCallback);
    static bool IsLoggedIn();
    static void Logout();
    static std::string GetAccessToken() { return Kept().accessToken; }
    static void GetEmail(Action success, Action fail);
    static void GetProfile(Action success, Action fail);
    static void GetAvatar(Action success, Action fail);
    static void SetCallbackAvatar(Action success, Action fail);
    static void GetAvatarFromID(const std::string& id, ResultAction success, ResultAction fail);
    static void GetAvatarFromUrl(Action success, Action fail);
    static std::string GetAvatarUrlFromID(const std::string& id);
    static std::string GetAvatarUrl();
    static void GetFriend(std::function<void(const std::vector<std::string>&)> success, Action fail);
    static void InviteFriend(std::function<void(int)> callback);
    static void Share(Action success, Action fail);
    static void OpenMessenger();

protected:
    void Start() override { Init(); }

private:
    static bool Online();
    static void LocalSetUp();
    static void AvatarFrom(const tw::Texture& picture);
    static bool IsValid(const tw::SocialNetwork::Result& result, const char* kind);
    static void RunNow(Action& callback);
    static std::string PicturePath(const std::string& who, bool redirect = true);

    // What the game session holds: the token and the callbacks waiting for an answer.
    struct State {
        std::string accessToken;
        Action callbackLoginSuccess, callbackLoginFail;
        Action callbackProfileSuccess, callbackProfileFail;
        Action callbackEmailSuccess, callbackEmailFail;
        Action callbackAvatarSuccess, callbackAvatarFail;
        std::function<void(const std::vector<std::string>&)> callbackFriendSuccess;
        Action callbackFriendFail;
        Action callbackShareSuccess, callbackShareFail;
    };
    static State& Kept() { return GameSession::Current().Part<State>(); }
};
