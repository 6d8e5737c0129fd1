#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

// A ready utility for asking the player to rate the game: an alert that sends the
// player to the store page, and the bridge to a rating plugin that only the phone
// build has (on the desktop its calls answer as a missing plugin does).
class RatingPrompt : public Singleton<RatingPrompt> {
public:
    RatingPrompt() { mReceivesFrameCalls = false; }

    static constexpr char kTitle[] = "Support Us";
    static constexpr char kMessage[] = "If you like our game please rate it 5 stars on Google Play!!";
    static constexpr char kRateNow[] = "Rate Now";
    static constexpr char kLater[] = "Later";

    int daysUntilPrompt = 1;
    int usesUntilPrompt = 10;
    int significantEventsUntilPrompt = -1;
    int timeBeforeReminding = 2;
    bool isDebug = true;
    // The store identifier of the app: the setting "appirater_app_id".
    std::string appId;

    // The rating alert: "Rate Now" opens the store page, "Later" only closes it.
    static void Rate();
    void InitPlugin() {}
    // Seconds since the plugin started counting; 0 here (with a warning).
    double GetElapsedTime();
    // The plugin's own alert with the texts given (at least 3); `handler` would get the
    // tapped button's index. Not available here: logged and nothing shown.
    void ShowAlertDialog(const std::vector<std::string>& strings, std::function<void(int)> handler);

protected:
    void Start() override;
};
