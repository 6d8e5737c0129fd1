#include <emscripten.h>

#include "platform/Device.h"
#include "platform/Log.h"

// A page starts no programs; a link opens in a new tab of the browser.
namespace {
// clang-format off
EM_JS(int, OpenInNewTab, (const char* url), {
    return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
});
// clang-format on
}  // namespace

namespace tw {

bool Device::Spawn(const std::vector<std::string>& argv) {
    Log::Warning("[Device] Spawn(): a page starts no programs: " + (argv.empty() ? std::string() : argv[0]));
    return false;
}

// Nothing to wait for: the page has no programs to run (the desktop's session timers are
// asked for this way, and the page keeps its reminders itself).
int Device::RunAndWait(const std::vector<std::string>& /*argv*/) { return -1; }

bool Device::OpenURL(const std::string& url) {
    if (url.empty()) return false;
    return OpenInNewTab(url.c_str()) != 0;
}

}  // namespace tw
