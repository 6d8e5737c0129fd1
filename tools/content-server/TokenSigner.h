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

    // `bytes` random bytes from the system, in hex.
    static std::string RandomHex(int bytes);

private:
    std::string Mac(const std::string& message) const;
    std::string mKey;
};
