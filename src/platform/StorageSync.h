#pragma once
#include <atomic>
#include <cstdint>

namespace tw {

// Changes to the data folder, counted, and the copies that keep them: a copy started
// after a change keeps it once it ends well. On the desktop the folder is the disk, and a
// durable write (DurableFile, Preferences) is kept when its call returns. In the browser
// the folder lives in the page's memory and is kept in IndexedDB only by a copy of the
// folder, which the page makes between frames and answers later. Changes may be counted
// from a worker thread (a downloaded song placed off the frame).
class CopyLedger {
public:
    // A point in the changes made so far.
    class Mark {
    public:
        // Every change made before the mark is kept.
        bool Kept() const { return mLedger->mKeptThrough >= mChange; }
        // A copy that should have kept them was refused (a full or refused storage), and
        // none has kept them since.
        bool Failed() const { return !Kept() && mLedger->mFailedThrough >= mChange; }
        bool Settled() const { return Kept() || Failed(); }

    private:
        friend class CopyLedger;
        Mark(const CopyLedger& ledger, std::uint32_t change) : mLedger(&ledger), mChange(change) {}
        const CopyLedger* mLedger;
        std::uint32_t mChange;
    };

    void Changed() { mChanges.fetch_add(1); }
    Mark Now() const { return Mark(*this, mChanges); }
    // A copy starting now: the changes it covers.
    std::uint32_t BeginCopy() const { return mChanges; }
    // How the copy that covered `covered` changes ended.
    void EndCopy(std::uint32_t covered, bool ok);
    // Copies refused so far.
    int Failures() const { return mFailures; }

private:
    std::atomic<std::uint32_t> mChanges = 0;
    std::atomic<std::uint32_t> mKeptThrough = 0;
    std::atomic<std::uint32_t> mFailedThrough = 0;
    std::atomic<int> mFailures = 0;
};

// The game's one ledger of the data folder. A place that tells the player a change is
// kept (a purchase, a downloaded song) waits for its mark to settle first; a refused copy
// shows the same notice as a full disk (StoreNotice).
class StorageSync {
public:
    // A durable write to the data folder was just made: on the desktop it is kept; in the
    // browser the page is asked to copy the folder after this frame.
    static void Changed();
    static CopyLedger::Mark Now() { return Ledger().Now(); }
    static int Failures() { return Ledger().Failures(); }
    static CopyLedger& Ledger();

private:
    // Desktop: the change is on the disk already; browser: asks the page for a copy.
    static void RequestCopy();
};

}  // namespace tw
