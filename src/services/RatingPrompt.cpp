/*
 * Offers the rating question as a native alert and answers the rating plugin's calls with a
 * warning in the log.
 */
#include "services/RatingPrompt.h"

#include "foundation/DeviceActions.h"
#include "platform/Log.h"
#include "platform/services/NativeAlert.h"

void RatingPrompt::Start() { appId = DeviceActions::Setting("appirater_app_id"); }

void RatingPrompt::Rate() {
    // Rate is static, so it first asks for the singleton; without an instance no alert appears.
    if (!Instance()) return;
    tw::NativeAlert::Show(kTitle, kMessage, {{kRateNow, [] { DeviceActions::OpenAppstore(); }}, {kLater, {}}});
}

double RatingPrompt::GetElapsedTime() {
    tw::Log::Warning("Wrong platform");
    return 0;
}

void RatingPrompt::ShowAlertDialog(const std::vector<std::string>& strings, std::function<void(int)> /*handler*/) {
    // The count is tested first: two strings log an error, three log the platform warning. The
    // handler is called in neither case.
    if (strings.size() < 3) {
        tw::Log::Error("AlertView requires at least 3 strings");
        return;
    }
    tw::Log::Warning("AlertView not supported on this platform");
}
