/*
 * Turns key presses into clicks on the top dialog's buttons, or into actions of the play or home
 * scene when no dialog is open. Update picks the key, Escape and Confirm pick the target, and
 * Press finds the button by name.
 */
#include "screens/DesktopKeys.h"

#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "play/GameStatics.h"
#include "play/GameplayScene.h"
#include "play/LevelCompleteMoment.h"
#include "screens/HomeManager.h"
#include "screens/Popups.h"

namespace {
Popups* TopDialog() { return Popups::Stacks().empty() ? nullptr : Popups::Stacks().back().Get(); }
}  // namespace

void DesktopKeys::Update() {
    if (GameStatics::Current().isAnimating) return;
    if (tw::Input::GetKeyDown(tw::Key::Escape))
        Escape();
    else if (tw::Input::GetKeyDown(tw::Key::Enter) || tw::Input::GetKeyDown(tw::Key::Space))
        Confirm();
}

template <std::size_t N>
bool DesktopKeys::Press(Popups& dialog, const std::string_view (&names)[N]) {
    for (std::string_view name : names)
        if (tw::Button* button = dialog.FindButton(name)) {
            button->onClick.Invoke();
            return true;
        }
    return false;
}

void DesktopKeys::Escape() {
    // The result of Press is ignored on purpose of order: an open dialog takes the key even when
    // it has none of the named buttons, so play behind it does not react.
    if (Popups* dialog = TopDialog())
        Press(*dialog, kCloseButtons);
    else if (GameplayScene* play = GameplayScene::Instance())
        play->OnClickPause();
}

void DesktopKeys::Confirm() {
    GameplayScene* play = GameplayScene::Instance();
    if (Popups* dialog = TopDialog())
        Press(*dialog, kMainButtons);
    else if (play && play->levelComplete)
        play->levelComplete->Skip();
    else if (HomeManager* home = HomeManager::Instance())
        home->OnSelectPlayEndless();
}
