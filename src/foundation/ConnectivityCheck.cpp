/*
 * Judges from ping replies whether the internet can be reached. Awake() settles the address lists
 * before Start() launches BackgroundCheck(), a loop without end that idles while mCheckTime is 0
 * or less. CheckConnection() runs CheckAll() as a separate routine beside it, and both write
 * _isConnecting. _lastTimePingAllSuccess carries a success of CheckAll() into the background loop,
 * so one unanswered ping shortly afterwards does not turn the state to false.
 */
#include "foundation/ConnectivityCheck.h"

#include <algorithm>
#include <memory>

#include "foundation/DeviceActions.h"
#include "foundation/FindOrCreateComponent.h"
#include "platform/Device.h"
#include "platform/Ping.h"
#include "platform/Time.h"

namespace Toolkit {

namespace {
constexpr float kFirstTimeout = 1.0f;
constexpr float kTimeoutStep = 0.25f;
constexpr float kLongestTimeout = 3.0f;
constexpr float kRecentSuccessSeconds = 3.0f;
constexpr float kShortPeriod = 0.25f;
constexpr float kRetrySooner = 10.0f;

// The addresses of a comma-separated setting, or `fallback` when it is not set.
std::vector<std::string> AddressList(const std::string& key, std::vector<std::string> fallback) {
    const std::string text = DeviceActions::Setting(key);
    if (text.empty()) return fallback;
    std::vector<std::string> list;
    std::size_t start = 0;
    // With no comma left, find() gives npos, which min() cuts to the text's length; the last item
    // then runs to the end and start becomes size + 1, which ends the loop. "a, b,,c" yields a, b
    // and c: spaces are removed and empty items dropped.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, comma - start);
        std::erase(item, ' ');
        if (!item.empty()) list.push_back(std::move(item));
        start = comma + 1;
    }
    // A setting of only commas and spaces counts as not set.
    return list.empty() ? fallback : list;
}

// Wraps round: in a list of four, index 3 is followed by 0. The empty case avoids a modulo by
// zero.
int Next(int index, const std::vector<std::string>& list) {
    return list.empty() ? 0 : (index + 1) % static_cast<int>(list.size());
}

// A ping that is done but has a negative time counts as unanswered.
bool Answered(tw::Ping& ping) { return ping.isDone() && ping.time() >= 0; }
}  // namespace

ConnectivityCheck* ConnectivityCheck::Instance() {
    return FindOrCreateComponent<ConnectivityCheck>("ConnectivityCheck");
}

void ConnectivityCheck::Awake() {
    mGlobalDNSs = AddressList("internet_check_global", std::move(mGlobalDNSs));
    mLocalDNSs = AddressList("internet_check_local", std::move(mLocalDNSs));
}

void ConnectivityCheck::Start() { StartRoutine(BackgroundCheck()); }

bool ConnectivityCheck::Reachable() {
    return tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
}

// While the background check is off this is false, even after a successful CheckConnection().
// Reachability is read afresh, so a lost network shows before the next ping.
bool ConnectivityCheck::IsConnecting() const { return mCheckTime > 0 && _isConnecting && Reachable(); }

void ConnectivityCheck::SetFrequency(float checkTime, Callback firstResultCallback) {
    // A period of 0 becomes 0.025 s, so this method cannot switch the check off.
    mCheckTime = std::max(checkTime, kMinimumPeriod);
    if (firstResultCallback) _pingCallback = std::move(firstResultCallback);
}

void ConnectivityCheck::CheckConnection(Callback callback, float timeout) {
    if (callback) StartRoutine(CheckAll(std::move(callback), timeout));
}

void ConnectivityCheck::Report() {
    if (!_pingCallback) return;
    // Moved out and cleared before the call, so a callback that registers a new one through
    // SetFrequency() does not have it wiped afterwards.
    const Callback callback = std::move(_pingCallback);
    _pingCallback = nullptr;
    callback(_isConnecting);
}

tw::Routine ConnectivityCheck::BackgroundCheck() {
    while (true) {
        if (mCheckTime <= 0) {
            // Without this wait the loop would spin inside one frame and never give control back.
            co_await tw::NextFrame{};
            continue;
        }
        if (!Reachable()) {
            _isConnecting = false;
            Report();
            co_await tw::WaitForSecondsRealtime(mCheckTime);
            continue;
        }
        const bool global = _isGlobalCheck;
        const std::vector<std::string>& list = global ? mGlobalDNSs : mLocalDNSs;
        const int index = global ? _globalIndex : _localIndex;
        const std::string address = list.empty() ? std::string() : list[static_cast<std::size_t>(index)];
        tw::Ping ping(address, _timeout);
        const float deadline = tw::Time::time() + _timeout;
        while (!ping.isDone() && tw::Time::time() < deadline) co_await tw::NextFrame{};
        _isConnecting = Answered(ping);
        if (_isConnecting) {
            _timeout = kFirstTimeout;
        } else {
            // The list just used steps on by one address and the other list takes the next round:
            // global 0, local 0, global 1, local 1.
            if (global)
                _globalIndex = Next(_globalIndex, mGlobalDNSs);
            else
                _localIndex = Next(_localIndex, mLocalDNSs);
            _isGlobalCheck = !global;
            // The wait grows from 1 s to 1.25, 1.5 and so on, reaching its limit of 3 s after
            // eight failures in a row.
            _timeout = std::min(_timeout + kTimeoutStep, kLongestTimeout);
        }
        // A CheckAll() success less than 3 s old overrules this round's ping. Clearing the stamp
        // makes it count once, so the next round stands on its own reply.
        if (_lastTimePingAllSuccess > 0 && tw::Time::time() - _lastTimePingAllSuccess < kRecentSuccessSeconds) {
            _lastTimePingAllSuccess = -1;
            _isConnecting = true;
        }
        Report();
        // After a failure the next try comes in a tenth of the period, 0.8 s instead of 8 s.
        // Periods below 0.25 s are kept whole.
        const bool waitWhole = mCheckTime < kShortPeriod || _isConnecting;
        co_await tw::WaitForSecondsRealtime(waitWhole ? mCheckTime : mCheckTime / kRetrySooner);
    }
}

tw::Routine ConnectivityCheck::CheckAll(Callback callback, float timeout) {
    if (!Reachable()) {
        _lastTimePingAllSuccess = -1;
        _isConnecting = false;
        callback(false);
        co_return;
    }
    // The pings wait side by side, so `timeout` limits the whole check and not each address.
    // Leaving the routine destroys those still pending.
    std::vector<std::unique_ptr<tw::Ping>> pings;
    for (const auto* list : {&mLocalDNSs, &mGlobalDNSs})
        for (const std::string& address : *list) pings.push_back(std::make_unique<tw::Ping>(address, timeout));
    const float deadline = tw::Time::time() + timeout;
    // With a timeout of 0 or less the body never runs and the result is false.
    while (tw::Time::time() < deadline) {
        for (const auto& ping : pings) {
            if (!Answered(*ping)) continue;
            _lastTimePingAllSuccess = tw::Time::time();
            _isConnecting = true;
            callback(true);
            co_return;
        }
        co_await tw::NextFrame{};
    }
    // Withdraws an earlier success too, so the background loop cannot overrule its next ping with
    // it.
    _lastTimePingAllSuccess = -1;
    _isConnecting = false;
    callback(false);
}

}  // namespace Toolkit
