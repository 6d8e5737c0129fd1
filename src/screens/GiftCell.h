#pragma once
#include <array>

#include "platform/Object.h"
#include "platform/ui/ListViewCell.h"
#include "platform/ui/Sprite.h"
#include "screens/GiftInfo.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw

// One row of the free-gift list: a ball or a song, claimed for one rewarded video.
// A claimed ball is equipped and played at once; a claimed song is unlocked and
// played in Music mode (fetched first when it is not on the device). A song's row
// also previews it.
class GiftCell : public tw::ListViewCell {
public:
    tw::Ref<tw::Text> txtSongTitle;
    tw::Ref<tw::Image> playImg;
    tw::Ref<tw::Image> priceIconImg;
    tw::Ref<tw::Image> bar;
    tw::Ref<tw::Image> imgIconBall;
    tw::Ref<tw::GameObject> objectIcon;
    std::array<const tw::Sprite*, 3> barBgSpr{};  // easy (and balls), normal, hard
    std::array<const tw::Sprite*, 3> playSpr{};   // idle, -, needs download

    int dataIndex = 0;
    GiftInfo gift;
    int level = 0;
    bool isPlay = false;

    void SetData(const GiftInfo& info, int index);
    void OnSelectSong();
    void OnPlayMusic();

private:
    void PaintPlayButton();
    // A gift song is the player's: unlocked (and saved) and counted.
    static void Claim(int level);
    // The selected song becomes `level` (its music stops for it), shown on the cassette
    // and in the song list.
    static void SelectLevel(int level);
    static void PlayMusicLevel();
    static void PreviewLevel(int level);
};
