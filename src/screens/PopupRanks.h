#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/services/LeaderboardPage.h"
#include "screens/Popups.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

// The player's records and the online board. The records: the highest Arcade level passed
// and the best Arcade score, the stars won in Music, and the songs with the most stars,
// each with its best score. With an online game service the dialog reads the board (the
// highest level's, and with the arrows those of the player's best songs) without waiting,
// and once it answers shows its first entries and, when they do not hold the player, the
// player's place between the neighbours, with tabs between the board and the records; with
// no service, or none answering, it shows the records with a note that the board is offline.
class PopupRanks : public PopupInstance<PopupRanks> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupRanks/Popup Ranks";
    static constexpr int kSongRows = 3;
    static constexpr int kStarsPerSong = 3;
    static constexpr int kTopLines = 5;
    static constexpr int kAroundLines = 5;  // the player and two either side
    // The note's texts (keys of the localization table).
    static constexpr char kReading[] = "Reading the online board...";
    static constexpr char kOffline[] = "The online board is offline: these are your own bests.";
    static constexpr char kNotOnBoard[] = "Not on this board yet: win to join it.";

    struct SongView {
        tw::Ref<tw::GameObject> row;
        tw::Ref<tw::Text> txtName;
        tw::Ref<tw::Text> txtBest;
        std::vector<tw::Ref<tw::Image>> stars;
    };
    // One entry of the board: its rank, who, and the level or score.
    struct BoardLine {
        tw::Ref<tw::GameObject> row;
        tw::Ref<tw::Image> back;
        tw::Ref<tw::Text> txtRank;
        tw::Ref<tw::Text> txtName;
        tw::Ref<tw::Text> txtValue;
    };
    tw::Ref<tw::Text> txtLevel;
    // A star the song has won, and one it has not.
    tw::Color starOn = tw::Color::White(), starOff{0.55f, 0.55f, 0.6f, 0.45f};
    tw::Ref<tw::Text> txtScore;
    tw::Ref<tw::Text> txtStars;
    std::vector<SongView> songs;

    tw::Ref<tw::GameObject> recordsView;  // the record rows
    tw::Ref<tw::GameObject> boardView;    // the board's view
    tw::Ref<tw::Text> txtNote;            // reading, or offline
    // The tabs between the board and the records, shown once the board answered.
    tw::Ref<tw::GameObject> tabs;
    tw::Ref<tw::Button> tabBoard, tabRecords;  // the open one cannot be pressed
    tw::Color tabOn = tw::Color::White(), tabOff{0.6f, 0.62f, 0.72f, 1};
    tw::Ref<tw::Text> txtBoardName;
    tw::Ref<tw::GameObject> arrows;  // shown when there is more than one board
    tw::Ref<tw::Text> txtNotOnBoard;
    std::vector<BoardLine> topLines;
    std::vector<BoardLine> aroundLines;
    tw::Color lineBack = tw::Color::White(), playerBack = tw::Color::White();

    static void Show();
    // Up to `count` song levels and their stars, most stars first (the lower level
    // first among equals).
    static std::vector<std::pair<int, int>> BestSongs(int count);
    // A song's best score as its row shows it, "BEST 112" in the player's language.
    static std::string SongBestText(int score);
    // Who an entry is, as the board shows it: "You", or "Player" and the end of the id.
    static std::string EntryName(const tw::LeaderboardPage::Entry& entry, const std::string& playerId);

    void Appear() override;
    void OnClose();
    // The arrows: the board before or after the one shown (the highest level's, then the
    // player's best songs').
    void OnPreviousBoard() { Step(-1); }
    void OnNextBoard() { Step(1); }
    // The tabs.
    void OnShowBoard() { ShowView(true); }
    void OnShowRecords() { ShowView(false); }
    // Shows `page` as the board of the one shown now.
    void ShowPage(const tw::LeaderboardPage& page);
    // The boards the arrows go through: 0 for the highest level, then song levels.
    const std::vector<int>& Boards() const { return _boards; }
    int BoardShown() const { return _boards.empty() ? 0 : _boards[_board]; }

private:
    void FillRecords();
    // Asks for the board shown; a later answer to an earlier question is dropped.
    void ReadBoard();
    void Answered(int question, const std::optional<tw::LeaderboardPage>& page);
    void Step(int by);
    void ShowView(bool board);
    void Note(const char* key);
    static void FillLine(const BoardLine& line, const tw::LeaderboardPage::Entry* entry, const std::string& playerId,
                         const tw::Color& back, const tw::Color& playerBack);

    std::vector<int> _boards{0};
    std::size_t _board = 0;
    int _questions = 0;  // board reads asked for
};
