#pragma once
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "screens/Popups.h"

namespace tw {
class Image;
class Text;
}  // namespace tw
class AnimIcon;
class ListScrollGift;

// The free gifts: a timed gem gift, claimable once its wait is over and then locked
// for the configured minutes, and a list of balls and songs, each for one video.
class PopupFreeGift : public PopupInstance<PopupFreeGift> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupFreeGift/Popup FreeGift";
    static constexpr float kIconDelaySeconds = 1.0f;

    tw::Ref<ListScrollGift> listData;
    tw::Ref<tw::Text> txtGemFree;
    tw::Ref<tw::Text> txtTime;
    tw::Ref<tw::Image> imgGift;
    tw::Ref<tw::Text> txtGem;
    tw::Ref<AnimIcon> iconGift;
    bool canCollect = false;

    static void Show();
    // The gift's caption: the decimal amount and the word for gems.
    static std::string GemsText(int gems);

    void Appear() override;
    // Refreshes the gift list, the amounts and the gem gift's state.
    void SetData();
    void OnClaimGem();
    void OnClose();

private:
    void ShowAvailable();
    void StartCountdown(double seconds);

    tw::RoutineHandle _countDown;
};
