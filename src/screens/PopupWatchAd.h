#pragma once
#include <functional>

#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class Text;
}
class AnimIcon;

// The offer in front of the home screen's video: how many gems it pays. Accepting
// runs the opener's action once the dialog has closed; declining runs nothing.
class PopupWatchAd : public PopupInstance<PopupWatchAd> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupWatchAd/Popup WatchAd";

    tw::Ref<tw::Text> txtGem;
    tw::Ref<AnimIcon> iconEffect;

    static void Show(std::function<void()> ActionYes);
    // The decimal amount followed by the gem sprite.
    static std::string AmountText(int gems);

    void Appear() override;
    void OnClaim();
    void OnLoseIt();

private:
    std::function<void()> _onYes;
};
