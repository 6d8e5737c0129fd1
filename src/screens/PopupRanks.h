#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw

// The player's records: the highest Arcade level passed and the best Arcade score,
// the stars won in Music, and the songs with the most stars, each with its best score.
class PopupRanks : public PopupInstance<PopupRanks> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupRanks/Popup Ranks";
    static constexpr int kSongRows = 3;
    static constexpr int kStarsPerSong = 3;

    struct SongView {
        tw::Ref<tw::GameObject> Row;
        tw::Ref<tw::Text> TxtName;
        tw::Ref<tw::Text> TxtBest;
        std::vector<tw::Ref<tw::Image>> Stars;
    };
    tw::Ref<tw::Text> TxtLevel;
    // A star the song has won, and one it has not.
    tw::Color StarOn = tw::Color::White(), StarOff{0.55f, 0.55f, 0.6f, 0.45f};
    tw::Ref<tw::Text> TxtScore;
    tw::Ref<tw::Text> TxtStars;
    std::vector<SongView> Songs;

    static void Show();
    // Up to `count` song levels and their stars, most stars first (the lower level
    // first among equals).
    static std::vector<std::pair<int, int>> BestSongs(int count);
    // A song's best score as its row shows it, "BEST 112" in the player's language.
    static std::string SongBestText(int score);

    void Appear() override;
    void OnClose();
};
