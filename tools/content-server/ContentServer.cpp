#include "ContentServer.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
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
    gmtime_r(&now, &utc);
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[32];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

bool IsSegmentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}
}  // namespace

ContentServer::ContentServer(Settings settings)
    : mSettings(std::move(settings)),
      mSigner(mSettings.signingKey),
      mAnalytics(mSettings.analyticsFile, mSettings.analyticsCapBytes) {
    mServer.set_payload_max_length(kMaxRequestBytes);
    // Every answer states the server's time, which the game's gift timing trusts.
    mServer.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", HttpDate(std::time(nullptr)));
    });
    mServer.set_logger(
        [this](const httplib::Request& request, const httplib::Response& response) { LogLine(request, response); });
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
    mServer.Post("/auth/anonymous", [this](const httplib::Request&, httplib::Response& response) {
        const std::string userId = TokenSigner::RandomHex(16);
        const long long now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const nlohmann::json answer = {{"user_id", userId}, {"token", mSigner.Sign(userId, now)}};
        response.set_content(answer.dump(), "application/json");
    });
    mServer.Post("/analytics", [this](const httplib::Request& request, httplib::Response& response) {
        switch (mAnalytics.Append(request.body)) {
        case AnalyticsSink::Result::Taken: response.set_content("{}", "application/json"); break;
        case AnalyticsSink::Result::Malformed: response.status = 400; break;
        case AnalyticsSink::Result::Full: response.status = 507; break;
        }
    });
}

bool ContentServer::IsServedPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return false;
    const std::string folder = path.substr(0, slash);
    if (folder != "config" && folder != "music" && folder != "bundles") return false;
    std::size_t start = slash + 1;
    while (true) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!IsSegmentChar(c)) return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

void ContentServer::ServeFile(const fs::path& file, httplib::Response& response) const {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        response.status = 404;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        response.status = 500;
        return;
    }
    response.set_content(bytes.str(), ContentType(file));
}

void ContentServer::LogLine(const httplib::Request& request, const httplib::Response& response) {
    if (!mSettings.log) return;
    std::lock_guard lock(mLogMutex);
    *mSettings.log << request.method << ' ' << request.path << ' ' << response.status << ' ' << response.body.size()
                   << std::endl;
}

int ContentServer::Bind() {
    if (mSettings.port == 0) return mServer.bind_to_any_port(mSettings.host);
    return mServer.bind_to_port(mSettings.host, mSettings.port) ? mSettings.port : -1;
}

void ContentServer::Run() { mServer.listen_after_bind(); }
