/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle, and how CanvasScaler turns a screen size into a scale. One rule explains the
 * placements: the size is the span between the anchors plus the size delta, and the pivot sits at
 * the anchored position, counted from the matching point between the anchors. Rectangles are read
 * straight after a setter without a Step, whereas a tween or a new screen size needs frames to run
 * first.
 */
#include <cmath>

#include "platform/Device.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasScaler.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
class UiLayout : public UiFixture {
protected:
    // A 400 x 200 parent whose rectangle starts at its origin.
    RectTransform* MakeParent() {
        RectTransform* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
        // With the pivot in the bottom-left corner, a resize extends the parent only to the right
        // and upwards, so the children's coordinates keep the same zero point.
        parent->SetPivot({0, 0});
        return parent;
    }
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The cases fill this in by position, so the order of the fields matters.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;      // in the 400 x 200 parent
    Rect expectedWide;  // after the parent grows to 800 x 200
};
}  // namespace

TEST_F(UiLayout, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
    // In the first case the anchor point is (200, 100); adding (10, 20) puts the pivot at (210,
    // 120), and going back half the size gives (160, 95). In the last case the anchors span x 100
    // to 300, so the width is 200 + 10 = 210. Its pivot has x 1 and is counted from the right
    // anchor, so the right edge is at 300 and the left at 90.
    const AnchorCase cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {160, 95, 100, 50},
         {360, 95, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 380, 160},
         {10, 20, 780, 160}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 30}, {5, 165, 50, 30}, {5, 165, 50, 30}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {0, 10, 400, 40}, {0, 10, 800, 40}},
        {"partial span, corner pivot",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {1, 0},
         {0, 0},
         {10, 60},
         {90, 100, 210, 60},
         {190, 100, 410, 60}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh parent, because the one before was widened to 800.
        RectTransform* parent = MakeParent();
        RectTransform* child = MakeRect("child", parent);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.position);
        ExpectRect(child->rectInParent(), c.expected);
        parent->SetSizeDelta({800, 200});
        ExpectRect(child->rectInParent(), c.expectedWide);
        EXPECT_EQ(child->anchoredPosition(), c.position);  // the anchored position survives the resize
        Destroy(parent->gameObject());
        Step();
    }
}

TEST_F(UiLayout, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* parent = MakeParent();
    RectTransform* child = MakeRect("child", parent);
    // The first pair holds the left and bottom margins, the second the right and top ones: 400 -
    // 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high. In offsetMax the latter turn negative,
    // since they point inwards from the upper anchor.
    child->Stretch({10, 20}, {30, 40});
    ExpectRect(child->rectInParent(), {10, 20, 360, 140});
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child->rect().width, 100, 1e-4f);
    // The anchors still span the parent's 400, so a width of 100 needs a size delta of 100 - 400 =
    // -300.
    EXPECT_NEAR(child->sizeDelta().x, -300, 1e-4f);
}

TEST_F(UiLayout, RectIsCachedUntilSomethingChanges) {
    RectTransform* parent = MakeParent();
    RectTransform* fixed = MakeRect("fixed", parent, {0, 0}, {50, 50});
    RectTransform* stretched = MakeRect("stretched", parent);
    stretched->Stretch();
    // The version stands for the size: it has to change when the size does, and stay the same
    // through idle frames, reads and moves.
    const auto fixedVersion = fixed->rectVersion();
    const auto stretchedVersion = stretched->rectVersion();
    Step(3);
    fixed->rect();
    EXPECT_EQ(fixed->rectVersion(), fixedVersion);
    parent->SetAnchoredPosition({30, 0});  // a move changes no sizes
    EXPECT_EQ(fixed->rectVersion(), fixedVersion);
    EXPECT_EQ(stretched->rectVersion(), stretchedVersion);
    parent->SetSizeDelta({500, 200});
    // Both rectangles are read before the versions are compared, so a recomputation that waits for
    // the next read would still show up.
    stretched->rect();
    fixed->rect();
    EXPECT_EQ(fixed->rectVersion(), fixedVersion);
    EXPECT_NE(stretched->rectVersion(), stretchedVersion);
    EXPECT_NEAR(fixed->rectInParent().x, 225, 1e-4f);  // still centred in the wider parent
}

TEST_F(UiLayout, MovingThroughThePlainTransformBecomesTheAnchoredPosition) {
    RectTransform* parent = MakeParent();
    RectTransform* child = MakeRect("child", parent, {0, 0}, {50, 50});
    child->SetLocalPosition({250, 120, 0});  // the anchor point is the parent's centre (200, 100)
    EXPECT_EQ(child->anchoredPosition(), Vector2(50, 20));
    // The tween drives the local position, so the anchored one ends at 300 - 200 = 100.
    Tweens::LocalMoveX(child, 300, 0.1f);
    StepSeconds(0.2f);
    EXPECT_NEAR(child->anchoredPosition().x, 100, 1e-3f);
    parent->SetSizeDelta({600, 200});  // and it then follows the anchors like any other
    // The anchor point moves to 600 / 2 = 300, and the kept offset of 100 puts the centre at 400.
    EXPECT_NEAR(child->rectInParent().center().x, 400, 1e-3f);
}

// The factor is (width / 1080)^(1 - match) * (height / 1920)^match, which is a linear blend of the
// logarithms. For 1080 x 2340 the ratios are 1 and 1.21875, so a match of 0.5 gives the square
// root, about 1.104, where a plain average would give 1.109.
TEST_F(UiLayout, CanvasScalerBlendsWidthAndHeightLogarithmically) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 1.21875f},
        {{1080, 2340}, 0.5f, std::sqrt(1.21875f)},
        {{1536, 2048}, 1.0f, 2048.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f);
    }
}

TEST_F(UiLayout, RootCanvasCoversTheScreenInPixels) {
    Canvas* canvas = MakeCanvas();
    // Matching the height alone makes the canvas 1920 units high on both screens, and only the
    // width varies: 540 / 0.5 = 1080, then 1080 / 1.21875, about 886.
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    RectTransform* box = MakeRect("box", canvas->transform(), {0, 0}, {100, 100});
    RectTransform* corner = MakeRect("corner", canvas->transform(), {0, 0}, {100, 100});
    // With anchors and pivot all in the top-right corner, the box touches the screen's corner at
    // any scale.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});

    struct Case {
        int width, height;
        float scale;
    } cases[] = {{540, 960, 0.5f}, {1080, 2340, 1.21875f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::width = c.width;
        Screen::height = c.height;
        // The scale and the canvas size follow the new screen size during the frame, so nothing is
        // read before it.
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        const Rect canvasRect = canvas->rectTransform()->rect();
        EXPECT_NEAR(canvasRect.width, c.width / c.scale, 1e-2f);
        EXPECT_NEAR(canvasRect.height, 1920, 1e-2f);
        const auto corners = box->GetWorldCorners();
        // On the 540 x 960 screen the box is 50 pixels wide, and its left edge is at 270 - 25 =
        // 245.
        EXPECT_NEAR(corners[0].x, c.width * 0.5f - 50 * c.scale, 1e-3f);
        EXPECT_NEAR(corners[2].y, c.height * 0.5f + 50 * c.scale, 1e-3f);
        const Rect top = corner->WorldBounds();  // the top-right corner of the screen
        EXPECT_NEAR(top.x + top.width, c.width, 1e-2f);
        EXPECT_NEAR(top.y + top.height, c.height, 1e-2f);
        EXPECT_NEAR(top.width, 100 * c.scale, 1e-3f);
    }
}
