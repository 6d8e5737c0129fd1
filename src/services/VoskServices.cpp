/*
 * Loads the core configuration in a routine, sets the log level from it and then tells the
 * listener, on failure too.
 */
#include "services/VoskServices.h"

#include <exception>

#include "platform/Log.h"
#include "services/VoskConstants.h"

void VoskServices::Init() {
    try {
        StartRoutine(_LoadConfig());
    } catch (const std::exception& error) {
        tw::Log::Error(std::string("VoskServices Init ") + error.what());
        Setup();
        OnLoadConfigCompleted(_coreMobileInfo, false);
    }
}

tw::Routine VoskServices::_LoadConfig() {
    co_await tw::WaitForSeconds(1.0f);
    std::string text;
    co_await VoskConstants::AsyncGetDataFromUrl(_urlCoreConfig, _textAssetCoreConfig,
                                                [&text](const std::string& fetched) { text = fetched; });
    bool ok = false;
    if (!text.empty()) {
        // Text that is not a JSON object keeps the record as it was and `ok` false.
        if (auto info = VoskCoreMobileInfo::Parse(text)) {
            _coreMobileInfo = std::move(*info);
            ok = true;
        }
    }
    // Setup precedes the announcement, so the listener already logs at the new level.
    Setup();
    OnLoadConfigCompleted(_coreMobileInfo, ok);
}

void VoskServices::Setup() {
    tw::Log::SetLevel(_coreMobileInfo.IsEnableLog ? tw::LogLevel::Info : tw::LogLevel::Error);
}
