/*
 * Answers questions about the machine from process-wide settings first, and from the environment
 * or the system where no setting decides. The setters only store a value and the getters do the
 * work, so a change takes effect at the next question. The settings are plain variables without a
 * lock, so callers must keep setters and getters from running at the same time.
 */
#include "platform/Device.h"

#include <arpa/inet.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/Log.h"

namespace tw {

int Screen::width = 540;
int Screen::height = 960;

namespace {
std::filesystem::path gDataPath;
// False while the current gDataPath has not been through folder creation yet.
bool gDataPathReady = false;
bool gOffline = false;
std::string gContentUrl;
std::filesystem::path gContentFolder;
std::string gSystemLanguage;

// The language part of a locale name, lower case ("fr" of "fr_FR.UTF-8").
std::string LocaleCode(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

}  // namespace

std::filesystem::path Device::DefaultDataPath() {
    // A variable that is set but empty counts as unset. With neither variable the result is
    // relative to the working directory: ./.local/share/tumblewick.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tumblewick";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tumblewick";
}

const std::filesystem::path& Device::PersistentDataPath() {
    // Creation is tried once for each path set. A failure is logged and the path is returned all
    // the same, so a caller learns of it when opening a file there.
    if (!gDataPathReady) {
        if (gDataPath.empty()) gDataPath = DefaultDataPath();
        std::error_code ec;
        std::filesystem::create_directories(gDataPath, ec);
        if (ec) Log::Error("[Device] PersistentDataPath(): cannot create " + gDataPath.string() + ": " + ec.message());
        gDataPathReady = true;
    }
    return gDataPath;
}

void Device::SetPersistentDataPath(const std::filesystem::path& folder) {
    gDataPath = folder;
    // Makes the next PersistentDataPath() create the new folder; an empty one falls back to the
    // default there.
    gDataPathReady = false;
}

void Device::SetOffline(bool offline) { gOffline = offline; }
bool Device::IsOffline() { return gOffline; }
void Device::SetContentUrl(const std::string& url) { gContentUrl = url; }
const std::string& Device::ContentUrl() { return gContentUrl; }
void Device::SetContentFolder(const std::filesystem::path& folder) { gContentFolder = folder; }
const std::filesystem::path& Device::ContentFolder() { return gContentFolder; }

bool Device::IsLoopbackUrl(const std::string& url) {
    std::string rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    // An '@' after the first slash belongs to the path. Without a slash find() gives npos, the
    // largest value, so the test still holds.
    if (auto at = rest.find('@'); at != std::string::npos && at < rest.find('/')) rest = rest.substr(at + 1);
    std::string host;
    if (!rest.empty() && rest[0] == '[') {
        // For "[::1]:80" the bracket closes at index 4, so 3 characters are taken from index 1:
        // "::1".
        host = rest.substr(1, rest.find(']') - 1);
    } else {
        host = rest.substr(0, rest.find_first_of(":/?#"));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    // ntohl() puts the first number of the address in the top byte, so all of 127.x.x.x matches. A
    // name that merely starts with "127." fails inet_pton().
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

NetworkReachability Device::InternetReachability() {
    // Offline wins over everything. The loopback test comes before NetworkUp(), which ignores
    // loopback interfaces and would report no network on an unplugged machine.
    if (gOffline) return NetworkReachability::NotReachable;
    if (!gContentUrl.empty() && IsLoopbackUrl(gContentUrl)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string Device::LanguageFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"fr", "French"},  {"de", "German"},     {"es", "Spanish"}, {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},   {"ko", "Korean"},  {"zh", "Chinese"},
        {"vi", "Vietnamese"}, {"th", "Thai"},    {"id", "Indonesian"}, {"tr", "Turkish"}, {"nl", "Dutch"},
        {"pl", "Polish"},     {"ar", "Arabic"},  {"sv", "Swedish"}};
    auto it = names.find(LocaleCode(locale));
    return it == names.end() ? "Unknown" : it->second;
}

void Device::SetSystemLanguage(const std::string& language) { gSystemLanguage = language; }

std::string Device::SystemLanguage() {
    if (!gSystemLanguage.empty()) return gSystemLanguage;
    // C and POSIX pass the search on to the next variable, so LC_ALL=C with LANG=fr_FR.UTF-8 gives
    // "French". An unlisted language ends it with "Unknown".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        const std::string code = LocaleCode(value);
        if (code != "c" && code != "posix") return LanguageFromLocale(value);
    }
    return "English";
}

std::string Device::DeviceModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (product && std::getline(product, model) && !model.empty()) return model;
    utsname info{};
    if (uname(&info) == 0) return std::string("Linux ") + info.machine;
    return "Linux";
}

}  // namespace tw
