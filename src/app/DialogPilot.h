#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace tw {
class Button;
class Transform;
}  // namespace tw
class Popups;

// Answers the dialogs of the play scene as a player would: it takes the top dialog
// of the popup stack, picks the button to press by its object's name and taps the
// button's centre through the same pointer input a finger makes, once the dialog
// takes taps (never while the tap lock is up, never while an ad covers the screen).
//
// Answers: the revive offer is accepted when a rewarded video is ready and no revive
// was asked for yet in this level, otherwise declined (the decline shows after a
// second); the pause dialog resumes; a song's result goes home, and so does every
// third Arcade result, the others try again; the mid-game offer is let go; the
// rating request is closed.
class DialogPilot {
public:
    // Revives asked for per level; past it the offer is declined, so a run does not
    // become an endless chain of revives.
    static constexpr int kRevivesPerLevel = 1;
    // A player's pause between one tap and the next.
    static constexpr float kSecondsBetweenTaps = 0.5f;
    // Every this many Arcade result dialogs, the bot goes home instead of trying again.
    static constexpr int kResultsPerHomeVisit = 3;

    // A dialog is open or an ad is on the screen: the tower is not for the finger now.
    static bool HasScreen();
    // Feeds this frame's pointer for the top dialog; call before each engine step.
    void Drive(float dt);

    // The tap's first half: the finger goes down on the button's centre when nothing
    // covers it (false otherwise); the next Ready or Lift lifts it.
    bool Tap(tw::Button& button);
    // Lifts the finger of the last tap; false when none is down.
    bool Lift();
    // Call once a frame before tapping: lifts a finger still down, waits out ads, the
    // tap lock and a player's pause between taps; true when a tap may be made now.
    bool Ready(float dt);

    // Taps made, by button name.
    const std::map<std::string, int>& Taps() const { return _taps; }

private:
    static bool AdOnScreen();
    // The button to press on `dialog` now, or null while there is none to press.
    tw::Button* Choose(Popups& dialog);
    // Whether a tap at the button's centre reaches the button (nothing covers it).
    static bool Reachable(tw::Button& button, tw::Vector2 at);
    // Which level of the run is being played (levels begun so far).
    static int LevelKey();
    // Result dialogs met so far, counting `dialog` once per level.
    int ResultSeen(const Popups& dialog);

    tw::Ref<tw::Button> _pressed;
    tw::Vector2 _at{0, 0};
    float _sinceTap = kSecondsBetweenTaps;
    int _levelAsked = -1;   // the level a revive was last asked for in
    int _revivesAsked = 0;  // revives asked for in that level
    std::map<std::string, int> _taps;
    const Popups* _lastResult = nullptr;
    int _lastResultLevel = -1;
    int _results = 0;
};
