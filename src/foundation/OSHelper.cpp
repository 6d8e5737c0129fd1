/*
 * Opens pages whose links stand in a JSON settings file, and shares a screenshot through the
 * system's URL handler. Setting() opens and parses the file on each call, so an edit counts from
 * the next call on.
 */
#include "foundation/OSHelper.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/render/ScreenCapture.h"

namespace {
constexpr int kScreenshotScale = 2;  // twice the screen resolution
constexpr int kFramesBeforeSharing = 5;
constexpr float kSecondsBeforeSharing = 2.0f;
}  // namespace

std::string OSHelper::Setting(const std::string& key) {
    std::ifstream in(tw::Device::PersistentDataPath() / SettingsFileName);
    if (!in) return {};
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the warning below.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object()) {
        tw::Log::Warning(std::string("[OSHelper] Setting(): ") + SettingsFileName + " is not a JSON object");
        return {};
    }
    const auto value = settings.find(key);
    // A value of another kind, such as a number, is treated like a missing key.
    return value != settings.end() && value->is_string() ? value->get<std::string>() : std::string();
}

void OSHelper::_OpenSetting(const std::string& key, const char* operation) {
    const std::string url = Setting(key);
    if (url.empty()) {
        tw::Log::Info(std::string("[OSHelper] ") + operation + "(): no \"" + key + "\" in " + SettingsFileName);
        return;
    }
    tw::Device::OpenURL(url);
}

void OSHelper::OpenAppstore() { _OpenSetting("store_url", "OpenAppstore"); }

void OSHelper::OpenDeveloperApp() { _OpenSetting("developer_url", "OpenDeveloperApp"); }

tw::Routine OSHelper::ShareScreenshot(std::function<void()> callbackFinish) {
    const auto folder = tw::Device::PersistentDataPath();
    tw::ScreenCapture::CaptureScreenshot(folder, {}, kScreenshotScale);
    // Gives the capture time to reach the disk before its path is opened; the seconds start only
    // after the frames.
    for (int i = 0; i < kFramesBeforeSharing; ++i) co_await tw::NextFrame{};
    co_await tw::WaitForSeconds(kSecondsBeforeSharing);
    tw::Device::OpenURL("file://" + (folder / ScreenshotFileName).string());
    if (callbackFinish) callbackFinish();
}
