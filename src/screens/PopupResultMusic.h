#pragma once
#include <any>
#include <array>
#include <string>

#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "playerdata/BestScores.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw
class AnimIcon;
class ResultScoreView;
class SongResultBar;

// The result of a song, won or lost: its stars, the song's title with the favourite
// heart, the score with the song's best, the gems paid, a promoted song to play next, and the buttons to close, try
// again, go home or share the screen.
class PopupResultMusic : public PopupInstance<PopupResultMusic> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupResultMusic/Popup Result Music";

    std::array<tw::Ref<tw::Image>, 3> goStars;       // grey (desaturated) where not earned
    std::array<tw::Ref<tw::GameObject>, 3> listObj;  // one shown per earned star
    tw::Ref<tw::Text> txtDiamond;
    tw::Ref<tw::Text> txtSongTitle;
    tw::Ref<tw::Image> heart;
    tw::Color red{1.0f, 0.3f, 0.4f, 1};  // the heart of a favourite song
    tw::Ref<SongResultBar> barNewSong;
    tw::Ref<AnimIcon> iconEffect;
    tw::Ref<ResultScoreView> scoreView;
    int diamond = 0;
    int star = 0;
    int level = 0;

    static void Show(int level, const std::string& songTitle, int diamond, int star, const LevelScore& score);

    void Appear() override;

    void OnClose();
    void OnRetry();
    void OnHome();
    void OnShare();
    void OnLike();

private:
    void ApplyData(int songLevel, const std::string& songTitle, int gemsWon, int starsWon, const LevelScore& score);
    void PaintHeart();
};
