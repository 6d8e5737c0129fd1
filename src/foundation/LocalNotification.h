#pragma once
#include <cstdint>
#include <string>

// Hands the game's reminders to the machine's local notification service.
class LocalNotification {
public:
    static void Init() {}
    // Shows `message` under `title` after `seconds`; the reminders never repeat, so
    // `isRepeat` is not passed on.
    static void PushLocal(int id, const std::string& title, const std::string& message, std::int64_t seconds,
                          bool isRepeat);
    // Withdraws every pending reminder of the game.
    static void Cancel();
    // Lets the service show what has fallen due.
    static void Poll();
};
