#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "config/LevelModels.h"
#include "content/SongCatalogue.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/ui/ListViewCell.h"
#include "platform/ui/Sprite.h"

namespace tw {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace tw
class SongInfo;

// How one song is drawn as a bar, in the home screen's list (SongCellView) and in the
// result dialogs (SongResultBar): its name, stars, price (gems, a video, or nothing once
// unlocked), a preview button, a record disk that turns while the song plays and a
// spinner while it downloads. What its audio is doing comes from the song catalogue: the
// bar watches it and is drawn again once for each change of its song. (A list cell, so
// the list can place the row; the result bar is never in a list.)
class SongBarLook : public tw::ListViewCell, public SongCatalogue::Watcher {
public:
    static constexpr float kDiskSecondsPerTurn = 5.0f;
    static constexpr float kSpinnerSecondsPerTurn = 1.0f;
    static constexpr float kPricePulseScale = 1.3f;
    static constexpr float kPricePulseSeconds = 0.5f;

    // Set in the template.
    tw::Ref<tw::Text> txtSongTitle;
    tw::Ref<tw::Image> playImg;
    tw::Ref<tw::Image> priceIconImg;
    tw::Ref<tw::Image> bar;
    tw::Ref<tw::GameObject> linedown;              // download spinner
    std::array<const tw::Sprite*, 3> playSpr{};    // idle, playing, needs download
    std::array<const tw::Sprite*, 3> playPrice{};  // unlocked, by video, by gems
    std::array<const tw::Sprite*, 3> barBgSpr{};   // easy, normal, hard
    const tw::Sprite* barLockedSpr = nullptr;      // a song not owned yet
    static constexpr tw::Color kLockedTint{0.55f, 0.58f, 0.72f, 1};
    tw::Ref<tw::Transform> disk;
    tw::Ref<tw::Text> txtPrice;
    std::array<tw::Color, 2> colorHeart{tw::Color::White(), tw::Color::White()};  // not favourite, favourite
    tw::Ref<tw::Image> iconHeart;
    // Shown in the heart's place on a song the player brought (the list's rows only).
    tw::Ref<tw::GameObject> btnDelete;
    std::array<tw::Ref<tw::Image>, 3> listStar;
    tw::Ref<tw::GameObject> txtWatchAd;
    tw::Color starOn = tw::Color::White();
    tw::Color starOff{0.55f, 0.55f, 0.6f, 1};

    // Bound data.
    int dataIndex = 0;
    int level = 0;

    // Binds the bar to `info` (a song of the song list) at `index`.
    void SetData(SongInfo* info, int index);
    // The selection look: preview sprite, price pulse and disk.
    void SelectedChanged(bool selected);
    // The song's audio is built in or downloaded.
    bool CheckAudio() const;

    void OnSongChanged(std::string_view fileName, SongState state) override;

protected:
    void OnDestroy() override;

    // The look of the song's audio: the spinner while it downloads, the disk turning
    // while it is the song playing, the preview sprite.
    void PaintAudio();
    void PaintPlaying(bool playing);
    // Starts the song's download; `onComplete` once it is here. The download dialog
    // opens when `withPopup`, and a failure closes it.
    void Download(bool withPopup, std::function<void()> onComplete);

    const MusicModel* _song = nullptr;  // the bound song list entry's record

private:
    void Detach();
    void ShowSpinner(bool on);
    void PaintStars();
    void PaintPrice();
    void PaintBackground();

    SongInfo* _info = nullptr;
};
