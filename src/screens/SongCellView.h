#pragma once
#include <array>
#include <functional>
#include <optional>

#include "config/LevelModels.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/ui/Sprite.h"

namespace tw {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace tw
class PopupResultMusic;
class PopupResultNormal;
class SongInfo;

// One song's row: its name, stars, favourite heart, its price (gems, a video, or
// nothing once unlocked), a preview button and a record disk that turns while the
// song plays. Placed in a result dialog it is the promoted song's bar, which unlocks
// the song and plays it from there.
class SongCellView : public tw::Component {
public:
    static constexpr float kDiskSecondsPerTurn = 5.0f;
    static constexpr float kSpinnerSecondsPerTurn = 1.0f;
    static constexpr float kPricePulseScale = 1.3f;
    static constexpr float kPricePulseSeconds = 0.5f;

    // Set in the template.
    tw::Ref<tw::Text> SongName;
    tw::Ref<tw::Image> PlayImg;
    tw::Ref<tw::Image> PriceIconImg;
    tw::Ref<tw::Image> Bar;
    tw::Ref<tw::GameObject> linedown;              // download spinner
    std::array<const tw::Sprite*, 3> PlaySpr{};    // idle, playing, needs download
    std::array<const tw::Sprite*, 3> PlayPrice{};  // unlocked, by video, by gems
    std::array<const tw::Sprite*, 3> BarBgSpr{};   // easy, normal, hard
    tw::Ref<tw::Transform> Disk;
    tw::Ref<tw::Text> TxtPrice;
    std::array<tw::Color, 2> colorHeart{tw::Color::White(), tw::Color::White()};  // not favourite, favourite
    tw::Ref<tw::Image> IconHeart;
    std::array<tw::Ref<tw::Image>, 3> ListStar;
    tw::Ref<tw::GameObject> TxtWatchAd;
    tw::Color starOn = tw::Color::White();
    tw::Color starOff{0.55f, 0.55f, 0.6f, 1};
    // The result dialog holding this bar; empty in the song list.
    tw::Ref<PopupResultMusic> popup;
    tw::Ref<PopupResultNormal> popup2;

    // Bound data.
    int DataIndex = 0;
    int Level = 0;
    bool IsPlay = false;  // the bar's own preview is playing

    // Binds the row to `info` (a song of the song list) at `dataIndex`.
    void SetData(SongInfo* info, int dataIndex);
    // The selection look: preview sprite, price pulse and disk.
    void SelectedChanged(bool selected);
    // The song's audio is built in or downloaded.
    bool CheckAudio() const;

    // Result bar: unlock the song (by video or gems) and play it from the result dialog.
    void OnResult();
    // Result bar: start or stop the song's preview.
    void OnResultPlay();

protected:
    void OnDestroy() override;

private:
    void _Detach();
    void _ShowSpinner(bool on);
    void _PaintPrice();
    void _PaintStars();
    void _PaintBackground();
    void _PaintPlaying(bool playing);
    void _StartResultPreview();
    void _StopResultPreview();
    // Runs `payment` when the audio is here, else fetches it first and pays after.
    void _NewSongResult(std::function<void()> payment);
    void _PlayFromResult(std::function<void()> payment);
    // Starts the song's download; `onComplete` once it is here. The download popup
    // opens when `withPopup`, and a failure closes it.
    void _Download(bool withPopup, std::function<void()> onComplete);

    std::optional<MusicModel> _song;
    SongInfo* _info = nullptr;
};
