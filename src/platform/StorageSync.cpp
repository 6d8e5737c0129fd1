/*
 * Records how copies ended by moving marks that only rise, and counts each change before asking
 * for a copy, so that copy can cover it.
 */
#include "platform/StorageSync.h"

namespace tw {
namespace {
// Raises `value` to `to` unless it is higher already.
void RaiseTo(std::atomic<std::uint32_t>& value, std::uint32_t to) {
    std::uint32_t now = value.load();
    // A failed exchange reloads `now`, so a higher value from another thread ends the loop.
    while (now < to && !value.compare_exchange_weak(now, to)) {}
}
}  // namespace

void CopyLedger::EndCopy(std::uint32_t covered, bool ok) {
    if (ok) {
        RaiseTo(mKeptThrough, covered);
        return;
    }
    RaiseTo(mFailedThrough, covered);
    mFailures.fetch_add(1);
}

CopyLedger& StorageSync::Ledger() {
    static CopyLedger ledger;
    return ledger;
}

void StorageSync::Changed() {
    Ledger().Changed();
    RequestCopy();
}

}  // namespace tw
