/*
 * Follows a toast through its life by stepping time: the text pops from scale 0 to 1, then the
 * toast rises from y 91 to 300 while fading out. It lives on its own popup canvas and touches
 * neither the dialog stack nor the tap lock. A second Show reuses the display and must cancel
 * whatever the first was still doing.
 */
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameStatics.h"
#include "screens/Popups.h"
#include "screens/Toast.h"
#include "support/GameUiFixture.h"

using namespace tw;

namespace {
class Toasts : public GameUiFixture {};
}  // namespace

TEST_F(Toasts, PopsRisesAndFadesWithoutTakingTaps) {
    Toast::Show("Please select a song to play");
    Toast* toast = Toast::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->transform()->parent()->gameObject(), Popups::CanvasPopup3());
    EXPECT_EQ(toast->txtContent->text(), "Please select a song to play");
    EXPECT_FLOAT_EQ(toast->canvas->alpha, 1);
    EXPECT_EQ(toast->txtContent->transform()->localScale(), Vector3(0));
    EXPECT_EQ(toast->render->anchoredPosition(), Vector2(0, 91));
    // The pop is over by 0.3 s. The later waits bring the total to 1.35 s, by which time the rise
    // and the fade have both ended.
    StepSeconds(0.3f);
    EXPECT_EQ(toast->txtContent->transform()->localScale(), Vector3(1));
    StepSeconds(0.5f);
    EXPECT_LT(toast->render->anchoredPosition().y, 150);  // ease-in: slow at first
    EXPECT_FALSE(EventSystem::IsPointerOverUI(CenterOf(toast->render.Get())));
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(toast->render->anchoredPosition().y, 300);
    EXPECT_FLOAT_EQ(toast->canvas->alpha, 0);
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_FALSE(GameStatics::Current().isAnimating);
}

TEST_F(Toasts, ASecondToastStartsOverWithItsText) {
    Toast::Show("NO VIDEOS");
    StepSeconds(0.8f);  // the first is rising and fading
    Toast::Show("MISSING INTERNET");
    Toast* toast = Toast::Instance();
    EXPECT_EQ(toast->txtContent->text(), "MISSING INTERNET");
    EXPECT_EQ(toast->txtContent->transform()->localScale(), Vector3(0));
    StepSeconds(0.5f);
    // The first toast's fade is gone with it: the second is fully visible, low down.
    EXPECT_GT(toast->canvas->alpha, 0.99f);
    EXPECT_LT(toast->render->anchoredPosition().y, 100);
    // 1.5 s after the second Show, long enough for its own full run.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(toast->canvas->alpha, 0);
}
