#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "authored/PlayPopupTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ScriptedAnalytics.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "play_dialog_fixture.h"
#include "screens/PopupPause.h"
#include "screens/PopupRevive.h"
#include "screens/Popups.h"
#include "screens/SceneName.h"
#include "screens/Scenes.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "support/GameUiFixture.h"
#include "support/OggFiles.h"

using namespace tw;

namespace {
// Searches depth first, testing a child before its descendants; the root's own name is not tested.
// The cast is unchecked, so a name must belong to a UI object. Returns null when nothing matches.
RectTransform* FindUnder(Transform* root, const std::string& name) {
    for (Transform* child : root->children()) {
        if (child->gameObject()->name == name) return static_cast<RectTransform*>(child);
        if (RectTransform* found = FindUnder(child, name)) return found;
    }
    return nullptr;
}

// The revive offer alone, with a scripted ad network, analytics, and a countdown
// clip long enough to be heard for a tenth of a second.
class ReviveDialog : public GameUiFixture {
protected:
    void Describe(EngineDesc& desc) override {
        GameUiFixture::Describe(desc);
        desc.audio = EngineDesc::Audio::Silent;
    }
    void SetUp() override {
        GameUiFixture::SetUp();
        PlayPopupTemplates::Register();
        network = &ServiceBackends::InstallAds(std::make_unique<ScriptedAdNetwork>());
        analytics = &ServiceBackends::InstallAnalytics(std::make_unique<ScriptedAnalytics>());
        std::filesystem::create_directories(DataDir() / "assets" / "Sounds");
        OggFiles::WriteSine(DataDir() / "assets" / "Sounds" / "cooldown.ogg", 2205, 1, 22050);
        mRoot = Resources::AssetRoot();
        Resources::SetAssetRoot(DataDir() / "assets");
        GameObject::Create("Sounds")->AddComponent<Sounds>()->cooldown = Resources::Load<AudioClip>("Sounds/cooldown");
        GameObject::Create("AdManager")->AddComponent<AdManager>();
        GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        Step();
        Resources::SetAssetRoot(mRoot);
    }
    void TearDown() override {
        SoundManager::Close();
        GameUiFixture::TearDown();
    }
    PopupRevive* Open() {
        PopupRevive::Show([this] { ++yes; }, [this] { ++no; });
        return PopupRevive::Instance();
    }
    // Steps to `seconds` after the dialog was opened at `opened`.
    void StepTo(float opened, float seconds) {
        while (Time::time() - opened < seconds - 1e-4f) Step();
    }
    void Press(const std::string& name) { Tap(CenterOf(FindUnder(PopupRevive::Instance()->transform(), name))); }
    bool IsOpen() const {
        return !Popups::Stacks().empty() && Popups::Stacks().back().Get() == PopupRevive::Instance();
    }

    ScriptedAdNetwork* network = nullptr;
    ScriptedAnalytics* analytics = nullptr;
    int yes = 0, no = 0;
    std::filesystem::path mRoot;
};
}  // namespace

TEST_F(ReviveDialog, CountsDownFromFiveForShowAndNeverClosesByItself) {
    PopupRevive* popup = Open();
    const float opened = Time::time();
    const struct {
        float at;
        const char* number;
        bool waiting;
    } steps[] = {{0.5f, "5", true}, {1.5f, "4", true},  {2.5f, "3", true}, {3.5f, "2", true},
                 {4.5f, "1", true}, {5.5f, "0", false}, {9.0f, "0", false}};
    for (const auto& step : steps) {
        StepTo(opened, step.at);
        EXPECT_EQ(popup->txtCountdown->text(), step.number) << step.at;
        EXPECT_EQ(popup->objWaiting->activeSelf(), step.waiting) << step.at;
    }
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(yes + no, 0);
}

// Clockwise on the screen: a quarter turn reads 270 degrees.
TEST_F(ReviveDialog, TheRingTurnsClockwiseOncePerSecond) {
    PopupRevive* popup = Open();
    const float opened = Time::time();
    const auto angle = [&] { return std::fmod(popup->objWaiting->transform()->localEulerAngles().z + 360.0f, 360.0f); };
    StepTo(opened, 0.25f);
    EXPECT_NEAR(angle(), 270.0f, 3.0f);
    StepTo(opened, 1.5f);
    EXPECT_NEAR(angle(), 180.0f, 3.0f);
}

TEST_F(ReviveDialog, DecliningIsImpossibleBeforeTheFirstSecond) {
    PopupRevive* popup = Open();
    const float opened = Time::time();
    StepTo(opened, 0.6f);
    EXPECT_FALSE(popup->noThanks->gameObject()->activeInHierarchy());
    popup->noThanks->gameObject()->SetActive(true);  // where it will be: a tap there does nothing yet
    const Vector2 spot = CenterOf(static_cast<RectTransform*>(popup->noThanks->transform()));
    popup->noThanks->gameObject()->SetActive(false);
    Tap(spot);
    StepTo(opened, 0.95f);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(no, 0);

    StepTo(opened, 1.25f);  // "4": the decline shows and fades to white over half a second
    EXPECT_TRUE(popup->noThanks->gameObject()->activeInHierarchy());
    EXPECT_GT(popup->noThanks->color.a, 0.2f);
    EXPECT_LT(popup->noThanks->color.a, 0.8f);
    StepTo(opened, 1.6f);
    EXPECT_FLOAT_EQ(popup->noThanks->color.a, 1.0f);
    Tap(spot);
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(Popups::Stacks().empty());
}

// Each sample falls 0.05 s after a tick, while that tick's 0.1 s clip would still sound. The video
// is never finished here, so the offer stays up and its countdown would otherwise remain audible.
TEST_F(ReviveDialog, ChoosingToWatchSilencesTheRestOfTheCountdown) {
    Open();
    const float opened = Time::time();
    StepTo(opened, 1.05f);
    EXPECT_EQ(SoundManager::SoundsPlaying(), 1);  // "4" is heard
    StepTo(opened, 1.5f);
    Press("OnRetry");
    for (float at : {2.05f, 3.05f, 4.05f, 5.05f}) {
        StepTo(opened, at);
        EXPECT_EQ(SoundManager::SoundsPlaying(), 0) << at;
    }
    // Proves that the tap reached the button, so the silence comes from the choice and not from a
    // missed press.
    EXPECT_EQ(network->rewardedShows, 1);
}

// A watched video revives once, after the network's close; a video closed early
// leaves the offer open, and the player may still decline.
TEST_F(ReviveDialog, OnlyAWatchedVideoRevives) {
    // Both passes run in one fixture, so the counters and recorded events are cleared at the start
    // of each.
    for (bool watched : {true, false}) {
        yes = no = 0;
        analytics->events.clear();
        Open();
        // Past the first second, so the decline is already available for the pass that needs it.
        StepSeconds(1.5f);
        Press("OnRetry");
        StepSeconds(0.2f);
        network->FinishRewarded(watched);
        StepSeconds(1.0f);
        EXPECT_EQ(yes, watched ? 1 : 0) << watched;
        EXPECT_EQ(IsOpen(), !watched) << watched;
        EXPECT_EQ(analytics->events.size(), watched ? 1u : 0u);
        if (watched) {
            EXPECT_EQ(analytics->events.front().name, AnalyticsManager::REVIVE_PLAY_LEVEL);
            // The watched pass has closed its dialog, which leaves nothing to decline.
            continue;
        }
        Press("OnNothanks");
        StepSeconds(0.5f);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(no, 1);
        EXPECT_EQ(yes, 0);  // the earlier choice was forgotten, not run as well
    }
}

// The reward of a watched video comes a moment after the video has closed; a decline
// in that moment wins, and the dialog closes once, with the decline.
TEST_F(ReviveDialog, ADeclineJustBeforeTheRewardArrivesWins) {
    Open();
    StepSeconds(1.5f);
    Press("OnRetry");
    network->FinishRewarded(true);
    Press("OnNothanks");
    StepSeconds(1.0f);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(GameStatics::Current().isAnimating);
}

TEST_F(ReviveDialog, ASecondShowingCountsDownAfreshWithoutTheFirstOnesSteps) {
    PopupRevive* popup = Open();
    StepSeconds(2.6f);  // "3"
    Press("OnNothanks");
    StepSeconds(0.5f);
    ASSERT_EQ(no, 1);
    Open();
    const float opened = Time::time();
    StepTo(opened, 0.9f);  // the first countdown's "1" and "0" would be due by now
    EXPECT_EQ(popup->txtCountdown->text(), "5");
    EXPECT_FALSE(popup->noThanks->gameObject()->activeSelf());
    EXPECT_TRUE(popup->objWaiting->activeSelf());
    StepTo(opened, 2.9f);
    EXPECT_TRUE(popup->objWaiting->activeSelf());
    EXPECT_EQ(popup->txtCountdown->text(), "3");
}

namespace {
// The play scene with its dialogs, pressed through the pointer.
class PlayDialogs : public PlayDialogFixture {
protected:
    // Taps the button named `name` on the top dialog.
    void Press(const std::string& name) {
        ASSERT_FALSE(Popups::Stacks().empty());
        RectTransform* button = FindUnder(Popups::Stacks().back()->transform(), name);
        ASSERT_NE(button, nullptr) << name;
        const Vector2 at = button->WorldBounds().center();
        const float now = Time::time();
        input.Press(now, at);
        input.Release(now + 0.02f, at);
        Step(3);
    }
    template <class T>
    bool TopIs() const {
        return !Popups::Stacks().empty() && dynamic_cast<T*>(Popups::Stacks().back().Get());
    }
    template <class T>
    bool WaitFor(float seconds) {
        return StepUntil([&] { return TopIs<T>() && !GameStatics::Current().isAnimating; }, seconds);
    }
};
}  // namespace

TEST_F(PlayDialogs, TwoDeathsInOneLevelAreBothRevived) {
    FixtureTowers({"33"});
    Play();
    StartAds();
    for (int death = 1; death <= 2; ++death) {
        Touch();
        ASSERT_TRUE(WaitFor<PopupRevive>(8)) << death;
        StepSeconds(0.5f);
        Press("OnRetry");
        network->FinishRewarded(true);
        ASSERT_TRUE(StepUntil([&] { return !Controller().IsEnd(); }, 2)) << death;
        EXPECT_TRUE(Popups::Stacks().empty());
        EXPECT_EQ(Controller().Ball()->State(), EBallState::Jumping);
        EXPECT_EQ(PlayReport::Levels().back().revives, death);
        StepSeconds(1.0f);  // bouncing in place on the red floor until the next drag
        EXPECT_FALSE(Controller().IsEnd());
    }
    EXPECT_EQ(PlayReport::Levels().back().result, "unfinished");
    EXPECT_EQ(PlayReport::Levels().size(), 1u);
}

TEST_F(PlayDialogs, ResumeCountsThreeTwoOneZeroWithTapsLockedThenPlays) {
    FixtureTowers({"0"});
    Play();
    Scene().OnClickPause();
    ASSERT_TRUE(WaitFor<PopupPause>(2));
    PopupPause* pause = PopupPause::Instance();
    EXPECT_TRUE(pause->objUi->activeSelf());
    EXPECT_FALSE(pause->objReady->activeSelf());
    EXPECT_TRUE(GameStatics::Current().isPause);

    Press("OnResume");
    const float tapped = Time::time();
    EXPECT_FALSE(pause->objUi->activeSelf());
    EXPECT_TRUE(pause->objReady->activeSelf());
    for (const auto& [at, number] : {std::pair{0.5f, "3"}, std::pair{1.5f, "2"}, std::pair{2.5f, "1"}}) {
        while (Time::time() - tapped < at) Step();
        EXPECT_EQ(pause->txtCountdown->text(), number) << at;
        EXPECT_TRUE(GameStatics::Current().isAnimating) << at;
        EXPECT_TRUE(GameStatics::Current().isPause) << at;
    }
    // A tap on the pause button meanwhile does nothing.
    Scene().OnClickPause();
    EXPECT_EQ(Popups::Stacks().size(), 1u);
    ASSERT_TRUE(StepUntil([] { return !GameStatics::Current().isPause; }, 1.5f));
    const float played = Time::time() - tapped;
    EXPECT_GT(played, 3.0f);
    EXPECT_LT(played, 3.3f);
    EXPECT_EQ(pause->txtCountdown->text(), "0");
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_FALSE(Controller().IsPaused());
}

// Sent to the background (minimised, the page's tab hidden) in the middle of a level, the
// game stops behind the pause dialog, once however often it is told; coming back leaves it up.
TEST_F(PlayDialogs, GoingToTheBackgroundPausesBehindThePauseDialog) {
    FixtureTowers({"0"});
    Play();
    Touch();
    StepSeconds(0.3f);
    for (int time = 0; time < 2; ++time) {
        Engine::ApplicationPause(true);
        Engine::ApplicationPause(false);
    }
    ASSERT_TRUE(WaitFor<PopupPause>(2));
    EXPECT_TRUE(GameStatics::Current().isPause);
    EXPECT_TRUE(Controller().IsPaused());
    EXPECT_TRUE(PopupPause::Instance()->objUi->activeSelf());
    EXPECT_EQ(Popups::Stacks().size(), 1u);
}

// During the short wait after the finish floor the pause button does nothing, so the
// next level never starts behind a pause dialog.
TEST_F(PlayDialogs, PauseDoesNothingWhileTheLevelFinishes) {
    FixtureTowers({"0", "0"});
    Play();
    Touch();
    ASSERT_TRUE(StepUntil([&] { return !Controller().CanPause(); }, 10));
    ASSERT_NE(Controller().Ball()->State(), EBallState::Die);
    Scene().OnClickPause();
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_FALSE(GameStatics::Current().isPause);
    ASSERT_TRUE(StepUntil([&] { return Controller().CanPause(); }, 3));
    StepSeconds(0.5f);
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_FALSE(Controller().IsPaused());
}

// Leaving the pause by restart or home lifts the pause: the music plays and neither
// pause flag stays up.
TEST_F(PlayDialogs, RestartAndHomeLiftThePause) {
    ASSERT_TRUE(SoundManager::Open(AudioDriver::Silent));
    FixtureTowers({"0"});
    OggFiles::WriteSine(DataDir() / "assets" / "Sounds" / "tune.ogg", 44100, 1, 22050);
    for (const char* button : {"OnRestart", "OnHome"}) {
        Play();
        SoundManager::PlayMusic(Resources::Load<AudioClip>("Sounds/tune"));
        const std::size_t levels = PlayReport::Levels().size();
        Scene().OnClickPause();
        ASSERT_TRUE(WaitFor<PopupPause>(2)) << button;
        ASSERT_TRUE(SoundManager::IsMusicPaused()) << button;
        Press(button);
        StepSeconds(1.0f);
        EXPECT_FALSE(GameStatics::Current().isPause) << button;
        EXPECT_FALSE(GameStatics::Current().isAnimating) << button;
        EXPECT_TRUE(Popups::Stacks().empty()) << button;
        EXPECT_TRUE(SoundManager::IsMusicPlaying()) << button;
        if (std::string(button) == "OnHome") {
            EXPECT_EQ(SceneManager::ActiveSceneName(), SceneNameText(SceneName::Home));
        } else {
            EXPECT_FALSE(Controller().IsPaused());
            EXPECT_EQ(PlayReport::Levels().size(), levels + 1);  // the level set up anew
        }
    }
    SoundManager::Close();
}
