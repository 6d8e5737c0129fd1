#include <spawn.h>

#include "platform/Device.h"
#include "platform/Log.h"

extern char** environ;

// The desktop's way out of the game: other programs (the browser, through xdg-open).
namespace tw {

bool Device::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        Log::Warning("[Device] Spawn(): cannot start " + argv[0]);
        return false;
    }
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (url.empty()) return false;
    return Spawn({"xdg-open", url});
}

}  // namespace tw
