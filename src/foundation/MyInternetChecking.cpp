/*
 * Judges connectivity from ping replies, along two paths that share mIsConnecting.
 * _BackgroundCheck is an endless routine begun in Start, which pings one address per round and
 * adapts the address, the list and the timeout to the outcome. _CheckAll serves a single
 * CheckConnection call by pinging all addresses in parallel. A success there is also stamped in
 * mLastTimePingAllSuccess, which lets the background loop overrule a failed ping of its own.
 */
#include "foundation/MyInternetChecking.h"

#include <algorithm>
#include <memory>

#include "foundation/FindOrCreateComponent.h"
#include "foundation/OSHelper.h"
#include "platform/Device.h"
#include "platform/Ping.h"
#include "platform/Time.h"

namespace MyClasses {

namespace {
constexpr float kFirstTimeout = 1.0f;
constexpr float kTimeoutStep = 0.25f;
constexpr float kLongestTimeout = 3.0f;
constexpr float kRecentSuccessSeconds = 3.0f;
constexpr float kShortPeriod = 0.25f;
constexpr float kRetrySooner = 10.0f;

// The addresses of a comma-separated setting, or `fallback` when it is not set.
std::vector<std::string> AddressList(const std::string& key, std::vector<std::string> fallback) {
    const std::string text = OSHelper::Setting(key);
    if (text.empty()) return fallback;
    std::vector<std::string> list;
    std::size_t start = 0;
    // A missing comma counts as one at the end, which also ends the loop: "a, b" gives "a" with
    // start 2, then "b" with start 5, past the size of 4.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, comma - start);
        std::erase(item, ' ');
        if (!item.empty()) list.push_back(std::move(item));
        start = comma + 1;
    }
    // A setting of only commas and spaces yields no item and falls back as well.
    return list.empty() ? fallback : list;
}

int Next(int index, const std::vector<std::string>& list) {
    return list.empty() ? 0 : (index + 1) % static_cast<int>(list.size());
}

bool Answered(tw::Ping& ping) { return ping.isDone() && ping.time() >= 0; }
}  // namespace

MyInternetChecking* MyInternetChecking::Instance() {
    return FindOrCreateComponent(mInstance, mSingletonLock, "MyInternetChecking");
}

void MyInternetChecking::Awake() {
    mGlobalDNSs = AddressList("internet_check_global", std::move(mGlobalDNSs));
    mLocalDNSs = AddressList("internet_check_local", std::move(mLocalDNSs));
}

void MyInternetChecking::Start() { StartRoutine(_BackgroundCheck()); }

bool MyInternetChecking::_Reachable() {
    return tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
}

// While the period is 0 this is false even after a successful one-shot check. Reachability is read
// afresh, so a lost network shows before the next ping.
bool MyInternetChecking::IsConnecting() const { return mCheckTime > 0 && mIsConnecting && _Reachable(); }

void MyInternetChecking::SetFrequency(float checkTime, Callback firstResultCallback) {
    // A period of 0 becomes 0.025, so this call cannot switch the background check off.
    mCheckTime = std::max(checkTime, kMinimumPeriod);
    if (firstResultCallback) mPingCallback = std::move(firstResultCallback);
}

void MyInternetChecking::CheckConnection(Callback callback, float timeout) {
    if (callback) StartRoutine(_CheckAll(std::move(callback), timeout));
}

void MyInternetChecking::_Report() {
    if (!mPingCallback) return;
    // The stored callback is cleared before the call, so one that registers a new callback through
    // SetFrequency does not have it wiped.
    const Callback callback = std::move(mPingCallback);
    mPingCallback = nullptr;
    callback(mIsConnecting);
}

tw::Routine MyInternetChecking::_BackgroundCheck() {
    while (true) {
        if (mCheckTime <= 0) {
            co_await tw::NextFrame{};
            continue;
        }
        if (!_Reachable()) {
            mIsConnecting = false;
            _Report();
            co_await tw::WaitForSecondsRealtime(mCheckTime);
            continue;
        }
        const bool global = mIsGlobalCheck;
        const std::vector<std::string>& list = global ? mGlobalDNSs : mLocalDNSs;
        const int index = global ? mGlobalIndex : mLocalIndex;
        const std::string address = list.empty() ? std::string() : list[static_cast<std::size_t>(index)];
        tw::Ping ping(address, mTimeout);
        const float deadline = tw::Time::time() + mTimeout;
        while (!ping.isDone() && tw::Time::time() < deadline) co_await tw::NextFrame{};
        mIsConnecting = Answered(ping);
        if (mIsConnecting) {
            mTimeout = kFirstTimeout;
        } else {
            // From the start, repeated failures try global 0, local 0, global 1, local 1, while
            // the timeout grows 1, 1.25, 1.5 and so on up to 3 seconds.
            if (global)
                mGlobalIndex = Next(mGlobalIndex, mGlobalDNSs);
            else
                mLocalIndex = Next(mLocalIndex, mLocalDNSs);
            mIsGlobalCheck = !global;
            mTimeout = std::min(mTimeout + kTimeoutStep, kLongestTimeout);
        }
        // A one-shot success under 3 seconds old outweighs this round's result once; the stamp is
        // then cleared.
        if (mLastTimePingAllSuccess > 0 && tw::Time::time() - mLastTimePingAllSuccess < kRecentSuccessSeconds) {
            mLastTimePingAllSuccess = -1;
            mIsConnecting = true;
        }
        _Report();
        // After a failure a period of 8 seconds shrinks to 0.8; periods under 0.25 are kept whole.
        const bool waitWhole = mCheckTime < kShortPeriod || mIsConnecting;
        co_await tw::WaitForSecondsRealtime(waitWhole ? mCheckTime : mCheckTime / kRetrySooner);
    }
}

tw::Routine MyInternetChecking::_CheckAll(Callback callback, float timeout) {
    if (!_Reachable()) {
        mLastTimePingAllSuccess = -1;
        mIsConnecting = false;
        callback(false);
        co_return;
    }
    std::vector<std::unique_ptr<tw::Ping>> pings;
    for (const auto* list : {&mLocalDNSs, &mGlobalDNSs})
        for (const std::string& address : *list) pings.push_back(std::make_unique<tw::Ping>(address, timeout));
    const float deadline = tw::Time::time() + timeout;
    // The answers are polled once a frame and the first one ends the routine; with empty lists it
    // waits out the timeout and reports false.
    while (tw::Time::time() < deadline) {
        for (const auto& ping : pings) {
            if (!Answered(*ping)) continue;
            mLastTimePingAllSuccess = tw::Time::time();
            mIsConnecting = true;
            callback(true);
            co_return;
        }
        co_await tw::NextFrame{};
    }
    mLastTimePingAllSuccess = -1;
    mIsConnecting = false;
    callback(false);
}

}  // namespace MyClasses
