#pragma once
#include <functional>
#include <string>

#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class Text;
}
class AnimIcon;

// The question before a video unlocks a song: the song's name and "Watch a video to
// unlock this song?". Accepting runs the opener's action (the video) once the dialog has
// closed; declining runs nothing.
class PopupUnlockSong : public PopupInstance<PopupUnlockSong> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupUnlockSong/Popup UnlockSong";

    tw::Ref<tw::Text> txtSong;
    tw::Ref<AnimIcon> iconEffect;

    static void Show(const std::string& songName, std::function<void()> ActionYes);

    void Appear() override;
    void OnClaim();
    void OnLoseIt();

private:
    std::function<void()> _onYes;
};
