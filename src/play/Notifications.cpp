/*
 * Sets up reminders for a player who has left and withdraws them on return. Losing focus, pausing
 * and quitting lead to scheduling; regaining focus or resuming leads to Withdraw. The _isInit flag
 * links the two sides: a round is scheduled once, and not again until Withdraw clears it.
 */
#include "play/Notifications.h"

#include "foundation/LocalNotification.h"
#include "platform/Log.h"
#include "play/GameManager.h"

namespace {
// `time` moved by `days` local calendar days, at the same clock time (a change
// between summer and winter time in between does not shift it).
std::time_t AddLocalDays(std::time_t time, int days) {
    std::tm local{};
    localtime_r(&time, &local);
    // The day may run past the month's end; mktime carries it over, so January 31 plus 1 becomes
    // February 1.
    local.tm_mday += days;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// `time`'s local day at `hour`:00:00.
std::time_t LocalDayAt(std::time_t time, int hour) {
    std::tm local{};
    localtime_r(&time, &local);
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
}  // namespace

void Notifications::Start() { LocalNotification::Init(); }

void Notifications::Update() { LocalNotification::Poll(); }

void Notifications::OnApplicationFocus(bool focus) {
    if (focus)
        Withdraw();
    else
        CheckNotification();
}

void Notifications::OnApplicationPause(bool pause) {
    if (pause)
        CheckNotification();
    else
        Withdraw();
}

void Notifications::OnApplicationQuit() { CheckNotification(); }

void Notifications::Withdraw() {
    LocalNotification::Cancel();
    _isInit = false;
}

void Notifications::Debug(const std::string& line) const {
    if (isDebug) tw::Log::Error(line);
}

void Notifications::CreateNotification(const std::string& text, std::time_t date, int dayAdded) {
    const std::time_t due = AddLocalDays(date, dayAdded);
    const NotificationValue value{text, static_cast<std::int64_t>(due - _now), false};
    Debug("Notifications >>> CreateNotification: " + std::to_string(value.delaySeconds));
    _listNotification[++_id] = value;
}

void Notifications::CheckNotificationAt(std::time_t now) {
    // Returning before the flag is set lets a later call try again once a GameManager exists.
    if (_isInit || !GameManager::Instance()) return;
    _isInit = true;
    _id = 0;
    _listNotification.clear();
    // CreateNotification measures its delays from _now, so this must come before the calls below.
    _now = now;
    const std::time_t target = LocalDayAt(now, kReminderHour);
    // A target already reached moves every reminder on by a day. Leaving one hour after it gives
    // -3600 s, which the extra day turns into 82800 s (with no clock change) before the reminder's
    // own days are added.
    const int extra = target <= now ? 1 : 0;
    CreateNotification(TEXT_DAY_1, target, extra + DAY_1);
    CreateNotification(TEXT_DAY_7, target, extra + DAY_7);
    CreateNotification(TEXT_DAY_15, target, extra + DAY_15);
    CreateNotification(TEXT_DAY_30, target, extra + DAY_30);
    Debug("Notifications >>> count: " + std::to_string(_listNotification.size()));
    // The ids restart from 1 each round, so the four reminders carry 1 to 4 every time.
    for (const auto& [id, value] : _listNotification) {
        Debug("Notifications >>> delay: " + std::to_string(value.delaySeconds) + ", value: " + value.text);
        LocalNotification::PushLocal(id, TITLE_TEXT, value.text, value.delaySeconds, value.isRepeat);
    }
}
