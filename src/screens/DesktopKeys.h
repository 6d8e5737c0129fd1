#pragma once
#include <initializer_list>
#include <string_view>

#include "foundation/Singleton.h"

class Popups;

// The desktop player's keys, a long-lived manager. Escape pauses play and closes the
// top dialog elsewhere; Enter or Space presses the main button (play on the home
// screen, resume, retry, going on from a won level's moment); the arrows and A/D turn the tower in the play controller.
// Every key presses the same buttons a tap would, so the tap lock and each dialog's
// own rules hold for keys too.
class DesktopKeys : public Singleton<DesktopKeys> {
public:
    DesktopKeys() { isPersistence = true; }

    // A dialog's buttons that Escape presses, first found first.
    static constexpr std::string_view kCloseButtons[] = {"OnClose", "OnLoseIt", "OnLoseItBall", "OnNothanks",
                                                         "OnResume"};
    // And those that Enter or Space press.
    static constexpr std::string_view kMainButtons[] = {"OnResume", "OnRetry", "OnClaim", "OnBuy", "OnRating"};

protected:
    void Update() override;

private:
    static void Escape();
    static void Confirm();
    // Presses the first of `names` that `dialog` shows; false when it shows none.
    template <std::size_t N>
    static bool Press(Popups& dialog, const std::string_view (&names)[N]);
};
