/*
 * Shows an alert whose first button opens the store page, once Start() has recorded the live
 * component and its store identifier; the two plugin calls only log.
 */
#include "services/AppiraterManager.h"

#include "foundation/OSHelper.h"
#include "platform/Log.h"
#include "platform/services/NativeAlert.h"

void AppiraterManager::Start() {
    _instance = this;
    AppId = OSHelper::Setting("appirater_app_id");
}

void AppiraterManager::Rate() {
    // Until Start() has run there is no instance, and the request is dropped without an alert.
    if (!_instance) return;
    tw::NativeAlert::Show(kTitle, kMessage, {{kRateNow, [] { OSHelper::OpenAppstore(); }}, {kLater, {}}});
}

double AppiraterManager::getElapsedTime() {
    tw::Log::Warning("Wrong platform");
    return 0;
}

void AppiraterManager::showAlertDialog(const std::vector<std::string>& strings, std::function<void(int)> /*handler*/) {
    if (strings.size() < 3) {
        tw::Log::Error("AlertView requires at least 3 strings");
        return;
    }
    tw::Log::Warning("AlertView not supported on this platform");
}
