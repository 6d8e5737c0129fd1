#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Toolkit {

// Tells whether the internet can be reached by pinging name servers: a background
// check every `mCheckTime` seconds (off while it is 0, as it is in the shipped
// scenes) that stays on an address while it answers and moves on, switching between
// the global and the local list, after each failure; and a one-shot check of every
// address at once. The lists are the settings "internet_check_global" and
// "internet_check_local" (addresses separated by commas), else the defaults here.
class ConnectivityCheck : public tw::Component {
public:
    enum class EFrequency { Never = 0, Always = 1, Regularly = 4, Normally = 8, Occasionally = 12, Rarely = 20 };
    using Callback = std::function<void(bool)>;
    static constexpr float kMinimumPeriod = 0.025f;

    static ConnectivityCheck* Instance();

    std::vector<std::string> mGlobalDNSs = {"8.8.8.8", "8.8.4.4", "1.1.1.1", "1.0.0.1"};
    std::vector<std::string> mLocalDNSs = {"9.9.9.9", "208.67.222.222", "208.67.220.220"};
    float mCheckTime = 0;

    float CheckingTime() const { return mCheckTime; }
    bool IsConnecting() const;
    // The background period becomes at least kMinimumPeriod; a callback given hears
    // the next background result once.
    void SetFrequency(float checkTime, Callback firstResultCallback = {});
    // Pings every address (local list first) and calls `callback` once: true at the
    // first answer, false when `timeout` seconds of game time pass without one.
    void CheckConnection(Callback callback, float timeout = 5.0f);

    // The next addresses and list of the background check, and its wait for a reply.
    int GlobalIndex() const { return _globalIndex; }
    int LocalIndex() const { return _localIndex; }
    bool IsGlobalCheck() const { return _isGlobalCheck; }
    float PingTimeout() const { return _timeout; }

protected:
    void Awake() override;
    void Start() override;

private:
    tw::Routine BackgroundCheck();
    tw::Routine CheckAll(Callback callback, float timeout);
    void Report();
    static bool Reachable();

    int _globalIndex = 0;
    int _localIndex = 0;
    bool _isGlobalCheck = true;
    bool _isConnecting = false;
    float _lastTimePingAllSuccess = -1;
    float _timeout = 1;
    Callback _pingCallback;
};

}  // namespace Toolkit
