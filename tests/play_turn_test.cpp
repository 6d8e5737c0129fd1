// How the player turns the tower: it follows the finger (a drag to the right carries
// its front to the right), by the drag alone whatever the frame rate or the window,
// and only with the presses nothing of the interface takes.
#include <cmath>

#include "platform/Input.h"
#include "platform/ui/RectTransform.h"
#include "play/TowerTurn.h"
#include "play_dialog_fixture.h"
#include "screens/PopupRating.h"

namespace {
class TowerTurning : public PlayDialogFixture {
protected:
    // The tower's turn in degrees, -180 to 180.
    float TowerYaw() {
        const float yaw = std::fmod(Controller().map->localEulerAngles().y + 180.0f, 360.0f);
        return (yaw < 0 ? yaw + 360.0f : yaw) - 180.0f;
    }
    // A drag across the play field at mid-height, by `share` of the picture's width.
    void DragBy(float share, float dt = 1.0f / 60.0f) {
        const auto w = static_cast<float>(tw::Screen::width);
        const auto h = static_cast<float>(tw::Screen::height);
        const float from = w * (share > 0 ? 0.3f : 0.7f);
        input.Drag(tw::Time::time(), {from, h * 0.45f}, {from + share * w, h * 0.45f}, 0.3f);
        StepSeconds(0.5f, dt);
    }
    // Where a point of the tower's front (the point under the ball before the turn) is on screen.
    float FrontOnScreen(tw::Vector3 pointOfTower) {
        return Controller().mainCamera->WorldToScreenPoint(Controller().map->TransformPoint(pointOfTower)).x;
    }
    tw::Vector3 FrontOfTower() { return Controller().map->InverseTransformPoint(Controller().ballDown->position()); }
    static tw::Vector2 CenterOf(tw::Transform* t) { return static_cast<tw::RectTransform*>(t)->WorldBounds().center(); }
};

TEST_F(TowerTurning, TheFrontFollowsTheFingerAndTheTurningKeys) {
    FixtureTowers({"22"});
    const struct {
        const char* how;
        float share;  // of the width, for a drag
        tw::Key key;  // else a held key
        bool right;
    } cases[] = {{"drag right", 0.2f, tw::Key::Count, true},
                 {"drag left", -0.2f, tw::Key::Count, false},
                 {"Right key", 0, tw::Key::Right, true},
                 {"Left key", 0, tw::Key::Left, false}};
    for (const auto& c : cases) {
        Play();
        const tw::Vector3 front = FrontOfTower();
        const float before = FrontOnScreen(front);
        if (c.key == tw::Key::Count) {
            DragBy(c.share);
        } else {
            tw::Input::PushKey(c.key, true);
            StepSeconds(0.2f);
            tw::Input::PushKey(c.key, false);
            Step(2);
        }
        const float moved = FrontOnScreen(front) - before;
        EXPECT_GT(c.right ? moved : -moved, 20.0f) << c.how << ": the front moved " << moved << " pixels";
    }
}

// The same share of the picture's width turns the tower alike at every frame rate and
// window size, and as far as the table's swipe speed always did at 60 Hz in the
// default 540-pixel-wide picture.
TEST_F(TowerTurning, TheSameDragTurnsAlikeAtAnyFrameRateAndWindowSize) {
    FixtureTowers({"22"});
    const float share = 0.2f;
    const float swipe = Data().BallConfig().swipeSpeed;
    ASSERT_GT(swipe, 0.0f);
    const float expected = share * 540.0f * swipe / 60.0f;
    const struct {
        float fps;
        int width, height;
    } cases[] = {{30, 540, 960},   {60, 540, 960},   {144, 540, 960},
                 {30, 1080, 1920}, {60, 1080, 1920}, {144, 1080, 1920}};
    for (const auto& c : cases) {
        tw::Screen::width = c.width;
        tw::Screen::height = c.height;
        Play();
        ASSERT_FLOAT_EQ(TowerYaw(), 0.0f);
        DragBy(share, 1.0f / c.fps);
        EXPECT_NEAR(TowerYaw(), expected, expected * 0.01f) << c.fps << " fps, " << c.width << "x" << c.height;
    }
}

TEST(TowerTurnRule, TheDragForATurnIsItsInverse) {
    for (const float width : {540.0f, 1080.0f, 1440.0f})
        for (const float degrees : {-24.0f, -1.5f, 3.0f, 90.0f})
            EXPECT_NEAR(TowerTurn::Degrees(TowerTurn::Drag(degrees, width, 30), width, 30), degrees, 1e-4f);
}

// The pointer goes to the interface first: a press a button or a dialog takes never
// reaches the tower, wherever it moves; a drag on free play field turns it, even when
// it moves over a button.
TEST_F(TowerTurning, PressesTheInterfaceTakesNeverTurnTheTower) {
    FixtureTowers({"2222"});
    Play();
    DragBy(0.2f);
    ASSERT_TRUE(Controller().IsStarted());
    StepSeconds(1.2f);  // the display slides in
    const tw::Vector2 pause = CenterOf(Scene().objPause->transform());
    const float w = static_cast<float>(tw::Screen::width);

    float yaw = TowerYaw();
    input.Drag(tw::Time::time(), pause, pause - tw::Vector2(w * 0.5f, 600), 0.3f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(TowerYaw(), yaw) << "a drag that began on the pause button";

    // A dialog open over a level in play (as the rating request after a finish).
    PopupRating::Show([] {});
    StepSeconds(1.0f);
    ASSERT_FALSE(Popups::Stacks().empty());
    yaw = TowerYaw();
    const tw::Vector2 middle(w * 0.5f, static_cast<float>(tw::Screen::height) * 0.5f);
    input.Drag(tw::Time::time(), middle, middle + tw::Vector2(w * 0.3f, 0), 0.3f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(TowerYaw(), yaw) << "a drag on a dialog";
    Popups::Stacks().back()->Disappear();
    StepSeconds(1.0f);
    ASSERT_TRUE(Popups::Stacks().empty());

    yaw = TowerYaw();
    input.Drag(tw::Time::time(), pause - tw::Vector2(w * 0.4f, 700), pause, 0.3f);
    StepSeconds(0.5f);
    EXPECT_GT(std::fabs(TowerYaw() - yaw), 10.0f) << "a drag from the play field onto the pause button";
}
}  // namespace
