#include <emscripten.h>

#include "platform/Device.h"

// A page cannot list the machine's network interfaces; the browser says whether it is
// online, and tells the page at once when that changes.
namespace {
// clang-format off
EM_JS(int, BrowserOnline, (), {
    return navigator.onLine ? 1 : 0;
});
// clang-format on
}  // namespace

namespace tw {
bool Device::NetworkUp() { return BrowserOnline() != 0; }
}  // namespace tw
