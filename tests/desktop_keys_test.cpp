// The desktop player's keys on the game's screens: Enter and Space press the main
// button of what is shown (PLAY at home, resume in the pause dialog, try again on a
// result), and the turning keys turn the tower as a drag of the same way does.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/TutorialController.h"
#include "play_dialog_fixture.h"
#include "playerdata/DataGameSave.h"
#include "screens/DesktopKeys.h"
#include "screens/PopupPause.h"
#include "screens/PopupResultNormal.h"
#include "screens/SceneName.h"
#include "screens/Scenes.h"

namespace {
class Keys : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        DataGameSave::CheckInit();
        tw::GameObject::Create("DesktopKeys")->AddComponent<DesktopKeys>();
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // A key pressed and let go within one frame, then time for what it pressed.
    void Press(tw::Key key) {
        tw::Input::PushKey(key, true);
        tw::Input::PushKey(key, false);
        StepSeconds(0.5f);
    }
    // The tower's turn in degrees, -180 to 180.
    float TowerYaw() {
        const float yaw = std::fmod(Controller().map->localEulerAngles().y + 180.0f, 360.0f);
        return (yaw < 0 ? yaw + 360.0f : yaw) - 180.0f;
    }
};

TEST_F(Keys, EnterAndSpacePressTheMainButtonOfWhatIsShown) {
    const struct {
        const char* screen;
        bool dialog;
        std::function<void()> open;
        std::function<bool()> pressed;  // what the main button did
    } cases[] = {
        {"home", false,
         [] {
             Data().gameMode = EGameMode::Music;
             Scenes::Current() = SceneName::Home;
             tw::SceneManager::LoadSceneNow(SceneNameText(SceneName::Home));
         },
         [] {
             return tw::SceneManager::ActiveSceneName() == PlayScene::kName && Data().gameMode == EGameMode::Arcade;
         }},
        {"pause", true,
         [this] {
             Play();
             Scene().OnClickPause();
         },
         [] { return PopupPause::Instance() && PopupPause::Instance()->objReady->activeSelf(); }},
        {"result", true,
         [this] {
             Play();
             Scene().ShowResultPopup(false);
         },
         [] { return PlayReport::Levels().size() == 2 && PlayReport::Levels()[1].result == "unfinished"; }},
    };
    for (const tw::Key key : {tw::Key::Enter, tw::Key::Space}) {
        for (const auto& c : cases) {
            const std::string name = std::string(c.screen) + (key == tw::Key::Enter ? " / Enter" : " / Space");
            ResetDialogFlags();
            PlayReport::Reset();
            c.open();
            if (c.dialog) {
                ASSERT_TRUE(StepUntil([] { return !Popups::Stacks().empty(); }, 0.5f)) << name;
                Press(key);
                EXPECT_FALSE(c.pressed()) << name << ": not while the dialog opens";
                StepSeconds(1.0f);
            }
            ASSERT_FALSE(c.pressed()) << name;
            Press(key);
            EXPECT_TRUE(c.pressed()) << name;
            StepSeconds(3.5f);  // the resume countdown, the dialog's close
        }
    }
}

TEST_F(Keys, TheTurningKeysStartTheLevelAndTurnTheTowerAsADragThatWay) {
    FixtureTowers({"22"});
    const struct {
        tw::Key key;
        float dragTo;  // where a drag the same way goes from x 540
    } cases[] = {{tw::Key::Right, 840}, {tw::Key::Left, 240}};
    for (const auto& c : cases) {
        Play();
        input.Drag(tw::Time::time(), {540, 900}, {c.dragTo, 900}, 0.3f);
        StepSeconds(0.5f);
        const float dragged = TowerYaw();
        ASSERT_NE(dragged, 0.0f);

        Play();
        EXPECT_FALSE(Controller().IsStarted());
        TutorialController::Instance()->Show();
        tw::Input::PushKey(c.key, true);
        StepSeconds(0.25f);
        tw::Input::PushKey(c.key, false);
        Step(2);
        const float turned = TowerYaw();
        EXPECT_TRUE(Controller().IsStarted()) << "a key starts the level as a drag does";
        EXPECT_FALSE(TutorialController::Instance()->IsShowing()) << "and hides the swipe hint as a press does";
        EXPECT_GT(turned * dragged, 0.0f) << "the same way as the drag: " << turned << " vs " << dragged;
        EXPECT_NEAR(std::abs(turned), GameController::kKeyTurnDegreesPerSecond * 0.25f, 5.0f);
        Step(10);
        EXPECT_FLOAT_EQ(TowerYaw(), turned) << "and stops when let go";
    }
}
}  // namespace
