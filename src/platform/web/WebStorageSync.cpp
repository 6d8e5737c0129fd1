#include <emscripten.h>

#include "platform/StorageSync.h"

// The page (web/pre.js) copies the data folder to IndexedDB: asked after a change, every
// two seconds, when the tab is hidden and when the run ends. Each copy asks which changes
// it covers as it starts, and says how it ended when IndexedDB answers (or refuses, or
// does not answer in time).
namespace {
// clang-format off
EM_JS(void, AskPageToCopy, (), {
    if (Module.copyDataSoon) Module.copyDataSoon();
});
// clang-format on
}  // namespace

namespace tw {
void StorageSync::RequestCopy() { AskPageToCopy(); }
}  // namespace tw

extern "C" EMSCRIPTEN_KEEPALIVE unsigned StorageCopyBegins() { return tw::StorageSync::Ledger().BeginCopy(); }

extern "C" EMSCRIPTEN_KEEPALIVE void StorageCopyEnded(unsigned covered, int ok) {
    tw::StorageSync::Ledger().EndCopy(covered, ok != 0);
}
