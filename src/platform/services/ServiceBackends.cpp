/*
 * Keeps one slot per service interface: an accessor returns the back end already in its slot, or
 * first fills the slot with a built-in one. The header's Install functions go through the Set
 * overloads, which put another object in a slot, and Reset empties them all. The slots sit in one
 * static object, so a choice holds for the whole program. Replacing or resetting destroys the old
 * back end, so a reference from an accessor must not be kept across either.
 */
#include "platform/services/ServiceBackends.h"

#include "platform/Device.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/HttpCloud.h"
#include "platform/services/LocalFolderCloud.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/LogCrashReports.h"
#include "platform/services/LogPushMessaging.h"
#include "platform/services/SecondaryAdSdk.h"
#include "platform/services/SessionTimerNotifications.h"

namespace tw {

namespace {
struct Backends {
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<SecondaryAdSdk> secondaryAds;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<GameServices> games;
    std::unique_ptr<CloudServices> cloud;
    std::unique_ptr<PushMessaging> messaging;
    std::unique_ptr<CrashReports> crashes;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<SocialNetwork> social;
};
Backends& B() {
    // Built on the first call, so the slots exist even when a static initialiser elsewhere asks
    // for a service.
    static Backends backends;
    return backends;
}

// TBuiltIn comes first so that callers name it alone; TInterface is deduced from the slot.
template <class TBuiltIn, class TInterface>
TInterface& Use(std::unique_ptr<TInterface>& slot) {
    if (!slot) slot = std::make_unique<TBuiltIn>();
    return *slot;
}
}  // namespace

AdNetwork& ServiceBackends::Ads() { return Use<HouseAdNetwork>(B().ads); }
SecondaryAdSdk& ServiceBackends::SecondaryAds() { return Use<SecondaryAdSdk>(B().secondaryAds); }
Analytics& ServiceBackends::AnalyticsService() { return Use<FileAnalytics>(B().analytics); }
GameServices& ServiceBackends::Games() { return Use<LocalGameServices>(B().games); }
// A content address is asked over the network; without one the local content folder
// answers, when the game has one.
CloudServices& ServiceBackends::Cloud() {
    // Checked only while the slot is empty: an address or folder set after the first use changes
    // nothing until the slot is emptied. With neither set, the line below makes an HttpCloud.
    if (!B().cloud && Device::ContentUrl().empty() && !Device::ContentFolder().empty())
        B().cloud = std::make_unique<LocalFolderCloud>(Device::ContentFolder());
    return Use<HttpCloud>(B().cloud);
}
PushMessaging& ServiceBackends::Messaging() { return Use<LogPushMessaging>(B().messaging); }
CrashReports& ServiceBackends::Crashes() { return Use<LogCrashReports>(B().crashes); }
SocialNetwork& ServiceBackends::Social() { return Use<LocalSocialNetwork>(B().social); }
// The session's timers reach a player who closed the game; without a session manager the
// reminders wait in the data folder and show while the game runs.
LocalNotifications& ServiceBackends::Notifications() {
    // Connect runs programs to probe the session, so keeping its result limits that to the first
    // use. A null result leaves the slot empty for the fallback below.
    if (!B().notifications) B().notifications = SessionTimerNotifications::Connect(&Device::RunAndWait);
    if (!B().notifications)
        B().notifications =
            std::make_unique<DesktopNotifications>(Device::PersistentDataPath() / DesktopNotifications::kFileName);
    return *B().notifications;
}

// In each of these overloads a null pointer empties the slot, and the next accessor call makes the
// built-in one again.
void ServiceBackends::Set(std::unique_ptr<AdNetwork> ads) { B().ads = std::move(ads); }
void ServiceBackends::Set(std::unique_ptr<Analytics> analytics) { B().analytics = std::move(analytics); }
void ServiceBackends::Set(std::unique_ptr<GameServices> games) { B().games = std::move(games); }
void ServiceBackends::Set(std::unique_ptr<CloudServices> cloud) { B().cloud = std::move(cloud); }
void ServiceBackends::Set(std::unique_ptr<SocialNetwork> social) { B().social = std::move(social); }
void ServiceBackends::Set(std::unique_ptr<LocalNotifications> notifications) {
    B().notifications = std::move(notifications);
}

void ServiceBackends::Reset() { B() = Backends{}; }

}  // namespace tw
