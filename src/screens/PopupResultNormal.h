#pragma once
#include <any>

#include "platform/Object.h"
#include "playerdata/BestScores.h"
#include "screens/Popups.h"

namespace tw {
class Image;
class Text;
}  // namespace tw
class AnimIcon;
class ResultScoreView;
class SongResultBar;

// The Arcade result after a lost level: the level reached ("from" and "to" with the
// share of the level played on a bar), the run's score and the best, the gems paid, a
// promoted song to play next,
// and the buttons to try again, go home or share the screen.
class PopupResultNormal : public PopupInstance<PopupResultNormal> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupResultNormal/Popup Result Normal";
    static constexpr float kBarFullWidth = 736.0f;
    static constexpr float kBarHeight = 21.0f;

    tw::Ref<tw::Text> txtDiamond;
    tw::Ref<tw::Text> txtLvfrom, txtLvto;
    tw::Ref<tw::Image> barProcess;  // the bar's fill, kBarFullWidth wide at a whole level
    tw::Ref<SongResultBar> barNewSong;
    tw::Ref<AnimIcon> iconEffect;
    tw::Ref<ResultScoreView> scoreView;

    // Opens the dialog with the gems paid (`diamond`), the share played (`process`)
    // and the run's score with the Arcade best.
    static void Show(bool IsWin, const LevelScore& score, int diamond, float process);

    void Appear() override;

    void OnRetry();
    void OnHome();
    void OnShare();

private:
    void ApplyData(const LevelScore& score, int diamond, float process);
};
