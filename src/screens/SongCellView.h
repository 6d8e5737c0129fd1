#pragma once
#include <array>
#include <functional>

#include "config/LevelModels.h"
#include "platform/Component.h"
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
class PopupResultMusic;
class PopupResultNormal;
class SongInfo;

// One song's row: its name, stars, favourite heart, its price (gems, a video, or
// nothing once unlocked), a preview button and a record disk that turns while the
// song plays. In the home screen's song list a tap pays for the song if it must and
// starts it in Music mode; placed in a result dialog it is the promoted song's bar,
// which unlocks the song and plays it from there.
class SongCellView : public tw::ListViewCell {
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
    const tw::Sprite* BarLockedSpr = nullptr;      // a song not owned yet
    static constexpr tw::Color kLockedTint{0.55f, 0.58f, 0.72f, 1};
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
    // Told when this row's preview starts (the list marks the selected song).
    std::function<void(SongCellView*)> selected;

    // What a song costs at the moment it starts: run it then; false when the payment
    // could not be made (too few gems by then), and nothing starts.
    using Payment = std::function<bool()>;

    // Binds the row to `info` (a song of the song list) at `dataIndex`.
    void SetData(SongInfo* info, int dataIndex);
    // The selection look: preview sprite, price pulse and disk.
    void SelectedChanged(bool selected);
    // The song's audio is built in or downloaded.
    bool CheckAudio() const;

    // List row: unlock the song if it must be (video or gems) and start it in Music mode.
    void OnSelectSong();
    // List row: start or stop the song's preview (fetching it first when it must).
    void OnPlayMusic();
    // List row: make the song a favourite or no longer one.
    void OnLike();
    // Toggles the preview of this row's song.
    void CheckMusic();
    // A song's download has finished: it becomes the selected song and plays; `row`
    // shows it as playing when it is still bound to that level.
    static void CheckMusicAfterDownload(tw::Ref<SongCellView> row, int level);

    // Result bar: unlock the song (by video or gems) and play it from the result dialog.
    void OnResult();
    // Result bar: start or stop the song's preview.
    void OnResultPlay();

protected:
    void OnDestroy() override;

private:
    void _Detach();
    // The song list's row in sight that shows `level`, or null.
    static SongCellView* _ListRowOf(int level);
    void _ShowSpinner(bool on);
    void _PaintPrice();
    void _PaintStars();
    void _PaintBackground();
    void _PaintPlaying(bool playing);
    void _StartResultPreview();
    void _StopResultPreview();
    void _ShowPlaying();
    // The song's audio did not load: the row goes back to idle.
    void _PreviewFailed();
    // Finds out what the song costs (a video now, gems later) and runs `start` with it.
    void _Purchase(std::function<void(Payment)> start);
    // List: pays and starts the song when its audio is here, else fetches it first.
    void _NewSong(Payment payment);
    // Result bar: the same, with the result dialog's retry as the start.
    void _NewSongResult(Payment payment);
    void _PlayFromResult(const Payment& payment);
    // Starts the song's download; `onComplete` once it is here. The download popup
    // opens when `withPopup`, and a failure closes it.
    void _Download(bool withPopup, std::function<void()> onComplete);

    const MusicModel* _song = nullptr;  // the bound song list entry's record
    SongInfo* _info = nullptr;
};
