#pragma once
#include <functional>
#include <string>

#include "foundation/GameSession.h"
#include "platform/Routine.h"
#include "platform/services/ServiceSettings.h"

// Reaches into the device: the store pages, sharing a screenshot, and the
// connectivity flag of the analytics layer.
//
// The store links are settings, read from "settings.json" in the writable data
// folder ("store_url": this game's page, "developer_url": the maker's page). With no
// link set, nothing is opened.
class DeviceActions {
public:
    // The analytics layer's last reachability reading in the game session.
    static bool& IsInternetAvailable() { return GameSession::Current().Part<Reachability>().available; }

    static constexpr const char* SettingsFileName = tw::ServiceSettings::kFileName;
    static constexpr const char* ScreenshotFileName = "screenshot.png";
    static constexpr const char* kStoreUrl = "store_url";
    static constexpr const char* kDeveloperUrl = "developer_url";

    static void OpenAppstore();
    static void OpenDeveloperApp();
    // Captures the screen at twice its resolution into the data folder, waits five
    // frames and 2 s, then hands the picture to the desktop's handler; then calls
    // `callbackFinish` (if any). Run it on the caller's component.
    static tw::Routine ShareScreenshot(std::function<void()> callbackFinish);

    // A text value of the settings file as it is now; empty when the file or the value
    // is missing.
    static std::string Setting(const std::string& key);

private:
    static void OpenSetting(const std::string& key, const char* operation);
    struct Reachability {
        bool available = true;
    };
};
