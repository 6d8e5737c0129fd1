#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "authored/LoadingSceneLayout.h"
#include "config/DataManager.h"
#include "content/Downloads.h"
#include "foundation/PlainSingleton.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/DontDestroy.h"
#include "screens/LoadingScene.h"
#include "screens/Popups.h"
#include "screens/Scenes.h"
#include "screens/ScreenAspect.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Scene changes on a fresh run: the game starts on the loading screen, with stand-in
// play and home scenes that count how often they are built.
class SceneFlow : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneManager::RegisterScene("MainZephyrScene", [this] { ++playBuilds; });
        SceneManager::RegisterScene("Home", [this] { ++homeBuilds; });
    }
    void TearDown() override {
        // Tests here stop or slow the clock, and the scale outlives a test, so it goes back to 1.
        Time::timeScale = 1;
        UiFixture::TearDown();
    }
    bool InLoading() const { return SceneManager::ActiveSceneName() == "Loading"; }

    // Puts one (stand-in) entry on the popup stack, so a change can be seen to empty it.
    static void OpenStandInPopup() { Popups::Stacks().assign(1, tw::Ref<Popups>()); }
    int playBuilds = 0;
    int homeBuilds = 0;
};

// Reads "N%" as N; -1 for anything else.
int Percent(const std::string& text) {
    // A lone % is refused here, so stoi below never gets an empty string.
    if (text.size() < 2 || text.back() != '%') return -1;
    const std::string digits = text.substr(0, text.size() - 1);
    // stoi would accept a sign, or read 4.5 as 4; the digit check turns such labels into -1.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}
}  // namespace

TEST_F(SceneFlow, LoadingScreenFillsForFiveSecondsThenOpensArcadePlayOneSecondLater) {
    // Starts in a mode other than Arcade, so the check after the change shows that the mode was
    // switched on the way.
    Toolkit::PlainSingleton<DataManager>::Instance()->gameMode = EGameMode::Music;
    LoadScene("Loading", &LoadingSceneLayout::Build);
    LoadingScene* loading = FindObjectOfType<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    Text* label = loading->loadingProcessingText.Get();
    ASSERT_NE(label, nullptr);

    std::vector<int> shown;
    float firstFull = -1;
    while (InLoading() && Time::time() < 10.0f) {
        Step(1, kFrame);
        // The step may have replaced the loading scene and its label, so both are read only while
        // that scene is active.
        if (!InLoading()) break;
        const int percent = Percent(label->text());
        ASSERT_GE(percent, 0) << "label reads \"" << label->text() << "\"";
        // A number that holds for several frames is listed once, while a step backwards would
        // still be listed and fail the rising check below.
        if (shown.empty() || shown.back() != percent) shown.push_back(percent);
        if (percent == 100 && firstFull < 0) firstFull = Time::time();
        EXPECT_LE(loading->LoadingPercent(), 100);
    }
    const float changedAt = Time::time();

    // The bar fills in 5 s and one more second passes before the change; 1.5 frames, or 0.025 s,
    // allow for the frame on which each falls.
    EXPECT_NEAR(firstFull, 5.0f, 1.5f * kFrame);
    EXPECT_NEAR(changedAt, 6.0f, 1.5f * kFrame);
    ASSERT_GE(shown.size(), 50u);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 100);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 100), 1);

    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainZephyrScene");
    EXPECT_EQ(playBuilds, 1);
    EXPECT_EQ(Scenes::Current(), SceneName::PlayScene);
    EXPECT_EQ(Toolkit::PlainSingleton<DataManager>::Instance()->gameMode, EGameMode::Arcade);
    // The run's managers came along.
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(Downloads::Instance(), nullptr);

    StepSeconds(2.0f);
    EXPECT_EQ(playBuilds, 1) << "the loading screen asks for the play scene once";
}

TEST_F(SceneFlow, WaitAfterTheBarDecidesWhenPlayOpensEvenWithoutLabelOrBar) {
    struct Case {
        float wait;
        float expectedChange;
    };
    // The bar takes 1 s here: a wait of 0.5 s gives 1.5 s, while zero and a negative wait both
    // give 1 s.
    for (const Case c : {Case{0.0f, 1.0f}, Case{-1.0f, 1.0f}, Case{0.5f, 1.5f}}) {
        SCOPED_TRACE("wait " + std::to_string(c.wait));
        // The round before ended on the play scene, and a change to the recorded scene is ignored,
        // so without this the next round would stay in Loading.
        Scenes::Current() = SceneName::Loading;
        LoadScene("Loading", [c] {
            auto* loading = GameObject::Create("Loading")->AddComponent<LoadingScene>();
            loading->minLoadingTime = 1;
            loading->waitTimeAfterLoadingFinished = c.wait;
        });
        const float start = Time::time();
        while (InLoading() && Time::time() - start < 3.0f) Step(1, kFrame);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MainZephyrScene");
        EXPECT_NEAR(Time::time() - start, c.expectedChange, 1.5f * kFrame);
    }
}

TEST_F(SceneFlow, ChangeToTheCurrentSceneDoesNothing) {
    Scenes::Current() = SceneName::Home;
    LoadScene("Home", [this] { ++homeBuilds; });
    Time::timeScale = 0.25f;
    GameStatics::Current().isAnimating = true;
    OpenStandInPopup();

    Scenes::ChangeScene(SceneName::Home);
    Step();

    EXPECT_EQ(Popups::Stacks().size(), 1u);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.25f);
    EXPECT_TRUE(GameStatics::Current().isAnimating);
    // The one build comes from the LoadScene call above; a reload would have made it two.
    EXPECT_EQ(homeBuilds, 1);
}

TEST_F(SceneFlow, ChangeClearsPopupsResetsTimeScaleAndTapLockAtTheEndOfTheFrame) {
    Scenes::Current() = SceneName::Home;
    LoadScene("Home", [this] { ++homeBuilds; });
    Time::timeScale = 0.0f;
    GameStatics::Current().isAnimating = true;  // a popup animation was under way
    OpenStandInPopup();

    // Asks for the change from within Update, so the request arrives while a frame is running;
    // `done` keeps it to one request.
    struct Changer : Component {
        void Update() override {
            if (!done) Scenes::ChangeScene(SceneName::PlayScene);
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("Changer")->AddComponent<Changer>();
    Step();

    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_EQ(Scenes::Current(), SceneName::PlayScene);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainZephyrScene");
    EXPECT_EQ(playBuilds, 1);
}

TEST_F(SceneFlow, ForcedChangeReloadsTheCurrentScene) {
    Scenes::Current() = SceneName::Home;
    LoadScene("Home", [this] { ++homeBuilds; });
    OpenStandInPopup();
    Scenes::ChangeSceneForced(SceneName::Home);
    // No frame is stepped: here the change takes place within the call. One build is from
    // LoadScene, the other from the reload.
    EXPECT_EQ(homeBuilds, 2);
    EXPECT_TRUE(Popups::Stacks().empty());
}

TEST_F(SceneFlow, LoadingSceneHoldsTheRunsManagersWithTheirClipsAndClassifiesTheScreen) {
    // Set before the scene loads, because the screen is classified as the scene comes up.
    Screen::height = 2340;  // a tall phone
    LoadScene("Loading", &LoadingSceneLayout::Build);
    Step();
    EXPECT_TRUE(ScreenAspect::Current().isTallScreen);
    Sounds* sounds = Sounds::Instance();
    ASSERT_NE(sounds, nullptr);
    for (AudioClip* clip : {sounds->btnClicked, sounds->cooldown, sounds->hitAndDie, sounds->floorBreak,
                            sounds->sfxShowPopup, sounds->sfxHidePopup, sounds->collect})
        EXPECT_NE(clip, nullptr);
    // The null test comes first, so a missing manager fails the check instead of being
    // dereferenced.
    for (const Component* manager :
         {static_cast<const Component*>(sounds), static_cast<const Component*>(GameManager::Instance()),
          static_cast<const Component*>(Downloads::Instance())})
        EXPECT_TRUE(manager && manager->gameObject()->IsPersistent());
    // The classification is shared, so later tests must not inherit the tall screen.
    ScreenAspect::Reset();
}

TEST_F(SceneFlow, ObjectsMarkedToStaySurviveSceneChanges) {
    LoadScene("Loading", [] {
        World::BuildScope scope;
        GameObject::Create("Keeper")->AddComponent<DontDestroy>();
        // Has no DontDestroy, so its absence later proves that the change did clear the old scene.
        GameObject::Create("Scenery");
    });
    Step();
    Scenes::ChangeScene(SceneName::Home);
    Step();
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Scenery"), nullptr);
}
