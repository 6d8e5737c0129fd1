// The score a player chases: it climbs in the heads-up display, each mode keeps its
// best (Arcade, and each song), the results show both and say when a best is new; and
// an Arcade win's short moment, which never holds the next level back.
#include <algorithm>
#include <string>

#include "authored/TowerLook.h"
#include "config/DataManager.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelCompleteMoment.h"
#include "play_dialog_fixture.h"
#include "playerdata/BestScores.h"
#include "screens/DesktopKeys.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/ResultScoreView.h"

namespace {
class Score : public PlayDialogFixture {
protected:
    // Falls through an Arcade level of gaps until it is won.
    void WinLevel() {
        const int level = Data().arcadeLevel;
        Touch();
        ASSERT_TRUE(StepUntil([&] { return Data().arcadeLevel > level; }, 20));
    }
    // Plays into the red floor of the level and declines the revive: the result.
    void LoseLevel() {
        Controller().onDie = [] {};  // no revive offer: the result at once
        Touch();
        ASSERT_TRUE(StepUntil([&] { return Controller().Ball()->State() == EBallState::Die; }, 20));
        Scene().ShowResultPopup(false);
        StepSeconds(1.0f);
    }
    static const ResultScoreView& Shown(const tw::Ref<ResultScoreView>& view) { return *view.Get(); }
    static bool IsNewBestShown(const ResultScoreView& view) { return view.newBest->gameObject()->activeSelf(); }
};
}  // namespace

TEST_F(Score, BestsKeepTheHighestScorePerModeAndSayWhenItIsNew) {
    const struct {
        const char* what;
        LevelScore (*record)(int);
        int (*best)();
    } modes[] = {{"Arcade", &BestScores::RecordArcade, &BestScores::Arcade},
                 {"song 3", [](int s) { return BestScores::RecordMusic(3, s); }, [] { return BestScores::Music(3); }}};
    for (const auto& mode : modes) {
        const int start = mode.best();
        const LevelScore first = mode.record(start + 100);
        EXPECT_TRUE(first.isNewBest) << mode.what;
        EXPECT_EQ(first.best, start + 100) << mode.what;
        const LevelScore lower = mode.record(start + 40);
        EXPECT_FALSE(lower.isNewBest) << mode.what;
        EXPECT_EQ(lower.best, start + 100) << mode.what << ": a lower score never lowers the best";
        EXPECT_FALSE(mode.record(start + 100).isNewBest) << mode.what << ": a tie is not a new best";
        EXPECT_EQ(mode.best(), start + 100) << mode.what;
    }
    EXPECT_EQ(BestScores::Music(4), 0) << "each song keeps its own";
}

// The display shows the score as it grows; the result of a lost run shows it with the
// best, and "NEW BEST!" only for the run that beat the best it started with.
TEST_F(Score, TheDisplayClimbsAndTheArcadeResultShowsTheBest) {
    FixtureTowers({"00", "0033"});
    Play();
    ASSERT_EQ(Scene().txtScore->text(), "0");
    WinLevel();
    const int afterWin = Scene().Score();
    ASSERT_GT(afterWin, 0);
    EXPECT_EQ(Scene().txtScore->text(), std::to_string(afterWin)) << "the score counts on into the next level";
    EXPECT_EQ(BestScores::Arcade(), afterWin) << "kept at each win";

    LoseLevel();
    PopupResultNormal* result = PopupResultNormal::Instance();
    ASSERT_NE(result, nullptr);
    const int run = Scene().Score();
    EXPECT_EQ(Shown(result->scoreView).txtScore->text(), std::to_string(run));
    EXPECT_EQ(Shown(result->scoreView).txtBest->text(), std::to_string(run));
    EXPECT_TRUE(IsNewBestShown(Shown(result->scoreView))) << "the first run sets the best";
    EXPECT_FALSE(Shown(result->scoreView).txtBestCaption->gameObject()->activeSelf());

    // A new game from level 1 that scores less: the old best stays and is shown.
    Data().SetArcadePassedLevel(1);  // start again on the level with the red floors
    result->OnRetry();
    StepSeconds(1.0f);
    ASSERT_TRUE(Popups::Stacks().empty());
    LoseLevel();
    EXPECT_LT(Scene().Score(), run);
    EXPECT_EQ(Shown(result->scoreView).txtBest->text(), std::to_string(run));
    EXPECT_FALSE(IsNewBestShown(Shown(result->scoreView)));
    EXPECT_TRUE(Shown(result->scoreView).txtBestCaption->gameObject()->activeSelf());
}

TEST_F(Score, EachSongKeepsItsBestOnItsResult) {
    FixtureTowers({"0"});
    Table("music",
          "level,required_time,required_diamond,diamond,floors,name,price,file_name,difficulty\n"
          "1,100,1,0,000,Song 1,0,song_1,easy\n2,100,1,0,00,Song 2,0,song_2,easy\n");
    BestScores::RecordMusic(1, 5000);
    Data().gameMode = EGameMode::Music;
    Data().musicLevel = 1;
    Play();
    Touch();
    ASSERT_TRUE(StepUntil([] { return PopupResultMusic::Instance() && !Popups::Stacks().empty(); }, 20));
    StepSeconds(1.0f);
    const ResultScoreView& view = Shown(PopupResultMusic::Instance()->scoreView);
    EXPECT_EQ(view.txtScore->text(), std::to_string(Scene().Score()));
    EXPECT_EQ(view.txtBest->text(), "5000");
    EXPECT_FALSE(IsNewBestShown(view));
    EXPECT_EQ(BestScores::Music(2), 0) << "another song's best is its own";
}

// An Arcade win shows the finished level, its burst and gems, and the next level still
// starts within 1.5 s of the finish floor, the moment gone by then; a press on the
// moment, or Enter or Space as for the main button, starts the next level at once, and
// the press does not turn the tower.
TEST_F(Score, TheLevelCompleteMomentNeverHoldsTheNextLevelBack) {
    FixtureTowers({"00", "00", "00", "00"});
    tw::GameObject::Create("DesktopKeys")->AddComponent<DesktopKeys>();
    enum class GoOn { Wait, Tap, Enter, Space };
    for (const GoOn way : {GoOn::Wait, GoOn::Tap, GoOn::Enter, GoOn::Space}) {
        SCOPED_TRACE(static_cast<int>(way));
        Data().SetArcadePassedLevel(static_cast<int>(way));
        Play();
        const int level = Data().arcadeLevel;
        LevelCompleteMoment& moment = *Scene().levelComplete.Get();
        Touch();
        ASSERT_TRUE(StepUntil([&] { return moment.IsShowing(); }, 20));
        const double shownAt = tw::Time::timeAsDouble();
        EXPECT_EQ(moment.txtLevel->text(), LevelCompleteMoment::LevelText(level));
        const int reward = Scene().Diamond() + Scene().Score() / Data().ArcadeDiamondPlusRate();
        EXPECT_EQ(moment.txtGems->text(), "+" + std::to_string(2 * reward)) << "a win pays its reward twice";
        if (way == GoOn::Enter || way == GoOn::Space) {
            StepSeconds(0.2f);
            const tw::Key key = way == GoOn::Enter ? tw::Key::Enter : tw::Key::Space;
            tw::Input::PushKey(key, true);
            tw::Input::PushKey(key, false);
            ASSERT_TRUE(StepUntil([&] { return Data().arcadeLevel > level; }, 0.1f)) << "a key goes on at once";
            EXPECT_FALSE(moment.IsShowing());
        } else if (way == GoOn::Tap) {
            StepSeconds(0.2f);
            const float yaw = Controller().map->localEulerAngles().y;
            const tw::Vector2 middle(tw::Screen::width * 0.5f, tw::Screen::height * 0.5f);
            input.Drag(tw::Time::time(), middle, middle + tw::Vector2(300, 0), 0.1f, 2);
            ASSERT_TRUE(StepUntil([&] { return Data().arcadeLevel > level; }, 0.1f)) << "a press goes on at once";
            EXPECT_FALSE(moment.IsShowing());
            StepSeconds(0.2f);
            EXPECT_EQ(Controller().map->localEulerAngles().y, yaw) << "the press is the moment's, not the tower's";
        } else {
            ASSERT_TRUE(StepUntil([&] { return !moment.IsShowing(); }, 1.5f));
            EXPECT_LT(tw::Time::timeAsDouble() - shownAt, 1.5) << "gone before the next level";
            ASSERT_TRUE(StepUntil([&] { return Data().arcadeLevel > level; }, 1.0f));
            EXPECT_LE(tw::Time::timeAsDouble() - shownAt, 1.5 + 1.0 / 30) << "the next level within 1.5 s";
        }
    }
}

// The first time in a run the score passes a best there was, "NEW BEST!" flashes in
// the display, and only then.
TEST_F(Score, PassingTheBestInPlayFlashesNewBestOnce) {
    FixtureTowers({"0000", "0000"});
    BestScores::RecordArcade(3);
    Play();
    int flashes = 0;
    bool wasShown = false;
    const auto watch = [&](int untilLevel) {
        return StepUntil(
            [&] {
                const bool shown = Scene().txtNewBest->gameObject()->activeSelf();
                if (shown && !wasShown) {
                    ++flashes;
                    EXPECT_GT(Scene().Score(), 3) << "not before the best is passed";
                }
                wasShown = shown;
                return Data().arcadeLevel >= untilLevel;
            },
            20);
    };
    for (const int level : {2, 3}) {
        Touch();
        ASSERT_TRUE(watch(level)) << "level " << level - 1;
        StepSeconds(0.5f);
    }
    EXPECT_EQ(flashes, 1) << "once in the run, across its wins";
}

// The words of play (the score, "NEW BEST!", the praise word, "ON BEAT!") never cover
// the ball, wherever it is in its bounce or its fall.
TEST_F(Score, TheWordsOfPlayStayClearOfTheBall) {
    // Falls through gaps smash the solid floor under them: praised.
    FixtureTowers({"0000200002", "0000200002"});
    BestScores::RecordArcade(1);
    Play();
    Touch();
    int praised = 0;
    const auto ballOnScreen = [&] {
        const tw::Transform* ball = Controller().Ball()->transform();
        // The ball stands on its transform's place; its outline reaches a little beyond it.
        const float r = 1.15f * TowerLook::kBallRadius * ball->lossyScale().x;
        const tw::Vector3 center = ball->position() + tw::Vector3(0, TowerLook::kBallRadius * ball->lossyScale().y, 0);
        const tw::Camera& camera = *Controller().mainCamera.Get();
        const tw::Vector3 a = camera.WorldToScreenPoint(center - tw::Vector3(r, r, 0));
        const tw::Vector3 b = camera.WorldToScreenPoint(center + tw::Vector3(r, r, 0));
        return tw::Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    };
    for (int frame = 0; frame < 600 && Data().arcadeLevel < 3; ++frame) {
        Step(1);
        const tw::Rect ball = ballOnScreen();
        for (tw::Text* word :
             {Scene().txtScore.Get(), Scene().txtNewBest.Get(), Scene().txtPerfect.Get(), Scene().txtOnBeat.Get()}) {
            if (!word->gameObject()->activeInHierarchy()) continue;
            if (word == Scene().txtPerfect.Get()) ++praised;
            const tw::Rect box = static_cast<tw::RectTransform*>(word->transform())->WorldBounds();
            EXPECT_FALSE(box.Overlaps(ball))
                << "\"" << word->text() << "\" at " << box.x << "," << box.y << " " << box.width << "x" << box.height
                << " over the ball at " << ball.x << "," << ball.y << " " << ball.width << "x" << ball.height;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(praised, 0) << "a fall through gaps is praised";
}
