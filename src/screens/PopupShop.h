#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class RectTransform;
class Text;
}  // namespace tw
class AnimIcon;
class BallShowcase;
class ButtonShop;

// The ball shop: a strip of every ball above a preview of the highlighted one, its
// name and one action: "PLAY" for an owned ball (highlighting it equips it), its gem
// price, or a video for a ball that has no price.
class PopupShop : public PopupInstance<PopupShop> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupShop/Popup Shop";
    static constexpr float kStripStep = 275.0f;
    static constexpr float kStripLeftmost = -2335.0f;  // the strip's x at its last ball
    static constexpr float kStripRightmost = -415.0f;  // the strip's x at its first ball
    static constexpr float kStripSeconds = 0.2f;
    // After a purchase the action button waits this long, so a double tap does not
    // also start a level.
    static constexpr float kBuyLockSeconds = 0.6f;

    tw::Ref<tw::GameObject> Contain;  // its children are the ball buttons, in order
    std::vector<tw::Ref<ButtonShop>> ListButton;
    tw::Ref<tw::Text> TxtMoney;
    tw::Ref<tw::Text> TxtPrice;
    tw::Ref<tw::Text> TxtName;
    tw::Ref<BallShowcase> Showcase;
    tw::Ref<tw::GameObject> OjectShow;
    tw::Ref<tw::Text> ContentBuy;
    tw::Ref<tw::GameObject> BtnL, BtnR;
    tw::Ref<tw::RectTransform> ContentScroll;
    tw::Ref<AnimIcon> IconEffect;
    int IdSelect = 1;

    static void Show();
    // The price caption: the decimal price and the gem sprite.
    static std::string PriceText(int price);
    // The caption of a ball given for a video: the word for an ad and the video sprite.
    static std::string VideoText();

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
    ButtonShop* _Button(int ballId) const;
    // `IdSelect` is now owned: it is equipped and the action reads "PLAY".
    void _Equip();
    void _Bought();

    double _buyLockUntil = -1;
};
