/*
 * Plays a timed full-screen animation in place of a video and tells the caller whether it ran to
 * its end. Open builds the overlay when none is kept and otherwise reuses it, and Show resets its
 * state and activates it. Update then counts down and moves the picture until time runs out,
 * unless the close button or Discard ends it sooner. Each of these endings goes through End, where
 * mEnded prevents a second report.
 */
#include "platform/services/HouseAdOverlay.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
// The picture: a ball bouncing on a ring under the game's title.
constexpr Color kSky{0.36f, 0.55f, 0.98f, 1};
constexpr Color kGlow{0.30f, 0.88f, 0.85f, 1};
constexpr Color kRingColor{1.0f, 0.32f, 0.55f, 1};
constexpr Color kBallColor{1.0f, 0.85f, 0.25f, 1};
constexpr float kBallFloorY = -40.0f;
constexpr float kBounceHeight = 360.0f;
constexpr float kBouncesPerSecond = 1.6f;
constexpr float kRingDegreesPerSecond = 90.0f;
}  // namespace

HouseAdOverlay* HouseAdOverlay::Open(bool rewarded, Finish onFinish) {
    HouseAdOverlay* overlay = mKept.Get();
    if (!overlay) {
        Canvas* canvas = UiBuilder::OverlayCanvas("House Ad", kSortOrder);
        overlay = canvas->gameObject()->AddComponent<HouseAdOverlay>();
        overlay->Build();
        mKept = overlay;
    }
    overlay->Show(rewarded, std::move(onFinish));
    return overlay;
}

void HouseAdOverlay::Show(bool rewarded, Finish onFinish) {
    mOnFinish = std::move(onFinish);
    mRewarded = rewarded;
    mEnded = false;
    mSecondsLeft = kVideoSeconds;
    // No countdown reaches -1, so the label is rewritten even if the last ad stopped on the same
    // number with the other wording.
    mShownSeconds = -1;
    ShowSecondsLeft();
    // Puts ball and ring at their starting pose before the object becomes visible, so the previous
    // ad's last pose does not flash up.
    Animate(0);
    gameObject()->SetActive(true);
}

void HouseAdOverlay::Build() {
    Transform* root = transform();
    // An ad covers the whole screen: an opaque sky under the gradient's glow.
    UiBuilder::AddImage(UiBuilder::Stretched("Sky", root), "White", kSky);
    UiBuilder::AddImage(UiBuilder::Stretched("Picture", root), "Gradient Vertical", kGlow);
    UiBuilder::Label(root, "Title", "<b>TUMBLEWICK</b>", {0, 560}, {1000, 160}, 110);
    UiBuilder::Label(root, "Slogan", "Drop through the rings to the beat!", {0, 430}, {1000, 90}, 52);

    RectTransform* ring = UiBuilder::Rect("Ring", root, {0, kBallFloorY - 160}, {520, 520});
    // The picture takes no pointer hits, so it cannot intercept input.
    UiBuilder::AddImage(ring, "Icon Ring", kRingColor)->raycastTarget = false;
    mRing = ring;
    RectTransform* ball = UiBuilder::Rect("Ball", root, {0, kBallFloorY}, {150, 150});
    UiBuilder::AddImage(ball, "Circle", kBallColor)->raycastTarget = false;
    mBall = ball;

    UiBuilder::Label(root, "Badge", "AD", {-400, 850}, {160, 80}, 44, Color(1, 1, 1, 0.8f));
    mCountdown = UiBuilder::Label(root, "Countdown", "", {0, -700}, {1000, 100}, 60);
    mClose =
        UiBuilder::MakeButton(root, "Close", {430, 850}, {120, 120}, {.sprite = "Icon Close"}, [this] { End(false); });
}

const Text* HouseAdOverlay::Countdown() const { return mCountdown.Get(); }
Button* HouseAdOverlay::CloseButton() const { return mClose.Get(); }

void HouseAdOverlay::Update() {
    if (mEnded) return;
    // Unscaled time lets the ad run on while the game's own time is stopped.
    mSecondsLeft -= Time::unscaledDeltaTime();
    if (mSecondsLeft <= 0) {
        mSecondsLeft = 0;
        End(true);
        return;
    }
    ShowSecondsLeft();
    Animate(kVideoSeconds - mSecondsLeft);
}

void HouseAdOverlay::ShowSecondsLeft() {
    // Rounding up shows 5 for 4.2 seconds and 1 for 0.3, so 0 never appears while the ad runs. The
    // text is set only when the whole number changes.
    const int seconds = static_cast<int>(std::ceil(mSecondsLeft));
    if (seconds == mShownSeconds || !mCountdown) return;
    mShownSeconds = seconds;
    const std::string count = std::to_string(seconds);
    mCountdown->SetText(mRewarded ? "Reward in " + count : "Ad ends in " + count);
}

void HouseAdOverlay::Animate(float elapsed) {
    if (mBall) {
        // Each half wave of the sine is one bounce, lasting 0.625 seconds. At 0.3125 seconds the
        // sine is 1 and the ball peaks at -40 + 360 = 320.
        const float bounce = std::fabs(std::sin(elapsed * kBouncesPerSecond * Mathf::PI));
        mBall->SetAnchoredPosition({0, kBallFloorY + bounce * kBounceHeight});
        // On the floor squash is 0.75, giving a scale of 1.25 by 0.75; at the peak it is 1 and the
        // ball is round. The square keeps the flattening close to the floor.
        const float squash = 1.0f - 0.25f * (1.0f - bounce) * (1.0f - bounce);
        mBall->SetLocalScale({2.0f - squash, squash, 1});
    }
    if (mRing) mRing->SetLocalEulerAngles({0, 0, -elapsed * kRingDegreesPerSecond});
}

void HouseAdOverlay::Discard() {
    // With the callback emptied first, End hides the ad without reporting.
    mOnFinish = {};
    End(false);
}

void HouseAdOverlay::End(bool watchedToEnd) {
    if (mEnded) return;
    mEnded = true;
    gameObject()->SetActive(false);  // kept for the next ad
    // Moved to a local first, because the callback may open the next ad and so store a new
    // mOnFinish while this one is still running.
    if (auto finish = std::move(mOnFinish)) finish(watchedToEnd);
}

}  // namespace tw
