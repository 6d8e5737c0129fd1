/*
 * Opens pages whose links come from the settings, and shares a screenshot through the system's URL
 * handler. Both store actions go through OpenSetting(), where a missing link is logged under the
 * caller's name and nothing is opened.
 */
#include "foundation/DeviceActions.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/ServiceSettings.h"

namespace {
constexpr int kScreenshotScale = 2;  // twice the screen resolution
constexpr int kFramesBeforeSharing = 5;
constexpr float kSecondsBeforeSharing = 2.0f;
}  // namespace

std::string DeviceActions::Setting(const std::string& key) { return tw::ServiceSettings::ReadNow(key); }

void DeviceActions::OpenSetting(const std::string& key, const char* operation) {
    const std::string url = Setting(key);
    if (url.empty()) {
        tw::Log::Info(std::string("[DeviceActions] ") + operation + "(): no \"" + key + "\" in " + SettingsFileName);
        return;
    }
    tw::Device::OpenURL(url);
}

void DeviceActions::OpenAppstore() { OpenSetting(kStoreUrl, "OpenAppstore"); }

void DeviceActions::OpenDeveloperApp() { OpenSetting(kDeveloperUrl, "OpenDeveloperApp"); }

tw::Routine DeviceActions::ShareScreenshot(std::function<void()> callbackFinish) {
    const auto folder = tw::Device::PersistentDataPath();
    tw::ScreenCapture::CaptureScreenshot(folder, {}, kScreenshotScale);
    // Opening the file too early could come before the picture is on disk. The two waits add up:
    // at 60 frames a second, about 0.08 s and then 2 s.
    for (int i = 0; i < kFramesBeforeSharing; ++i) co_await tw::NextFrame{};
    co_await tw::WaitForSeconds(kSecondsBeforeSharing);
    tw::Device::OpenURL("file://" + (folder / ScreenshotFileName).string());
    if (callbackFinish) callbackFinish();
}
