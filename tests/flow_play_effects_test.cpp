/*
 * Plays the tutorial hint and the flying currency icons on the fixture's canvas and checks them by
 * stepping the clock. The hint tests build a Play scene and follow the controller through its
 * delay, its presses and the first-start flag. The icon tests call FxCurrency::Show and compare
 * the icons on their way, the player's gems and the callbacks over time. The isAnimating flag
 * outlives a test, so the fixture clears it before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "authored/FxCurrencyTemplates.h"
#include "authored/TutorialHint.h"
#include "config/DataManager.h"
#include "foundation/PlainSingleton.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "play/FxCurrency.h"
#include "play/GameStatics.h"
#include "play/TutorialController.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
// The play scene's interface pieces on a 1080 x 1920 canvas.
class PlayEffects : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameStatics::Current().isAnimating = false;
        FxCurrencyTemplates::Register();
    }
    void TearDown() override {
        GameStatics::Current().isAnimating = false;
        UiFixture::TearDown();
    }
    TutorialController* StartTutorial() {
        LoadScene("Play", [this] {
            World::BuildScope scope;
            TutorialHint::Build(MakeCanvas("Canvas HUD")->transform());
        });
        // The controller gets one frame before it is handed to the test.
        Step();
        return TutorialController::Instance();
    }
    static float HintAlpha(TutorialController* t) { return t->canvas.Get()->alpha; }
    // The gem currency is kept in the DataManager's Gold balance.
    static int Gems() { return Toolkit::PlainSingleton<DataManager>::Instance()->Gold(); }
    // Shown icons; landed ones wait hidden under the effect for the next flight.
    static int IconsInFlight() {
        FxCurrency* fx = FxCurrency::Instance();
        // The effect need not exist yet, in which case nothing can be in flight.
        if (!fx) return 0;
        int shown = 0;
        for (Transform* icon : fx->transform()->children()) shown += icon->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
};
}  // namespace

TEST_F(PlayEffects, OnAFreshInstallTheHintShowsAtOnceAndAPressHidesIt) {
    TutorialController* tutorial = StartTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsShowing());
    EXPECT_FLOAT_EQ(HintAlpha(tutorial), 1.0f);
    // The flag is stored by now, so the next start takes the delayed path of the test below.
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::FirstTime), 1);

    Tap(Vector2(540, 900));
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_FLOAT_EQ(HintAlpha(tutorial), 0.0f);
    // Longer than the five-second delay, so a delay left running would have shown the hint again.
    StepSeconds(6.0f);
    EXPECT_FALSE(tutorial->IsShowing()) << "the press also stops the pending delay";
}

TEST_F(PlayEffects, OnLaterStartsTheHintWaitsForFiveIdleSeconds) {
    DataHelper::SetInt(PrefKeys::FirstTime, 1);
    TutorialController* tutorial = StartTutorial();
    ASSERT_NE(tutorial, nullptr);
    // 4.8 s is short of the five-second delay; 0.3 s more makes 5.1 s and the hint appears.
    StepSeconds(4.8f);
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_FLOAT_EQ(HintAlpha(tutorial), 0.0f);
    StepSeconds(0.3f);
    EXPECT_TRUE(tutorial->IsShowing());
    EXPECT_FLOAT_EQ(HintAlpha(tutorial), 1.0f);

    // A new level re-arms the delay; a press before it runs out keeps the hint away.
    Tap(Vector2(540, 900));
    tutorial->DelayShow();
    StepSeconds(2.0f);
    // The press comes 2 s into the new delay; the 6 s after it would also expose a delay that was
    // restarted and not cancelled.
    Tap(Vector2(540, 900));
    StepSeconds(6.0f);
    EXPECT_FALSE(tutorial->IsShowing());
}

TEST_F(PlayEffects, FlyingGemsLaunchAtMostFiveIconsAndCreditTheWholeAmountOnce) {
    struct Case {
        double value;
        int icons;
    };
    // A value of 3 flies as 3 icons and 12 as 5, so the credit has to come from the value and not
    // from counting icons.
    for (const Case c : {Case{3, 3}, Case{12, 5}}) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        const int before = Gems();
        int finished = 0, arrivals = 0;
        FxCurrency::Show(
            CurrencyType::Gem, c.value, Vector3(100, 1800, 0), [&] { ++finished; }, [&] { ++arrivals; });
        EXPECT_TRUE(GameStatics::Current().isAnimating) << "buttons wait while icons are launched";
        StepSeconds(0.6f);  // every icon launched, none arrived yet
        EXPECT_EQ(IconsInFlight(), c.icons);
        EXPECT_FALSE(GameStatics::Current().isAnimating);
        EXPECT_EQ(Gems(), before);
        StepSeconds(1.5f);
        EXPECT_EQ(Gems(), before + static_cast<int>(c.value));
        EXPECT_EQ(arrivals, c.icons);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(IconsInFlight(), 0);
    }
}

TEST_F(PlayEffects, OverlappingGemFlightsEachCreditTheirOwnAmount) {
    const int before = Gems();
    int finished = 0;
    for (int i = 0; i < 3; ++i) {
        FxCurrency::Show(
            CurrencyType::Gem, 1, Vector3(100, 1800, 0), [&] { ++finished; }, nullptr);
        // A few frames apart, the next flight starts while the last is under way, so each must
        // keep its own amount and callback.
        Step(6);
    }
    StepSeconds(2.0f);
    EXPECT_EQ(Gems(), before + 3);
    EXPECT_EQ(finished, 3);
}

TEST_F(PlayEffects, LandedIconsFlyAgainForTheNextDiamond) {
    // This flight creates the icons that the second one reuses; both callbacks may be null.
    FxCurrency::Show(CurrencyType::Gem, 3, Vector3(100, 1800, 0), nullptr, nullptr);
    StepSeconds(2.0f);
    ASSERT_EQ(IconsInFlight(), 0);
    // Taken after the first flight and compared at the end: the second flight may not create a
    // single object.
    const std::uint64_t created = World::Get().ObjectsCreated();
    const int before = Gems();
    int finished = 0, arrivals = 0;
    FxCurrency::Show(
        CurrencyType::Gem, 3, Vector3(100, 1800, 0), [&] { ++finished; }, [&] { ++arrivals; });
    StepSeconds(0.6f);
    ASSERT_EQ(IconsInFlight(), 3);
    for (Transform* icon : FxCurrency::Instance()->transform()->children()) {
        if (!icon->gameObject()->activeSelf()) continue;
        EXPECT_EQ(icon->localScale(), Vector3(1)) << "a reused icon regains its full size";
        EXPECT_FLOAT_EQ(icon->GetComponent<Graphic>()->color.a, 1.0f) << "and fades in again";
    }
    StepSeconds(1.5f);
    EXPECT_EQ(World::Get().ObjectsCreated(), created);
    EXPECT_EQ(Gems(), before + 3);
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(finished, 1);
}

TEST_F(PlayEffects, NothingToCarryFinishesAtOnce) {
    int finished = 0;
    FxCurrency::Show(
        CurrencyType::Gem, 0, Vector3(0), [&] { ++finished; }, nullptr);
    // No frame has been stepped, so the finish callback must have run inside Show.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_FALSE(GameStatics::Current().isAnimating);
}
