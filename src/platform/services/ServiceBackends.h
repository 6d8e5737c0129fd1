#pragma once
#include <memory>

namespace tw {

class AdNetwork;
class Analytics;
class CloudServices;
class CrashReports;
class GameServices;
class LocalNotifications;
class PushMessaging;
class SecondaryAdSdk;
class SocialNetwork;

// The back ends behind the SDK-shaped service interfaces. Each is made on first use
// as this build's own (house ads, analytics file and upload, the content server's game
// services with a content address and local ones without,
// desktop reminders, the local social network, the content server's cloud, push
// messages and crash reports written to the log);
// tests put scripted ones in their place.
class ServiceBackends {
public:
    static AdNetwork& Ads();
    static SecondaryAdSdk& SecondaryAds();
    static Analytics& AnalyticsService();
    static GameServices& Games();
    static CloudServices& Cloud();
    static PushMessaging& Messaging();
    static CrashReports& Crashes();
    static LocalNotifications& Notifications();
    static SocialNetwork& Social();

    // Each returns the back end it installed.
    template <class T>
    static T& InstallAds(std::unique_ptr<T> ads) {
        T& ref = *ads;
        Set(std::move(ads));
        return ref;
    }
    template <class T>
    static T& InstallAnalytics(std::unique_ptr<T> analytics) {
        T& ref = *analytics;
        Set(std::move(analytics));
        return ref;
    }
    template <class T>
    static T& InstallGames(std::unique_ptr<T> games) {
        T& ref = *games;
        Set(std::move(games));
        return ref;
    }
    // Any back end, put in the place of the interface it implements.
    template <class T>
    static T& Install(std::unique_ptr<T> backend) {
        T& ref = *backend;
        Set(std::move(backend));
        return ref;
    }
    // Drops every back end; the next use makes the built-in ones again.
    static void Reset();

private:
    static void Set(std::unique_ptr<AdNetwork> ads);
    static void Set(std::unique_ptr<Analytics> analytics);
    static void Set(std::unique_ptr<GameServices> games);
    static void Set(std::unique_ptr<CloudServices> cloud);
    static void Set(std::unique_ptr<LocalNotifications> notifications);
    static void Set(std::unique_ptr<SocialNetwork> social);
};

}  // namespace tw
