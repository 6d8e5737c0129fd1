/*
 * Sends timed presses, moves and releases through the input of the fixture and checks which
 * control takes them. A press goes to the topmost graphic that accepts the pointer, climbs from
 * there to a control above it in the tree, and reaches WorldPointer when no graphic takes it.
 * Buttons made by the fixture add their names to clicks, so one list shows both who was clicked
 * and in what order. After building or changing the tree a test runs Step before it taps, so that
 * the tap meets the new state.
 */
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WorldPointer.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
class UiPointer : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // A button with an image; its clicks are recorded under its name.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size = {200, 100}) {
        RectTransform* rt = MakeRect(name, parent, position, size);
        rt->gameObject()->AddComponent<Image>();
        Button* button = rt->gameObject()->AddComponent<Button>();
        // The name is copied into the listener because the parameter ends with this call; the list
        // belongs to the fixture.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Fills its parent with a graphic that has no control, so it takes the pointer and answers
    // with nothing.
    Image* MakeBlocker(Transform* parent) {
        RectTransform* rt = MakeRect("blocker", parent);
        rt->Stretch();
        return rt->gameObject()->AddComponent<Image>();
    }
    // The cast is not checked: the component must sit on an object with a RectTransform, as those
    // from MakeRect do.
    static Vector2 Center(const Component* c) { return CenterOf(static_cast<const RectTransform*>(c->transform())); }

    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};
}  // namespace

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button* a = MakeButton("a", canvas->transform(), {0, 0});
    Button* b = MakeButton("b", canvas->transform(), {0, 300});
    Step();
    Tap(Center(a));
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
    // Neither sliding between the buttons nor coming in from empty ground adds a click, so the
    // list must stay as it was.
    TapAndRelease(Center(a), Center(b));
    TapAndRelease(Center(b), Center(a));
    TapAndRelease({10, 10}, Center(a));  // pressed on nothing
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
    // A small slip inside the button is still a click.
    const float now = Time::time();
    // The three events carry their own times and are queued together; the frames of Step then play
    // them.
    input.Press(now, Center(a));
    input.Move(now + 0.02f, Center(a) + Vector2(5, 3));
    input.Release(now + 0.04f, Center(a) + Vector2(5, 3));
    Step(5);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a"}));
}

TEST_F(UiPointer, TopmostGraphicTakesThePointer) {
    // The second argument is the sort order, which places this canvas over the one from SetUp.
    Canvas* above = MakeCanvas("above", 1);
    Button* onTopCanvas = MakeButton("top canvas", above->transform(), {0, -400});
    Button* under = MakeButton("under", canvas->transform(), {0, 0});
    Button* over = MakeButton("over", canvas->transform(), {50, 0});  // later sibling: drawn on top
    MakeButton("under top canvas", canvas->transform(), {0, -400});
    Step();
    // "under" spans -100 to 100 around the canvas centre and "over" -50 to 150, so +60 lies in
    // both and -90 in the first alone.
    Tap(Center(under) + Vector2(60, 0));  // where both overlap
    Tap(Center(under) - Vector2(90, 0));  // only the first
    Tap(Center(onTopCanvas));             // a higher sort order beats a later object
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under", "top canvas"}));

    // A plain image on top blocks, unless it does not take the pointer.
    clicks.clear();
    Image* cover = MakeRect("cover", over->transform())->gameObject()->AddComponent<Image>();
    Step();
    Tap(Center(over));  // the cover is a child of "over", so the click goes up to it
    // Now the last child of the canvas, the cover lies over both buttons but belongs to neither,
    // so the next tap is lost. With false it keeps its local placement instead of its place on the
    // screen.
    cover->transform()->SetParent(canvas->transform(), false);
    Step();
    Tap(Center(cover));
    cover->raycastTarget = false;
    Step();
    Tap(Center(cover));
    // The first "over" came up from the child and the second went through the cover once it
    // stopped taking the pointer.
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "over"}));
}

TEST_F(UiPointer, CanvasGroupThatBlocksRaycastsStopsThePointer) {
    Button* button = MakeButton("button", canvas->transform(), {0, 0});
    Canvas* popupCanvas = MakeCanvas("Canvas Popup 2", 2);
    RectTransform* root = MakeRect("popup", popupCanvas->transform());
    root->Stretch();
    CanvasGroup* group = root->gameObject()->AddComponent<CanvasGroup>();
    MakeBlocker(root);
    Step();
    Tap(Center(button));
    EXPECT_TRUE(clicks.empty());
    // 300 to the side is well outside the button, whose half width is 100, so only the popup can
    // take the pointer there.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(Center(button) + Vector2(300, 0)));

    group->alpha = 0;  // a closed popup: invisible and letting taps through
    group->blocksRaycasts = false;
    Step();
    Tap(Center(button));
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Center(button) + Vector2(300, 0)));

    // Blocking is switched back on so that being inactive is the only thing left that can let the
    // tap through.
    group->blocksRaycasts = true;
    root->gameObject()->SetActive(false);  // inactive objects take nothing either
    Step();
    Tap(Center(button));
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

TEST_F(UiPointer, ControlsThatAreNotInteractableIgnoreThePointer) {
    // Lies in the same place as the button in the panel and would record a click if a refused tap
    // were passed on.
    MakeButton("below", canvas->transform(), {0, 0});
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {400, 400});
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = MakeButton("button", panel, {0, 0});
    Image* image = button->GetComponent<Image>();
    Step();
    // Set on the panel, yet it must reach the button below it in the tree.
    group->interactable = false;
    Step();
    EXPECT_EQ(image->tint(), button->colors.disabled);  // the look follows the group
    Tap(Center(button));
    EXPECT_TRUE(clicks.empty());  // and the tap does not fall through to "below"

    // The group is released first, so the button's own switch is tested by itself.
    group->interactable = true;
    button->SetInteractable(false);
    Step();
    Tap(Center(button));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(image->tint(), button->colors.disabled);

    button->SetInteractable(true);
    button->pressedScale = 0.9f;
    Step();
    EXPECT_EQ(image->tint(), button->colors.normal);
    // Press and release are a frame apart, so the pressed tint and scale can be seen in between.
    input.Press(Time::time(), Center(button));
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->colors.pressed);
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-6f);
    input.Release(Time::time(), Center(button));
    Step();
    EXPECT_EQ(image->tint(), button->colors.normal);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-6f);
    // The earlier taps on the disabled button left nothing behind to be delivered later.
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(UiPointer, PointerOverUiFollowsWhatTakesThePointer) {
    Image* image = MakeRect("image", canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI({540, 960}));
    // The image reaches 50 from its centre at (540, 960), and this point is 240 away.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({540, 1200}));
    input.Press(Time::time(), {540, 960});
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(EventSystem::pressedObject(), image->gameObject());
    // The button of the pointer is still down here; the question about a position must follow the
    // new setting all the same.
    image->raycastTarget = false;
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI({540, 960}));
}

TEST_F(UiPointer, ToggleFlipsOnClick) {
    RectTransform* rt = MakeRect("toggle", canvas->transform());
    rt->gameObject()->AddComponent<Image>();
    Image* check = MakeRect("check", rt)->gameObject()->AddComponent<Image>();
    // Otherwise the check mark, which lies on top, would take the tap in place of the toggle's own
    // image.
    check->raycastTarget = false;
    Toggle* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Step();
    Tap(CenterOf(rt));
    // A new toggle starts on, so the first tap turns it off and hides the check mark.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap(CenterOf(rt));
    toggle->SetIsOn(true, false);  // already on: nothing to tell
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->enabled());
}

// The world under the interface gets a press only when nothing of the interface takes
// it, and keeps or loses the whole press by where it began.
TEST_F(UiPointer, TheWorldGetsOnlyThePressesNothingTakes) {
    Button* button = MakeButton("a", canvas->transform(), {0, 0});
    Step();
    struct Seen {
        int down = 0, held = 0, up = 0;
    };
    // Queues one drag and counts over the following frames what the world sees of it. The 12
    // frames have to outlast the drag, or the release would be missed.
    const auto drag = [&](Vector2 from, Vector2 to) {
        Seen seen;
        input.Drag(Time::time(), from, to, 0.1f, 4);
        for (int i = 0; i < 12; ++i) {
            Step();
            seen.down += WorldPointer::GetDown() ? 1 : 0;
            seen.held += WorldPointer::Get() ? 1 : 0;
            seen.up += WorldPointer::GetUp() ? 1 : 0;
        }
        return seen;
    };
    const Seen onButton = drag(Center(button), {10, 10});
    // The sum is zero only if down, held and up all stayed silent, also after the pointer had left
    // the button.
    EXPECT_EQ(onButton.down + onButton.held + onButton.up, 0) << "a press the button took, wherever it moved";
    const Seen onGround = drag({10, 10}, Center(button));
    EXPECT_EQ(onGround.down, 1);
    EXPECT_GE(onGround.held, 4) << "held through its moves, over the button too";
    EXPECT_EQ(onGround.up, 1);
    // The first drag was released off the button and the second began off it, so neither is a
    // click.
    EXPECT_TRUE(clicks.empty());
}
