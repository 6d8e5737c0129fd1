/*
 * Wires the content server together and screens what requests may ask for. The constructor builds
 * the signer, the store, the analytics sink and the game service, then registers the handlers on
 * mServer; after that, Bind must succeed before Run can answer anything. A storage request passes
 * the Range check, then the path check, then ServeFile, which resolves links before it reads.
 * Handlers run on worker threads, so the log they share is written under mLogMutex.
 */
#include "ContentServer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <optional>

#include <nlohmann/json.hpp>

#include "RedisScoreStore.h"
#include "SqliteScoreStore.h"
#include "WebRoot.h"
#include "platform/BoundedJson.h"

namespace fs = std::filesystem;

namespace {
// The extension is compared as written, so "a.JSON" goes out as application/octet-stream, like an
// unknown type.
const char* ContentType(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") return "application/json";
    if (extension == ".csv") return "text/csv";
    if (extension == ".ogg") return "audio/ogg";
    return "application/octet-stream";
}

// "Sun, 06 Nov 1994 08:49:37 GMT": the one form of an HTTP date a server sends.
std::string HttpDate(std::time_t now) {
    std::tm utc{};
    // gmtime_r fills the local struct; the shared one behind gmtime could be overwritten by
    // another worker.
    gmtime_r(&now, &utc);
    // Fixed names keep the date in English whatever the process locale is.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The text is 29 characters plus the terminating zero, so 32 bytes hold it.
    char text[32];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// "a-b", "a-" or "-n" as (a, b), with -1 for a bound left out; nothing when malformed.
std::optional<std::pair<long long, long long>> ParseRange(std::string_view spec) {
    while (!spec.empty() && spec.front() == ' ') spec.remove_prefix(1);
    while (!spec.empty() && spec.back() == ' ') spec.remove_suffix(1);
    // The first dash divides the bounds: "-500" gives (-1, 500) and "500-" gives (500, -1).
    const std::size_t dash = spec.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto bound = [](std::string_view digits, long long& value) {
        if (digits.empty()) {
            value = -1;
            return true;
        }
        // from_chars stops at the first character that is no digit, so "12x" fails the end test,
        // and it reports overflow as an error. It does read a minus sign, so the second bound of
        // "5--3" arrives as -3 and fails the last test.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value >= 0;
    };
    std::pair<long long, long long> range;
    if (!bound(spec.substr(0, dash), range.first) || !bound(spec.substr(dash + 1), range.second)) return std::nullopt;
    // A lone "-" leaves out both bounds and so names no bytes.
    if (range.first < 0 && range.second < 0) return std::nullopt;
    if (range.first >= 0 && range.second >= 0 && range.second < range.first) return std::nullopt;
    return range;
}

bool IsSegmentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}
}  // namespace

// Members are built in the order the header declares them: mSettings first, since the others read
// it, and mRedis before the sink and the store that are given it. AnalyticsSink holds a mutex and
// cannot be copied or moved; both arms of its choice are temporaries, so the chosen one is built
// in place. The callback logs what GuardedServer refuses with "-" for method and path, as no
// parsed request exists then.
ContentServer::ContentServer(Settings settings)
    : mSettings(std::move(settings)),
      mSigner(mSettings.signingKey),
      mRedis(mSettings.redis.empty() ? nullptr : std::make_unique<RedisConnection>(mSettings.redis)),
      mAnalytics(mRedis ? AnalyticsSink(*mRedis, mSettings.analyticsStreamLength)
                        : AnalyticsSink(mSettings.analyticsFile, mSettings.analyticsCapBytes)),
      mStore(mRedis ? std::unique_ptr<ScoreStore>(std::make_unique<RedisScoreStore>(*mRedis, mSettings.minLevelSeconds))
                    : std::make_unique<SqliteScoreStore>(mSettings.storeFile, mSettings.minLevelSeconds)),
      mService(mSigner, *mStore, mSettings.tokenLifetimeSeconds,
               SongScoreLimits(mSettings.root / "storage" / "config")),
      mServer(mSettings.limits, [this](const std::string&, int status) { Log("-", "-", status, 0); }) {
    std::error_code ec;
    // If the folder cannot be resolved now, mRealRoot stays empty and IsInsideRoot turns down each
    // file for the life of this object.
    mRealRoot = fs::canonical(mSettings.root, ec);
    // Every answer states the server's time, which the game's gift timing trusts.
    mServer.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", HttpDate(std::time(nullptr)));
    });
    mServer.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        Log(request.method, request.path, response.status, response.body.size());
    });
    mServer.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // A Range header that is not acceptable ends the request here, before a route reads a
        // file.
        if (!request.has_header("Range") || IsAcceptableRange(request.get_header_value("Range")))
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 416;
        return httplib::Server::HandlerResponse::Handled;
    });
    mServer.Get("/remote-config.json", [this](const httplib::Request&, httplib::Response& response) {
        ServeFile(mSettings.root / "remote-config.json", response);
    });
    mServer.Get(R"(/storage/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.matches[1];
        if (!IsServedPath(path)) {
            response.status = 404;
            return;
        }
        ServeFile(mSettings.root / "storage" / path, response);
    });
    mService.Register(mServer);
    // A device that kept the key of its first sign-in signs in as the same player again;
    // any other (no key, or one this server did not sign) becomes a new player.
    mServer.Post("/auth/anonymous", [this](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json body = tw::ParseBoundedJson(request.body);
        // body.end() stands both for a missing key and for a body that is no object, so the one
        // comparison below covers the two.
        const auto key = body.is_object() ? body.find("device_key") : body.end();
        std::optional<std::string> known;
        if (key != body.end() && key->is_string()) known = mSigner.DeviceKeyUser(key->get<std::string>());
        const std::string userId = known ? *known : TokenSigner::RandomHex(16);
        // The token is dated by the clock that GameService::Player later checks it with, and
        // expires_in is the same lifetime mService was given.
        const nlohmann::json answer = {{"user_id", userId},
                                       {"token", mSigner.Sign(userId, GameService::Now())},
                                       {"device_key", mSigner.DeviceKey(userId)},
                                       {"expires_in", mSettings.tokenLifetimeSeconds}};
        response.set_content(answer.dump(), "application/json");
    });
    mServer.Post("/analytics", [this](const httplib::Request& request, httplib::Response& response) {
        // Player has already filled in the 401 when it returns nothing.
        if (!mService.Player(request, response)) return;
        switch (mAnalytics.Append(request.body)) {
        case AnalyticsSink::Result::Taken: response.set_content("{}", "application/json"); break;
        case AnalyticsSink::Result::Malformed: response.status = 400; break;
        case AnalyticsSink::Result::Full: response.status = 507; break;
        }
    });
    if (!mSettings.webRoot.empty()) WebRoot::Mount(mServer, mSettings.webRoot);
}

bool ContentServer::IsServedPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return false;
    const std::string folder = path.substr(0, slash);
    if (folder != "config" && folder != "music" && folder != "bundles") return false;
    std::size_t start = slash + 1;
    while (true) {
        // In the last segment find gives npos, which min turns into path.size(). For
        // "music/a/b.ogg" the segments are "a" (6 to 7) and "b.ogg" (8 to 13, the end). A path
        // ending in '/' yields an empty last segment and is turned down.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!IsSegmentChar(c)) return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

bool ContentServer::IsAcceptableRange(const std::string& header) {
    constexpr std::string_view kUnit = "bytes=";
    if (!header.starts_with(kUnit)) return false;
    std::vector<std::pair<long long, long long>> ranges;
    // The test is <= so that a trailing comma still gives one more, empty item, which ParseRange
    // rejects; "bytes=" alone fails the same way.
    for (std::size_t start = kUnit.size(), end; start <= header.size(); start = end + 1) {
        end = std::min(header.find(',', start), header.size());
        const auto range = ParseRange(std::string_view(header).substr(start, end - start));
        // The count is tested before adding, so with kMaxRanges at 4 the fifth range is the one
        // refused.
        if (!range || ranges.size() == kMaxRanges) return false;
        ranges.push_back(*range);
    }
    if (ranges.size() == 1) return true;
    // Sorted by first byte, ranges can overlap only if some neighbours do, so comparing each with
    // the one before is enough: 0-99 with 100-199 passes, 0-99 with 50-150 fails because 50 <= 99.
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // An open bound is -1 and would make the comparison below meaningless, so open ranges are
        // accepted only alone.
        if (ranges[i].first < 0 || ranges[i].second < 0) return false;
        if (i > 0 && ranges[i].first <= ranges[i - 1].second) return false;
    }
    return true;
}

std::string ContentServer::ForLog(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, which would make the shift below index outside digits.
        const auto byte = static_cast<unsigned char>(c);
        // Space is escaped too, since it separates the fields of a log line, and '%' so that an
        // escape cannot be mistaken for original text: "/a b%" becomes "/a%20b%25".
        if (byte > 0x20 && byte < 0x7f && c != '%' && c != '\\') {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

bool ContentServer::IsInsideRoot(const fs::path& file) const {
    std::error_code ec;
    const fs::path target = fs::canonical(file, ec);
    // canonical fails for a file that does not exist. An empty mRealRoot must be caught here,
    // because the comparison below would find it to be a prefix of any path.
    if (ec || mRealRoot.empty()) return false;
    // Paths are compared component by component, not as text, so "/srv/content-old" does not count
    // as inside "/srv/content".
    const auto [inRoot, inTarget] = std::mismatch(mRealRoot.begin(), mRealRoot.end(), target.begin(), target.end());
    return inRoot == mRealRoot.end();
}

void ContentServer::ServeFile(const fs::path& file, httplib::Response& response) const {
    std::error_code ec;
    // The regular-file test keeps folders from being opened; a missing file and one outside the
    // root get the same 404.
    if (!IsInsideRoot(file) || !fs::is_regular_file(file, ec)) {
        response.status = 404;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests the input stream, which has failed if the file could not be opened. An empty file sets
    // the fail bit on bytes instead, so it is still answered, with an empty body.
    if (!in) {
        response.status = 500;
        return;
    }
    response.set_content(bytes.str(), ContentType(file));
}

void ContentServer::Log(std::string_view method, std::string_view path, int status, std::size_t bytes) {
    if (!mSettings.log) return;
    // Held for the whole line, so that lines from different workers do not mix.
    std::lock_guard lock(mLogMutex);
    *mSettings.log << ForLog(method) << ' ' << ForLog(path) << ' ' << status << ' ' << bytes << std::endl;
}

int ContentServer::Bind() { return mServer.Bind(mSettings.host, mSettings.port); }

void ContentServer::Run() { mServer.listen_after_bind(); }
