#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {

class Button;
class RectTransform;
class Text;

// The house network's full-screen "video": its own canvas above everything, an
// animated picture, a countdown in real (unscaled) seconds and a close button.
// It ends by itself when the countdown runs out (watched) or when the close
// button is pressed (not watched), hides itself and reports which it was. The
// hidden overlay is shown again for the next ad rather than built anew.
class HouseAdOverlay final : public Component {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr int kSortOrder = 30000;

    using Finish = std::function<void(bool watchedToEnd)>;
    // Shows the overlay (built on first use); `rewarded` words the countdown as a reward.
    static HouseAdOverlay* Open(bool rewarded, Finish onFinish);

    float SecondsLeft() const { return mSecondsLeft; }
    // True from Open until the ad ends.
    bool IsShowing() const { return !mEnded; }
    const Text* Countdown() const;
    Button* CloseButton() const;
    // Ends the overlay as the close button does.
    void Close() { End(false); }
    // Takes the overlay down without reporting anything.
    void Discard();

protected:
    void Update() override;

private:
    void Build();
    void Show(bool rewarded, Finish onFinish);
    void ShowSecondsLeft();
    void Animate(float elapsed);
    void End(bool watchedToEnd);

    Finish mOnFinish;
    bool mRewarded = false;
    bool mEnded = false;
    float mSecondsLeft = kVideoSeconds;
    int mShownSeconds = -1;
    Ref<Text> mCountdown;
    Ref<Button> mClose;
    Ref<RectTransform> mBall;
    Ref<RectTransform> mRing;
    static inline Ref<HouseAdOverlay> mKept;
};

}  // namespace tw
