/*
 * Holds reminders in memory and mirrors them to a JSON file, which is read once at construction
 * and rewritten whole after a change. Schedule stores an absolute due time, so a reminder keeps
 * its moment across restarts. Poll, called repeatedly, leads to DeliverDue, which shows what has
 * fallen due and removes only what the show function accepted.
 */
#include "platform/services/DesktopNotifications.h"

#include <optional>
#include <type_traits>

#include "platform/BoundedJson.h"
#include "platform/DataFolderFile.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/services/DesktopNotifier.h"

namespace tw {

namespace {
constexpr auto kPollEvery = std::chrono::seconds(1);

// Reads `item[key]` into `field` when it is there with the field's kind; false when it
// is there with another kind. A member left out keeps the field's default.
template <class T>
bool ReadMember(const nlohmann::json& item, const char* key, T& field) {
    // find needs an object here; ReadReminder makes sure of it by testing contains("id") first,
    // which is false for any other kind of JSON value.
    const auto found = item.find(key);
    if (found == item.end()) return true;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) return false;
        field = found->template get<std::string>();
    } else {
        const std::optional<T> number = JsonWholeNumber<T>(*found);
        if (!number) return false;
        field = *number;
    }
    return true;
}

// One item of the file, or nothing when it has no id or a member of another kind.
std::optional<DesktopNotifications::Reminder> ReadReminder(const nlohmann::json& item) {
    DesktopNotifications::Reminder reminder;
    // Only the id is required. A reminder without "due" keeps 0, the epoch, and so is due at the
    // next delivery.
    if (!item.contains("id") || !ReadMember(item, "id", reminder.id) || !ReadMember(item, "title", reminder.title) ||
        !ReadMember(item, "message", reminder.message) || !ReadMember(item, "due", reminder.due))
        return std::nullopt;
    return reminder;
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file, Show show, Clock clock)
    : mFile(std::move(file)),
      mShow(show ? std::move(show) : Show(&DesktopNotifier::Show)),
      mClock(clock ? std::move(clock) : Clock([] { return std::time(nullptr); })) {
    LoadAndKeep();
}

void DesktopNotifications::LoadAndKeep() {
    const DataFolderFile::Contents text = DataFolderFile::Read(mFile);
    if (text.state == DataFolderFile::Contents::State::Refused)
        Log::Warning("[DesktopNotifications] cannot read " + mFile.string() + ": " + text.error + "; starting afresh");
    if (!text.Ok()) return;
    const nlohmann::json list = ParseBoundedJson(text.bytes);
    if (!list.is_array()) {
        Log::Warning("[DesktopNotifications] " + mFile.string() + " is not a reminder list; starting afresh");
        return;
    }
    // One bad item costs only itself; the others are still loaded. The file is not rewritten here,
    // so a dropped item stays in it until the next Save.
    for (const nlohmann::json& item : list)
        if (auto reminder = ReadReminder(item))
            mReminders.push_back(std::move(*reminder));
        else
            Log::Warning("[DesktopNotifications] " + mFile.string() + ": dropping a reminder that does not read");
}

void DesktopNotifications::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Reminder& r : mReminders)
        list.push_back({{"id", r.id}, {"title", r.title}, {"message", r.message}, {"due", r.due}});
    // The replace handler turns invalid UTF-8 in a title or message into a replacement character,
    // where the default handler would throw.
    if (!DurableFile::Replace(mFile, list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
        Log::Error("[DesktopNotifications] cannot write " + mFile.string());
}

void DesktopNotifications::Schedule(int id, const std::string& title, const std::string& message,
                                    std::int64_t seconds) {
    // An id names at most one reminder after this: scheduling it again replaces the earlier one.
    // Forgetting it in mReported lets the new reminder be logged once if it cannot be shown
    // either.
    std::erase_if(mReminders, [id](const Reminder& r) { return r.id == id; });
    mReported.erase(id);
    // A reminder already due is shown at once rather than lost.
    mReminders.push_back(
        {id, title, message, static_cast<std::int64_t>(mClock()) + std::max<std::int64_t>(seconds, 0)});
    Save();
    // A delay of 0 or less was stored as due now, so it is delivered here without waiting for the
    // next Poll. Saving came first, so the reminder is already on file if no service takes it.
    if (seconds <= 0) DeliverDue();
}

void DesktopNotifications::CancelAll() {
    // Due reminders get their chance before the list is cleared; one that no service takes now is
    // withdrawn with the rest.
    DeliverDue();
    if (mReminders.empty()) return;
    mReminders.clear();
    mReported.clear();
    Save();
}

void DesktopNotifications::Poll() {
    // The steady clock paces the checks, so setting the system time neither stalls nor hurries
    // them; whether a reminder is due is still judged by mClock.
    const auto now = std::chrono::steady_clock::now();
    if (now < mNextPoll) return;
    mNextPoll = now + kPollEvery;
    DeliverDue();
}

void DesktopNotifications::DeliverDue() {
    const std::int64_t now = mClock();
    bool changed = false;
    for (auto it = mReminders.begin(); it != mReminders.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        // erase returns the next element, so the loop advances by that on success and by ++it
        // otherwise.
        if (mShow(it->title, it->message)) {
            mReported.erase(it->id);
            it = mReminders.erase(it);
            changed = true;
            continue;
        }
        // insert reports true only for an id not yet in the set, which keeps a reminder retried
        // every second from filling the log.
        if (mReported.insert(it->id).second)
            Log::Info("[DesktopNotifications] reminder " + std::to_string(it->id) +
                      " is due but no notification service took it; kept: " + it->message);
        ++it;
    }
    if (changed) Save();
}

}  // namespace tw
