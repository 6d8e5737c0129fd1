#pragma once
#include <optional>
#include <string>

// Sign-in tokens any copy of the server can check without shared state: the user id and
// the time of issue, then an HMAC-SHA256 of both under the server's key, all in hex.
//   token = hex(user_id) "." issued-at "." hex(hmac(key, user_id "." issued-at))
class TokenSigner {
public:
    explicit TokenSigner(std::string key) : mKey(std::move(key)) {}

    std::string Sign(const std::string& userId, long long issuedAt) const;
    // True when the token was signed with this key.
    bool Verify(const std::string& token) const;
    // The user id of a token signed with this key and issued within `lifetimeSeconds`
    // before `now` (and not after it, give or take a minute); nothing for any other.
    std::optional<std::string> SignedInUser(const std::string& token, long long now, long long lifetimeSeconds) const;

    // A device's lasting key to its player, which the game keeps to sign in as the same
    // player again; never a sign-in token, and no token is one:
    //   key = hex(user_id) ".device." hex(hmac(key, hex(user_id) ".device"))
    std::string DeviceKey(const std::string& userId) const;
    // The user id of a device key signed with this key; nothing for anything else.
    std::optional<std::string> DeviceKeyUser(const std::string& deviceKey) const;

    // `bytes` random bytes from the system, in hex.
    static std::string RandomHex(int bytes);

private:
    std::string Mac(const std::string& message) const;
    std::string mKey;
};
