#pragma once
#include <ctime>
#include <map>
#include <string>

#include "foundation/NotificationValue.h"
#include "foundation/Singleton.h"

// The reminders of a player who is away: four notifications, one, seven, fifteen and
// thirty days later at 20:00 local time, scheduled when the game goes to the
// background (minimised, focus lost, quit) and withdrawn when it comes back.
class Notifications : public Singleton<Notifications> {
public:
    Notifications() { isPersistence = true; }

    static constexpr char TITLE_TEXT[] = "Tumblewick";
    static constexpr char TEXT_DAY_1[] =
        "Play 1 more song to free unlock new Pet. Would you like to play some music now?";
    static constexpr char TEXT_DAY_7[] =
        "New songs just release, it's very cool. Would you like to comeback to play some with new music?";
    static constexpr char TEXT_DAY_15[] =
        "Do you know that playing music game everyday will relax your brain? Let's play some music!";
    static constexpr char TEXT_DAY_30[] =
        "You're master of music. We have a very special gift for you. Let's comeback to receive it!";
    static constexpr int DAY_1 = 1;
    static constexpr int DAY_7 = 7;
    static constexpr int DAY_15 = 15;
    static constexpr int DAY_30 = 30;
    static constexpr int kReminderHour = 20;

    // When set, each step logs a line at error level.
    bool isDebug = false;

    // Adds a reminder due `dayAdded` days after `date` (local calendar days).
    void CreateNotification(const std::string& text, std::time_t date, int dayAdded);
    // Schedules the four reminders unless they already are or the game's manager is
    // not there yet.
    void CheckNotification() { CheckNotificationAt(std::time(nullptr)); }
    // The same, as at the moment `now`.
    void CheckNotificationAt(std::time_t now);

    const std::map<int, NotificationValue>& List() const { return _listNotification; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    void Withdraw();
    void Debug(const std::string& line) const;

    std::map<int, NotificationValue> _listNotification;
    int _id = 0;
    bool _isInit = false;
    std::time_t _now = 0;
};
