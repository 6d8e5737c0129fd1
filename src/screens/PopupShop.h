#pragma once
#include <string>
#include <vector>

#include "config/DataManager.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/StorageSync.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class RectTransform;
class Text;
}  // namespace tw
class AnimIcon;
class BallShowcase;
class ButtonShop;
class PurchaseCelebration;

// The ball shop: a strip of every ball above a preview of the highlighted one, its
// name and one action: "PLAY" for an owned ball (highlighting it equips it), its gem
// price, or a video for a ball that has no price. Every locked ball shows its price on
// its tile; a purchase is celebrated and the new ball shown equipped.
class PopupShop : public PopupInstance<PopupShop> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupShop/Popup Shop";
    // The strip shows this many columns of two balls at a time, one column apart
    // per arrow step; its x is 0 at the first column and negative further on.
    static constexpr int kStripColumnsShown = 3;
    static constexpr int kStripColumns = (DataManager::BallCount + 1) / 2;
    static constexpr float kStripStep = 246.0f;
    static constexpr float kStripRightmost = 0.0f;  // the strip's x at its first column
    static constexpr float kStripLeftmost = -(kStripColumns - kStripColumnsShown) * kStripStep;  // at its last
    static constexpr float kStripSeconds = 0.2f;
    // After a purchase the action button waits this long, so a double tap does not
    // also start a level.
    static constexpr float kBuyLockSeconds = 0.6f;

    tw::Ref<tw::GameObject> contain;  // its children are the ball buttons, in order
    std::vector<tw::Ref<ButtonShop>> listButton;
    tw::Ref<tw::Text> txtMoney;
    tw::Ref<tw::Text> txtPrice;
    tw::Ref<tw::Text> txtName;
    tw::Ref<BallShowcase> showcase;
    tw::Ref<tw::GameObject> ojectShow;
    tw::Ref<tw::Text> contentBuy;
    tw::Ref<tw::GameObject> btnL, btnR;
    tw::Ref<tw::RectTransform> contentScroll;
    tw::Ref<AnimIcon> iconEffect;
    tw::Ref<PurchaseCelebration> celebration;
    int idSelect = 1;

    static void Show();
    // The price caption: the decimal price and the gem sprite.
    static std::string PriceText(int price);
    // The caption of a ball given for a video: the video mark and "Watch".
    static std::string VideoText();
    // The mark on the tile of a ball given for a video.
    static constexpr char kVideoMark[] = "<sprite=\"Icon Ad\" index=0>";
    static constexpr char kEquipped[] = "Equipped";

    void Appear() override;
    void UpdateMoney();
    // Highlights ball `index`; an owned ball is equipped.
    void UpdateUI(int index);
    // Removes the highlight of ball `ballId`'s button.
    void UnselectButton(int ballId);

    void OnClose();
    void OnBuy();
    // The strip's arrows: `value` steps of one ball (negative to the right).
    void OnClickButton(int value);

protected:
    void Update() override;

private:
    ButtonShop* Button(int ballId) const;
    // `IdSelect` is now owned: it is equipped and the action reads "PLAY".
    void Equip();
    void Bought();
    // Tells the purchase of ball `id` (Bought) once it is kept; taps on the action wait meanwhile.
    void BoughtWhenKept(int id);
    tw::Routine TellWhenKept(tw::CopyLedger::Mark kept, int id);

    double _buyLockUntil = -1;
    bool _keeping = false;
};
