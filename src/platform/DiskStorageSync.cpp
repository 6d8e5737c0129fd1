#include "platform/StorageSync.h"

namespace tw {

// The desktop's data folder is the disk: a durable write is kept when it returns.
void StorageSync::RequestCopy() {
    CopyLedger& ledger = Ledger();
    ledger.EndCopy(ledger.BeginCopy(), true);
}

}  // namespace tw
