/*
 * Checks how dialogs share one stack, one tap lock and one set of animations. Two small dialog
 * types register a template, and Show then fetches the instance and makes it appear. A tap on the
 * close button runs through OnClose to the closing animation, which takes the dialog off the stack
 * and makes the one below appear again. The stack and the lock are static state, so the tests also
 * cover what happens to them when a scene changes or a dialog is destroyed halfway.
 */
#include <string>
#include <vector>

#include "authored/PopupTemplate.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "play/GameStatics.h"
#include "screens/AnimationHelper.h"
#include "screens/Popups.h"
#include "screens/ScreenAspect.h"
#include "support/GameUiFixture.h"

using namespace tw;

namespace {
// A dialog shaped as the game's are: Show opens it, its close button is guarded by
// the tap lock and closes it with the standard animation.
template <int N>
class TestDialog : public PopupInstance<TestDialog<N>> {
public:
    // Built from N so that each instantiation registers under its own path, for example
    // "Prefabs/Pop-ups/Test/Dialog 1" for DialogA.
    static inline const std::string TemplatePath = "Prefabs/Pop-ups/Test/Dialog " + std::to_string(N);
    // Counts every Appear, including the one the stack triggers when the dialog above closes, so
    // it can exceed the number of Show calls.
    int appears = 0;
    // Raised by the action handed to CloseByButton, so a close through Disappear alone leaves it
    // unchanged.
    int closeActions = 0;
    Ref<Button> closeButton;

    // Within one scene this returns the same dialog each time, so its counters carry over from one
    // showing to the next.
    static TestDialog* Show() {
        TestDialog* dialog = TestDialog::CheckInstance();
        dialog->Appear();
        return dialog;
    }
    static void RegisterTemplate() {
        PopupTemplate::Register<TestDialog>(TemplatePath, {800, 600}, "Dialog " + std::to_string(N),
                                            [](TestDialog& dialog, const PopupTemplate::Parts& parts) {
                                                // The click handler holds a reference to the dialog
                                                // and not a copy, so the button must not be clicked
                                                // once the dialog is gone.
                                                dialog.closeButton = UiBuilder::MakeButton(
                                                    parts.panel, "Close", {0, -150}, {400, 140}, {.label = "CLOSE"},
                                                    [&dialog] { dialog.OnClose(); });
                                            });
    }
    void NextStep(const std::any&) override {}
    // Runs the shared Popups::Appear before starting the animation; both happen again when the
    // dialog is uncovered.
    void Appear() override {
        Popups::Appear();
        ++appears;
        this->AnimateAppear();
    }
    void Disappear() override { this->AnimateDisappear(); }
    void OnClose() {
        this->CloseByButton([this] { ++closeActions; });
    }
    GameObject* panelObject() const { return this->panel->gameObject(); }
    float scale() const { return panelObject()->transform()->localScale().x; }
};
using DialogA = TestDialog<1>;
using DialogB = TestDialog<2>;

class PopupStack : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        DialogA::RegisterTemplate();
        DialogB::RegisterTemplate();
    }
    // Copies the stack into plain pointers so it can be compared with a list. The order is bottom
    // to top: the dialog shown last comes last.
    static std::vector<Popups*> Stack() {
        std::vector<Popups*> out;
        for (const auto& popup : Popups::Stacks()) out.push_back(popup.Get());
        return out;
    }
    // Until every dialog animation has ended.
    void Settle() { StepSeconds(1.0f); }
    template <class T>
    void PressClose(T* dialog) {
        // Taps the point on screen instead of calling OnClose, so the tap lock decides whether the
        // press counts.
        Tap(CenterOf(static_cast<RectTransform*>(dialog->closeButton->transform())));
    }
};
}  // namespace

TEST_F(PopupStack, ClosingTheTopDialogShowsTheOneBelowAgain) {
    DialogA* a = DialogA::Show();
    Settle();
    DialogB* b = DialogB::Show();
    Settle();
    EXPECT_EQ(Stack(), (std::vector<Popups*>{a, b}));
    EXPECT_TRUE(a->panelObject()->activeInHierarchy());  // both stay visible

    PressClose(b);
    Settle();
    EXPECT_EQ(b->closeActions, 1);
    EXPECT_EQ(Stack(), std::vector<Popups*>{a});
    // One from Show and one from the close of b. The stack still holds a single entry for a, so
    // appearing again did not add another.
    EXPECT_EQ(a->appears, 2);  // its whole open sequence again, without a second push
    EXPECT_FALSE(b->panelObject()->activeInHierarchy());
    EXPECT_FALSE(b->background->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(b->root->alpha, 0);
    EXPECT_FALSE(b->root->blocksRaycasts);
    EXPECT_FLOAT_EQ(a->scale(), 1);

    PressClose(a);
    Settle();
    EXPECT_TRUE(Popups::Stacks().empty());
    // Nothing lay below a, so its close makes no dialog appear and the count stays at 2.
    EXPECT_EQ(a->appears, 2);
    EXPECT_FALSE(GameStatics::Current().isAnimating);

    // Shown again in the same scene: the same dialog, on the stack once more.
    EXPECT_EQ(DialogA::Show(), a);
    EXPECT_EQ(Stack(), std::vector<Popups*>{a});
}

TEST_F(PopupStack, OpenAndCloseFollowTheirTimings) {
    // Steps of 0.005 s. The checks below allow 1.5 steps, or 0.0075 s, because a milestone is only
    // noticed at the end of the step in which it is reached.
    constexpr float dt = 1.0f / 200.0f;
    struct Milestone {
        const char* what;
        std::function<bool(const DialogA&)> reached;
        float expectedSeconds;
    };
    // Steps until the condition holds and returns the time taken. The 2 s cap turns a milestone
    // that is never reached into a failed comparison instead of an endless loop.
    const auto firstTime = [&](DialogA& dialog, const std::function<bool(const DialogA&)>& reached) {
        const float start = Time::time();
        while (!reached(dialog) && Time::time() - start < 2.0f) Step(1, dt);
        return Time::time() - start;
    };
    // The divisor 3 is the opening speed: growth starts at 0.30 / 3 = 0.1 s, shortly before the
    // fade completes at about 0.117 s, and taps return at about 0.433 s.
    const std::vector<Milestone> open = {
        {"starts fading in", [](const DialogA& d) { return d.panel->alpha > 0; }, 0.05f / 3},
        {"fully faded in", [](const DialogA& d) { return d.panel->alpha >= 1; }, 0.35f / 3},
        {"starts growing", [](const DialogA& d) { return d.scale() > 0.75f; }, 0.30f / 3},
        {"taps work again", [](const DialogA&) { return !GameStatics::Current().isAnimating; }, 1.30f / 3},
    };
    // Each milestone is timed on an opening of its own, because firstTime moves the clock forward
    // and cannot go back for an earlier one.
    for (const Milestone& m : open) {
        SCOPED_TRACE(m.what);
        DialogA* dialog = DialogA::Show();
        EXPECT_TRUE(GameStatics::Current().isAnimating);
        EXPECT_FLOAT_EQ(dialog->scale(), 0.75f);
        EXPECT_NEAR(firstTime(*dialog, m.reached), m.expectedSeconds, 1.5f * dt);
        StepSeconds(0.5f, dt);
        EXPECT_FLOAT_EQ(dialog->scale(), 1);
        EXPECT_FLOAT_EQ(dialog->panel->alpha, 1);
        // Empties the stack directly, without playing a close, so the next round opens from an
        // empty stack.
        Popups::Stacks().clear();
    }
    // Closing runs at speed 2: the panel stays opaque until 0.175 / 2 = 0.0875 s and is hidden at
    // 0.15 s.
    const std::vector<Milestone> close = {
        {"starts fading out", [](const DialogA& d) { return d.panel->alpha < 1; }, 0.175f / 2},
        {"hidden, taps work again",
         [](const DialogA& d) { return !d.panelObject()->activeSelf() && !GameStatics::Current().isAnimating; },
         0.30f / 2},
    };
    for (const Milestone& m : close) {
        SCOPED_TRACE(m.what);
        DialogA* dialog = DialogA::Show();
        // Longer than the 0.433 s opening, so the close is timed from a dialog at rest.
        StepSeconds(0.5f, dt);
        dialog->Disappear();
        EXPECT_TRUE(GameStatics::Current().isAnimating);
        EXPECT_NEAR(firstTime(*dialog, m.reached), m.expectedSeconds, 1.5f * dt);
        StepSeconds(0.5f, dt);
        EXPECT_FLOAT_EQ(dialog->scale(), 0.75f);
        EXPECT_FALSE(dialog->background->gameObject()->activeSelf());
        EXPECT_TRUE(Popups::Stacks().empty());
    }
}

TEST_F(PopupStack, TapsAreIgnoredWhileADialogAnimates) {
    DialogA* a = DialogA::Show();
    // Well inside the 0.433 s opening, so the lock is still held and the press has no effect.
    StepSeconds(0.2f);
    PressClose(a);  // still opening
    Settle();
    EXPECT_EQ(Stack(), std::vector<Popups*>{a});
    PressClose(a);  // starts the close
    EXPECT_TRUE(GameStatics::Current().isAnimating);
    PressClose(a);  // still closing
    Settle();
    EXPECT_EQ(a->closeActions, 1);  // run once, after the close
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_EQ(a->appears, 1);
}

TEST_F(PopupStack, TallScreensOpenDialogsAtEightyFivePercent) {
    struct Case {
        int width, height;
        float open;
    };
    // Height over width is about 2.17, 1.78 and 1.33; only the first counts as tall.
    for (const Case& c : {Case{1080, 2340, 0.85f}, Case{1080, 1920, 1.0f}, Case{1536, 2048, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ScreenAspect::Classify("Desktop", c.width, c.height);
        // Puts the stored factor back to its unset value. Otherwise the later cases would keep the
        // 0.85 worked out for the first screen.
        AnimationHelper::Multiply() = -1;  // computed once per run
        DialogA* dialog = DialogA::Show();
        Settle();
        EXPECT_FLOAT_EQ(dialog->scale(), c.open);
        dialog->Disappear();
        Settle();
        // The closing shrink multiplies the screen's own factor: 0.75 * 0.85 = 0.6375 on the tall
        // screen.
        EXPECT_FLOAT_EQ(dialog->scale(), 0.75f * c.open);
    }
}

TEST_F(PopupStack, ASceneChangeMidAnimationLeavesNoLockAndNoStack) {
    for (const bool duringClose : {false, true}) {
        SCOPED_TRACE(duringClose ? "during the close" : "during the open");
        LoadScene(duringClose ? "Second" : "First", BuildTaggedCanvases);
        DialogA::Show();
        DialogB* b = DialogB::Show();
        if (duringClose) {
            Settle();
            b->Disappear();
        }
        // 0.1 s falls inside both the 0.433 s opening and the 0.15 s close, so the scene change
        // lands in the middle of an animation either way.
        StepSeconds(0.1f);
        ASSERT_TRUE(GameStatics::Current().isAnimating);

        SceneManager::LoadSceneNow("Popups");
        EXPECT_FALSE(GameStatics::Current().isAnimating);
        EXPECT_TRUE(Popups::Stacks().empty());
        EXPECT_EQ(DialogA::Instance(), nullptr);
        Settle();  // nothing left over locks the new scene
        EXPECT_FALSE(GameStatics::Current().isAnimating);

        // The new scene builds its own dialog under its own canvas.
        DialogA* again = DialogA::Show();
        // The canvas lookup must follow the scene change too; a canvas remembered from the old
        // scene would fail the comparison with the tagged one.
        EXPECT_EQ(again->transform()->parent()->gameObject(), Popups::CanvasPopup2());
        EXPECT_EQ(Popups::CanvasPopup2(), GameObject::FindWithTag("Canvas Popup 2"));
        Settle();
        EXPECT_EQ(Stack(), std::vector<Popups*>{again});
        Popups::Stacks().clear();
    }
}

TEST_F(PopupStack, ADialogDestroyedWhileTheStackIsLiveTakesTheStackAndLockWithIt) {
    DialogA::Show();
    Settle();
    DialogB* b = DialogB::Show();
    Step();
    ASSERT_TRUE(GameStatics::Current().isAnimating);
    // Destroyed one step into its opening, with DialogA still open underneath. The following Step
    // gives the destruction a frame to take effect.
    Destroy(b->gameObject());
    Step();
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_FALSE(Popups::IsSetStacks());
    // The next dialog made starts the stack afresh.
    DialogB* fresh = DialogB::Show();
    EXPECT_TRUE(Popups::IsSetStacks());
    // DialogA was dropped along with the old stack and does not come back; only the new dialog is
    // listed.
    EXPECT_EQ(Stack(), std::vector<Popups*>{fresh});
}
