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
        OnLoadConfigCompleted()(_coreMobileInfo, false);
    }
}

tw::Routine ServiceBootstrap::LoadConfig() {
    co_await tw::WaitForSeconds(1.0f);
    std::string text;
    co_await ServiceHelpers::AsyncGetDataFromUrl(_urlCoreConfig, _textAssetCoreConfig,
                                                 [&text](const std::string& fetched) { text = fetched; });
    bool ok = false;
    if (!text.empty()) {
        if (auto info = CoreConfig::Parse(text)) {
            _coreMobileInfo = std::move(*info);
            ok = true;
        }
    }
    Setup();
    OnLoadConfigCompleted()(_coreMobileInfo, ok);
}

void ServiceBootstrap::Setup() {
    tw::Log::SetLevel(_coreMobileInfo.IsEnableLog ? tw::LogLevel::Info : tw::LogLevel::Error);
}
