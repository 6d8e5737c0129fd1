/*
 * Fetches the core configuration in a routine, applies its logging switch and announces the
 * outcome. The text travels from ServiceHelpers::AsyncGetDataFromUrl through CoreConfig::Parse
 * into coreMobileInfo. Setup runs before the announcement, so listeners already work under the new
 * log level.
 */
#include "services/ServiceBootstrap.h"

#include <exception>

#include "platform/Log.h"
#include "services/ServiceHelpers.h"

void ServiceBootstrap::Init() {
    try {
        StartRoutine(LoadConfig());
    } catch (const std::exception& error) {
        tw::Log::Error(std::string("VoskServices Init ") + error.what());
        Setup();
        OnLoadConfigCompleted()(coreMobileInfo, false);
    }
}

tw::Routine ServiceBootstrap::LoadConfig() {
    co_await tw::WaitForSeconds(1.0f);
    std::string text;
    co_await ServiceHelpers::AsyncGetDataFromUrl(urlCoreConfig, textAssetCoreConfig,
                                                 [&text](const std::string& fetched) { text = fetched; });
    bool ok = false;
    // An empty or unreadable text leaves coreMobileInfo as it was and ok false. The built-in text
    // counts as success too, so ok does not tell where the text came from.
    if (!text.empty()) {
        if (auto info = CoreConfig::Parse(text)) {
            coreMobileInfo = std::move(*info);
            ok = true;
        }
    }
    Setup();
    OnLoadConfigCompleted()(coreMobileInfo, ok);
}

void ServiceBootstrap::Setup() {
    tw::Log::SetLevel(coreMobileInfo.isEnableLog ? tw::LogLevel::Info : tw::LogLevel::Error);
}
