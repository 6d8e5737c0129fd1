/*
 * Makes and checks strings that end in a dot and a keyed hash of everything before that dot. Sign
 * and DeviceKey build a body and append what Mac returns; Verify splits at the last dot and
 * computes the hash again, and SignedInUser and DeviceKeyUser decode the user id only after Verify
 * agrees. The id is written in hex, so a dot inside an id cannot upset the splitting. The key is
 * the only state.
 */
#include "TokenSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {
// Stands where a token has a dot and its issue time. SignedInUser cannot read "device" as a number
// and DeviceKeyUser finds no ".device" in a token, so neither kind passes for the other.
constexpr char kDevice[] = ".device";

// Text from two hex digits a character; nothing when it is not that.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        // For "4g" from_chars reads the 4 and reports no error, so the check of where it stopped
        // is what refuses the pair.
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (error != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        text += static_cast<char>(value);
    }
    return text;
}

std::string Hex(const unsigned char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}
}  // namespace

std::string TokenSigner::RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
    // Without this check a failure would hand out the zero-filled buffer as if it were random.
    if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("no random bytes");
    return Hex(buffer.data(), buffer.size());
}

std::string TokenSigner::Mac(const std::string& message) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), mKey.data(), static_cast<int>(mKey.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
    return Hex(mac, length);
}

std::string TokenSigner::Sign(const std::string& userId, long long issuedAt) const {
    const std::string body =
        Hex(reinterpret_cast<const unsigned char*>(userId.data()), userId.size()) + "." + std::to_string(issuedAt);
    return body + "." + Mac(body);
}

bool TokenSigner::Verify(const std::string& token) const {
    const std::size_t dot = token.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string expected = Mac(token.substr(0, dot));
    const std::string given = token.substr(dot + 1);
    // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both sides;
    // its running time does not tell where they differ.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

std::optional<std::string> TokenSigner::SignedInUser(const std::string& token, long long now,
                                                     long long lifetimeSeconds) const {
    constexpr long long kClockSkewSeconds = 60;
    const std::size_t first = token.find('.');
    const std::size_t last = token.rfind('.');
    if (first == std::string::npos || first == last || first % 2 != 0 || !Verify(token)) return std::nullopt;
    long long issuedAt = 0;
    const char* begin = token.data() + first + 1;
    const char* end = token.data() + last;
    const auto [stop, error] = std::from_chars(begin, end, issuedAt);
    // With a lifetime of 86400, a token issued at 1000 is taken while now is from 940 to 87400,
    // both included.
    if (error != std::errc() || stop != end || issuedAt > now + kClockSkewSeconds || now - issuedAt > lifetimeSeconds)
        return std::nullopt;
    return FromHex(token.substr(0, first));
}

std::string TokenSigner::DeviceKey(const std::string& userId) const {
    const std::string body = Hex(reinterpret_cast<const unsigned char*>(userId.data()), userId.size()) + kDevice;
    return body + "." + Mac(body);
}

std::optional<std::string> TokenSigner::DeviceKeyUser(const std::string& deviceKey) const {
    const std::size_t last = deviceKey.rfind('.');
    const std::size_t first = deviceKey.find('.');
    // In "6162.device.<mac>" the dots are at 4 and 11, so the seven characters of ".device" are
    // compared. With a single dot the compared length is 0, which does not match.
    if (last == std::string::npos || deviceKey.compare(first, last - first, kDevice) != 0 || !Verify(deviceKey))
        return std::nullopt;
    return FromHex(deviceKey.substr(0, first));
}
