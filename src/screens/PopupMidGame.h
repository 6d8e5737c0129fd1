#pragma once
#include <any>
#include <functional>
#include <optional>

#include "config/LevelModels.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/ui/Sprite.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace tw
class AnimIcon;

// The offer between Arcade levels: the first locked song (play it now or preview it,
// for a video) or a ball (claim it for a video, or, with every ball owned, try a
// random one).
class PopupMidGame : public PopupInstance<PopupMidGame> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupMidGame/Popup Mid Game";
    static constexpr float kClaimCloseSeconds = 0.5f;
    static constexpr float kDiskSecondsPerTurn = 5.0f;

    tw::Ref<tw::Text> txtSongTitle;
    tw::Ref<tw::Image> icon;  // the song's play button
    tw::Ref<tw::Transform> disk;
    const tw::Sprite* sprDown = nullptr;
    const tw::Sprite* play = nullptr;
    const tw::Sprite* pause = nullptr;
    bool isPlay = false;
    std::optional<MusicModel> data;  // the offered song
    tw::Ref<tw::Image> imgBall;
    tw::Ref<tw::GameObject> objSong;
    tw::Ref<tw::GameObject> objBall;
    tw::Ref<AnimIcon> animSong;
    tw::Ref<AnimIcon> animBall;
    tw::Ref<AnimIcon> iconEffect;
    tw::Ref<tw::GameObject> btnUse;
    tw::Ref<tw::GameObject> btnClaim;
    bool isFull = false;
    bool hadPlayed = false;
    int levelBall = 0;  // 0-based index in the ball table

    // Opens the song offer (`IsSong`) or the ball offer; `action` continues the play
    // flow after the close; `IsFull`: every ball is owned.
    static void Show(bool IsSong, std::function<void()> action, bool IsFull);

    void Appear() override;
    void Disappear() override;

    void OnPlay();
    void OnDownLoad();
    void OnLoseIt();
    void OnClaim();
    void OnUse();
    void OnLoseItBall();

private:
    void SetData(bool IsSong);
    void SetSong();
    void SetBall();
    bool HasAudio() const;
    void StartPreview();
    void StopPreview();
    // Unlocks the offered song as the selected one and plays it on the next level.
    void UnlockAndPlay();
    // Fetches the offered song; once it is here it plays, then `then` runs.
    void DownloadSong(std::function<void()> then);

    // The claim's close, half a second after the tap.
    tw::TweenHandle _claimClose;
};
