/*
 * Sends the player's login, profile, picture, friends, invitation and sharing requests to the
 * social network held by ServiceBackends. Login leads on to GetEmail, GetProfile and GetAvatar,
 * whose answers fill UserLogin::Profile(). Most callbacks wait in the session's State with one
 * slot per purpose, so a second request of the same kind replaces the callbacks of the first.
 * GetAvatarFromID, GetAvatarFromUrl and InviteFriend carry theirs inside the request instead.
 */
#include "services/SocialAccount.h"

#include <algorithm>

#include "foundation/DelayAndImageHelpers.h"
#include "foundation/JsonMember.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"
#include "platform/services/ServiceBackends.h"
#include "services/UserLogin.h"
#include "services/UserLoginData.h"

namespace {
tw::SocialNetwork& Network() { return tw::ServiceBackends::Social(); }

// GetAvatar writes this file and LocalSetUp reads it back at a later start.
std::string AvatarPath() { return (tw::Device::PersistentDataPath() / SocialAccount::kAvatarFile).string(); }

// The top-left `width` x `height` of `picture`.
std::shared_ptr<tw::Texture> Crop(const tw::Texture& picture, int width, int height) {
    // Rows are copied one at a time because the two widths may differ, with four elements to a
    // pixel. Cutting a picture 50 wide down to 25 reads row 1 from index 200 and writes it at
    // index 100. The size asked for must not exceed the picture's; AvatarFrom sees to that.
    auto out = tw::Texture::Solid(width, height, 0);
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * picture.width * 4), width * 4,
                    out->pixels.begin() + static_cast<std::ptrdiff_t>(y * width * 4));
    return out;
}
}  // namespace

bool SocialAccount::Online() { return tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable; }

// The slot is emptied before the call, so a callback runs once at most, and whatever it stores in
// the slot itself is still there when RunNow returns. The explicit nullptr is needed because a
// moved-from std::function is not guaranteed to be empty. An empty slot is skipped.
void SocialAccount::RunNow(Action& callback) {
    const Action run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

void SocialAccount::Init() {
    // Offline, nothing is started here; ResumeFromPause initialises the network on a later return
    // to the game.
    if (!Online() || Network().IsInitialized()) return;
    Network().Init([] { Network().ActivateApp(); });
    LocalSetUp();
}

void SocialAccount::LocalSetUp() {
    LoginProfile& profile = UserLogin::Profile();
    // Once the cached picture is in the profile, GetAvatar and GetAvatarFromUrl return early
    // without a request.
    if (std::unique_ptr<tw::Texture> cached = DelayAndImageHelpers::LoadPNG(AvatarPath()))
        profile.avatar = std::move(cached);
    const std::string name = UserLoginData::GetUsername();
    const std::string mail = UserLoginData::GetMail();
    // Empty stored values are skipped so that they do not overwrite what the profile holds.
    if (!name.empty()) profile.SetUsername(name);
    if (!mail.empty()) profile.email = mail;
}

void SocialAccount::ResumeFromPause(bool pauseStatus) {
    // Only the return from a pause matters, and only with a connection. A network that is not yet
    // initialised gets its activation as the callback of Init.
    if (pauseStatus || !Online()) return;
    if (Network().IsInitialized())
        Network().ActivateApp();
    else
        Network().Init([] { Network().ActivateApp(); });
}

// An invalid result is logged by its kind, cancel flag and error; its raw answer is
// not, as it may carry the token or the player's details.
bool SocialAccount::IsValid(const tw::SocialNetwork::Result& result, const char* kind) {
    if (result.Valid()) return true;
    tw::Log::Warning(std::string("[SocialAccount] ") + kind + ": cancelled " + (result.cancelled ? "yes" : "no") +
                     ", error: " + result.error);
    return false;
}

bool SocialAccount::IsLoggedIn() { return Network().IsLoggedIn(); }

void SocialAccount::Login(Action successCallback, Action errorCallback) {
    // With a session already open, success is reported at once; the waiting slots stay untouched
    // and the profile is not fetched again.
    if (IsLoggedIn()) {
        if (successCallback) successCallback();
        return;
    }
    Kept().callbackLoginSuccess = std::move(successCallback);
    Kept().callbackLoginFail = std::move(errorCallback);
    Network().LogInWithReadPermissions(Permissions, [](const tw::SocialNetwork::Result& result) {
        if (!IsValid(result, "Login")) {
            RunNow(Kept().callbackLoginFail);
            return;
        }
        // GetAccessToken returns this copy, so it is taken before the requests and the success
        // callback that follow.
        Kept().accessToken = Network().AccessToken();
        // GetEmail fills profile.email before it runs this callback, so SetMail stores the address
        // just received. LocalSetUp reads it back at a later start.
        GetEmail(
            [] {
                LoginProfile& profile = UserLogin::Profile();
                profile.SetSNS(LoginSNS::FACEBOOK);
                UserLoginData::SetMail(profile.email);
            },
            {});
        GetProfile({}, {});
        GetAvatar({}, {});
        // Login success does not wait for the three requests above, so the e-mail address, name
        // and picture may still be missing when this callback runs.
        RunNow(Kept().callbackLoginSuccess);
    });
}

void SocialAccount::Logout() {
    Network().LogOut();
    UserLogin::Profile().SetUsername("");
}

void SocialAccount::GetEmail(Action success, Action fail) {
    if (!IsLoggedIn()) return;
    Kept().callbackEmailSuccess = std::move(success);
    Kept().callbackEmailFail = std::move(fail);
    Network().Request("/me?fields=email", [](const tw::SocialNetwork::Result& result) {
        const std::string email = IsValid(result, "GetEmail") ? Toolkit::JsonText(result.data, "email") : "";
        // A valid answer without an address also counts as a failure, and the profile keeps the
        // address it had.
        if (email.empty()) {
            RunNow(Kept().callbackEmailFail);
            return;
        }
        UserLogin::Profile().email = email;
        RunNow(Kept().callbackEmailSuccess);
    });
}

void SocialAccount::GetProfile(Action success, Action fail) {
    Kept().callbackProfileSuccess = std::move(success);
    Kept().callbackProfileFail = std::move(fail);
    Network().Request("/me/?fields=first_name,name", [](const tw::SocialNetwork::Result& result) {
        if (!IsValid(result, "GetProfile")) {
            RunNow(Kept().callbackProfileFail);
            // Only one of the pair can apply to this answer. Dropping the other keeps its captured
            // objects from lingering in the session.
            Kept().callbackProfileSuccess = nullptr;
            return;
        }
        LoginProfile& profile = UserLogin::Profile();
        // GetAvatarUrl and OpenMessenger depend on this id: until it is set, the first returns an
        // empty text and the second opens the messenger without a player.
        profile.userId = Toolkit::JsonText(result.data, "id");
        profile.SetUsername(Toolkit::JsonText(result.data, "name"));
        profile.firstName = Toolkit::JsonText(result.data, "first_name");
        RunNow(Kept().callbackProfileSuccess);
        Kept().callbackProfileFail = nullptr;
    });
}

std::string SocialAccount::PicturePath(const std::string& who, bool redirect) {
    // For "me" this gives "/me/picture?type=square&height=25&width=25", and "&redirect=false" is
    // added when redirect is false.
    return "/" + who + "/picture?type=square&height=" + std::to_string(PictureHeight) +
           "&width=" + std::to_string(PictureWidth) + (redirect ? "" : "&redirect=false");
}

void SocialAccount::AvatarFrom(const tw::Texture& picture) {
    // The picture is cut, not scaled, and a side shorter than the limit is kept: 50 x 20 becomes
    // 25 x 20.
    UserLogin::Profile().avatar =
        Crop(picture, std::min(picture.width, PictureWidth), std::min(picture.height, PictureHeight));
}

void SocialAccount::SetCallbackAvatar(Action success, Action fail) {
    // Both slots are overwritten, even with empty callbacks. GetAvatar replaces only the ones it
    // is given, so the request made by Login, which passes none, reports to the callbacks set
    // here.
    Kept().callbackAvatarSuccess = std::move(success);
    Kept().callbackAvatarFail = std::move(fail);
}

void SocialAccount::GetAvatar(Action success, Action fail) {
    if (UserLogin::Profile().avatar) return;
    if (success) Kept().callbackAvatarSuccess = std::move(success);
    if (fail) Kept().callbackAvatarFail = std::move(fail);
    Network().Request(PicturePath("me"), [](const tw::SocialNetwork::Result& result) {
        if (!IsValid(result, "GetAvatar") || !result.texture) {
            // Called in place and not through RunNow, so the avatar callbacks stay registered for
            // later answers.
            if (Kept().callbackAvatarFail) Kept().callbackAvatarFail();
            return;
        }
        AvatarFrom(*result.texture);
        if (Kept().callbackAvatarSuccess) Kept().callbackAvatarSuccess();
        const tw::Texture& picture = *result.texture;
        // The file receives the picture as the network delivered it, not the cropped copy. By now
        // the profile is set and success reported, so a failed save costs only the cached file.
        if (!tw::PixelImage{picture.width, picture.height, picture.pixels}.SavePng(AvatarPath()))
            tw::Log::Warning("[SocialAccount] GetAvatar(): the picture could not be kept");
    });
}

void SocialAccount::GetAvatarFromID(const std::string& id, ResultAction success, ResultAction fail) {
    // The callbacks travel with the request, so several ids can be asked for at once without
    // displacing each other. A valid answer that has no picture goes to fail, and the player's own
    // profile is not touched.
    Network().Request(PicturePath(id), [success, fail](const tw::SocialNetwork::Result& result) {
        const bool ok = IsValid(result, "GetAvatarFromID") && result.texture;
        if (ok && success) success(result);
        if (!ok && fail) fail(result);
    });
}

void SocialAccount::GetAvatarFromUrl(Action success, Action fail) {
    if (UserLogin::Profile().avatar) return;
    Network().Request(PicturePath("me", false), [success, fail](const tw::SocialNetwork::Result& result) {
        if (!IsValid(result, "GetAvatarFromUrl")) {
            if (fail) fail();
            return;
        }
        if (success) success();
        if (result.texture) AvatarFrom(*result.texture);
    });
}

std::string SocialAccount::GetAvatarUrlFromID(const std::string& id) {
    return Network().PictureAddress(id, PictureWidth, PictureHeight);
}

std::string SocialAccount::GetAvatarUrl() {
    const std::string& id = UserLogin::Profile().userId;
    // Without an id there is nobody to ask about, so the network is not consulted.
    return id.empty() ? std::string() : GetAvatarUrlFromID(id);
}

void SocialAccount::GetFriend(std::function<void(const std::vector<std::string>&)> success, Action fail) {
    if (!IsLoggedIn()) {
        if (fail) fail();
        return;
    }
    Kept().callbackFriendSuccess = std::move(success);
    Kept().callbackFriendFail = std::move(fail);
    Network().Request("/me?fields=friends", [](const tw::SocialNetwork::Result& result) {
        const nlohmann::json* list = nullptr;
        // The order of these tests matters: indexing a const json object with a key it lacks is
        // undefined behaviour, so each level is checked before it is entered. The resulting
        // pointer refers into the answer and is good only inside this handler.
        if (IsValid(result, "GetFriend") && result.data.contains("friends") && result.data["friends"].is_object() &&
            result.data["friends"].contains("data") && result.data["friends"]["data"].is_array())
            list = &result.data["friends"]["data"];
        if (!list) {
            if (Kept().callbackFriendFail) Kept().callbackFriendFail();
            return;
        }
        std::vector<std::string> ids;
        // Entries without a text id are left out. An empty list is still a success and delivers an
        // empty vector.
        for (const nlohmann::json& entry : *list)
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) ids.push_back(entry["id"]);
        if (Kept().callbackFriendSuccess) Kept().callbackFriendSuccess(ids);
    });
}

void SocialAccount::InviteFriend(std::function<void(int)> callback) {
    Network().AppRequest(kInviteMessage, kInviteFilter, [callback](const tw::SocialNetwork::Result& result) {
        if (!IsValid(result, "InviteFriend")) return;
        // The number of entries in "to" is what the caller receives: three ids give callback(3). A
        // cancelled, failed or empty invitation does not call back at all.
        const auto to = result.data.find("to");
        if (to == result.data.end() || !to->is_array() || to->empty()) {
            tw::Log::Info("[SocialAccount] InviteFriend(): nobody was invited");
            return;
        }
        if (callback) callback(static_cast<int>(to->size()));
    });
}

void SocialAccount::Share(Action success, Action fail) {
    Kept().callbackShareSuccess = std::move(success);
    Kept().callbackShareFail = std::move(fail);
    Network().ShareLink("", "", "", [](const tw::SocialNetwork::Result& result) {
        if (result.Valid()) {
            RunNow(Kept().callbackShareSuccess);
        } else {
            tw::Log::Warning("Share error: " + result.error);
            RunNow(Kept().callbackShareFail);
        }
        Kept().callbackShareSuccess = nullptr;
        Kept().callbackShareFail = nullptr;
    });
}

void SocialAccount::OpenMessenger() {
    std::string address = Network().MessengerAddress();
    if (address.empty()) {
        tw::Log::Info("[SocialAccount] OpenMessenger(): the network has no messenger here");
        return;
    }
    // The player's id becomes the last part of the address; without one the address is opened as
    // the network gave it.
    if (!UserLogin::Profile().userId.empty()) address += "/" + UserLogin::Profile().userId;
    tw::Device::OpenURL(address);
}
