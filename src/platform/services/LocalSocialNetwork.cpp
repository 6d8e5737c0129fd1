/*
 * Answers the social calls from the desktop account, two settings and the store page; each `done`
 * runs before the call that was given it returns. Login makes a random token, and Request gets
 * past its first check only while that token is non-empty, so logging out closes it again. Answer
 * picks its reply by searching the path text. Invites and shares both end in opening the store
 * page, logged in or not.
 */
#include "platform/services/LocalSocialNetwork.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/Device.h"
#include "platform/render/Texture.h"
#include "platform/services/InitialsAvatar.h"
#include "platform/services/ServiceSettings.h"

namespace tw {

namespace {
constexpr int kTokenBytes = 24;
constexpr int kDefaultPicture = 50;

std::string NewToken() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < kTokenBytes; ++i) {
        // Keeps the low 8 bits of each draw, so both halves index within the sixteen digits: 0x3F
        // adds "3f", and 24 bytes make 48 characters.
        const unsigned byte = source() & 0xFF;
        token += kHex[byte >> 4];
        token += kHex[byte & 0xF];
    }
    return token;
}

// The number after `key=` in a request path, or `fallback`.
int QueryNumber(const std::string& path, const std::string& key, int fallback) {
    // The first `key=` in the path counts. atoi stops at the first non-digit, so
    // "width=100&height=80" gives 100 for "width"; zero, a negative number or plain text gives the
    // fallback.
    const std::size_t at = path.find(key + "=");
    if (at == std::string::npos) return fallback;
    const int value = std::atoi(path.c_str() + at + key.size() + 1);
    return value > 0 ? value : fallback;
}

SocialNetwork::Result Failure(const std::string& error) {
    SocialNetwork::Result result;
    result.error = error;
    return result;
}
}  // namespace

std::string LocalSocialNetwork::DesktopUserName() {
    if (const passwd* account = ::getpwuid(::getuid())) {
        std::string full = account->pw_gecos ? account->pw_gecos : "";
        // Drops what follows the first comma: "Desk User,Room 4" becomes "Desk User". Without a
        // comma, find gives npos and substr keeps the whole text.
        full = full.substr(0, full.find(','));
        if (!full.empty()) return full;
        if (account->pw_name && *account->pw_name) return account->pw_name;
    }
    const char* user = std::getenv("USER");
    return user && *user ? user : "Player";
}

std::string LocalSocialNetwork::DesktopUserId() { return "local-" + std::to_string(::getuid()); }

void LocalSocialNetwork::Init(std::function<void()> onInitComplete) {
    mInitialized = true;
    if (onInitComplete) onInitComplete();
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/, Done done) {
    // Set before `done` runs, so the callback can already make requests. A second login replaces
    // the token.
    mToken = NewToken();
    Result result;
    result.rawResult = R"({"granted":true})";
    if (done) done(result);
}

void LocalSocialNetwork::Request(const std::string& path, Done done) {
    if (done) done(Answer(path));
}

SocialNetwork::Result LocalSocialNetwork::Answer(const std::string& path) const {
    if (!IsLoggedIn()) return Failure("not logged in");
    Result result;
    const std::string me = "/me";
    // The order of the tests matters: "/me?fields=email" would also pass the general profile test
    // at the end, so the narrower ones come first.
    if (path.rfind("/me/picture", 0) == 0) {
        const int width = QueryNumber(path, "width", kDefaultPicture);
        // The larger side wins, and a missing height falls back to the width: "width=100" draws at
        // 100, and a path with neither draws at 50.
        result.texture = InitialsAvatar::Draw(DesktopUserName(), std::max(width, QueryNumber(path, "height", width)));
    } else if (path.find("fields=email") != std::string::npos) {
        result.data["email"] = ServiceSettings::Get(kEmailSetting);
    } else if (path.find("fields=friends") != std::string::npos) {
        result.data["friends"] = {{"data", nlohmann::json::array()}};
    } else if (path.rfind(me, 0) == 0 && path.find("fields=") != std::string::npos) {
        const std::string name = DesktopUserName();
        result.data = {{"id", DesktopUserId()}, {"name", name}, {"first_name", name.substr(0, name.find(' '))}};
    } else {
        return Failure("no such user or field: " + path);
    }
    result.rawResult = result.data.dump();
    return result;
}

SocialNetwork::Result LocalSocialNetwork::OpenStorePage() {
    const std::string store = ServiceSettings::Get(kStoreSetting);
    if (store.empty() || !Device::OpenURL(store)) return Failure("no store page to open");
    Result result;
    result.data["to"] = nlohmann::json::array();
    return result;
}

void LocalSocialNetwork::AppRequest(const std::string& /*message*/, const std::string& /*filter*/, Done done) {
    const Result result = OpenStorePage();
    if (done) done(result);
}

void LocalSocialNetwork::ShareLink(const std::string& /*url*/, const std::string& /*title*/,
                                   const std::string& /*description*/, Done done) {
    const Result result = OpenStorePage();
    if (done) done(result);
}

}  // namespace tw
