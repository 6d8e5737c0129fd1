#pragma once
#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/Routine.h"
#include "services/CoreConfig.h"

// A start-up layer a game may use to load its core configuration (a JSON text at an
// address, with a built-in text as fallback) and tell the other services about it.
// The shipped game never starts it: Start does nothing and nothing calls Init.
class ServiceBootstrap : public Singleton<ServiceBootstrap> {
public:
    std::string urlCoreConfig;
    std::string textAssetCoreConfig;  // the built-in text
    bool isRunInBackground = true;
    CoreConfig coreMobileInfo;

    // Raised once a load has ended, with the record and whether a text was read (in the
    // game session; it does nothing until set).
    static std::function<void(const CoreConfig&, bool)>& OnLoadConfigCompleted() {
        return GameSession::Current().Part<Announcement>().onLoadConfigCompleted;
    }

    bool IsRunInBackground() const { return isRunInBackground; }
    // Starts the load: after one second the text is fetched (the built-in one when the
    // fetch gives nothing), read as the record, applied (Setup) and announced.
    void Init();
    // Logging follows the record: everything from information up when on, errors only when off.
    void Setup();

private:
    struct Announcement {
        std::function<void(const CoreConfig&, bool)> onLoadConfigCompleted = [](const CoreConfig&, bool) {};
    };
    tw::Routine LoadConfig();
};
