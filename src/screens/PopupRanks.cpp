/*
 * Shows the player's own records at once and then asks for an online board whose answer comes back
 * through a callback. Appear builds the list of boards, resets the position and sends the first
 * request; Step moves the position and sends another. ReadBoard numbers its requests in
 * _questions, and Answered compares that number so a slow reply cannot replace a newer one. A page
 * that arrives goes to ShowPage, which fills the lines and switches the view; a missing page leads
 * back to the records with a note.
 */
#include "screens/PopupRanks.h"

#include <algorithm>
#include <cctype>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/BestScores.h"
#include "screens/AwardProgress.h"
#include "screens/RanksReport.h"
#include "services/GameServicesManager.h"

namespace {
constexpr std::size_t kIdTail = 4;  // the characters of an id that name another player

std::string Localized(const std::string& key) { return Toolkit::LocalizationManager::Instance()->LoadKey(key); }
}  // namespace

void PopupRanks::Show() {
    if (PopupRanks* popup = CheckInstance()) popup->Appear();
}

std::vector<std::pair<int, int>> PopupRanks::BestSongs(int count) {
    DataManager& data = Data();
    std::vector<std::pair<int, int>> songs;
    for (int level = 1, last = data.MusicHighestLevel(); level <= last; ++level)
        songs.emplace_back(level, data.GetMusicStar(level));
    // The list is built in ascending level order and the sort is stable, so equal stars keep that
    // order: levels 1, 2, 3 with 2, 3, 2 stars become 2, 1, 3.
    std::stable_sort(songs.begin(), songs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The count must not be negative, since the cast would turn it into a huge size and nothing
    // would be cut.
    if (songs.size() > static_cast<std::size_t>(count)) songs.resize(static_cast<std::size_t>(count));
    return songs;
}

std::string PopupRanks::SongBestText(int score) { return Localized("BEST") + " " + std::to_string(score); }

std::string PopupRanks::EntryName(const tw::LeaderboardPage::Entry& entry, const std::string& playerId) {
    // The check for an empty player id keeps an entry that has an empty id itself from being shown
    // as the player.
    if (!playerId.empty() && entry.userId == playerId) return Localized("You");
    std::string name = Localized("Player");
    name.push_back(' ');
    // Starting at the size less min(size, 4) keeps the unsigned subtraction from wrapping, so a
    // shorter id is used whole. The id "ab12cd" starts at 2 and gives "12CD". The cast to unsigned
    // char is needed because toupper is undefined for negative values.
    for (std::size_t i = entry.userId.size() - std::min(entry.userId.size(), kIdTail); i < entry.userId.size(); ++i)
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(entry.userId[i]))));
    return name;
}

void PopupRanks::Appear() {
    Popups::Appear();
    FillRecords();
    _boards = {0};
    // BestSongs also returns levels without a score, so those are filtered out here, and fewer
    // than kSongRows song boards may follow the 0.
    for (const auto& [level, stars] : BestSongs(kSongRows))
        if (BestScores::Music(level) > 0) _boards.push_back(level);
    _board = 0;
    if (arrows) arrows->SetActive(_boards.size() > 1);
    if (tabs) tabs->SetActive(false);
    ShowView(false);
    // The note is set before the request, so it could not overwrite an answer delivered during the
    // call itself.
    Note(kReading);
    ReadBoard();
    AnimateAppear();
}

void PopupRanks::FillRecords() {
    if (txtLevel) txtLevel->SetText(std::to_string(Data().ArcadePassedLevel()));
    if (txtScore) txtScore->SetText(std::to_string(BestScores::Arcade()));
    if (txtStars) txtStars->SetText(std::to_string(AwardProgress::MusicStars()));
    // The number of songs asked for follows the rows present in the dialog, not kSongRows.
    const std::vector<std::pair<int, int>> best = BestSongs(static_cast<int>(songs.size()));
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const SongView& view = songs[i];
        if (view.row) view.row->SetActive(i < best.size());
        // A row without a song is only hidden; its old texts stay in it unseen.
        if (i >= best.size()) continue;
        if (view.txtName) view.txtName->SetText(Data().GetMusicConfig(best[i].first).title);
        if (view.txtBest) view.txtBest->SetText(SongBestText(BestScores::Music(best[i].first)));
        for (std::size_t star = 0; star < view.stars.size(); ++star)
            if (view.stars[star]) view.stars[star]->color = static_cast<int>(star) < best[i].second ? starOn : starOff;
    }
}

void PopupRanks::ReadBoard() {
    const int board = BoardShown();
    if (txtBoardName)
        txtBoardName->SetText(board == 0 ? Localized("Highest Level") : Data().GetMusicConfig(board).title);
    const int question = ++_questions;
    // The answer may come after the dialog has gone, so the callback tests its reference before
    // using it.
    GameServicesManager::ReadBoard(
        board, [self = tw::Ref<PopupRanks>(this), question](const std::optional<tw::LeaderboardPage>& page) {
            if (self) self->Answered(question, page);
        });
}

void PopupRanks::Answered(int question, const std::optional<tw::LeaderboardPage>& page) {
    // Two quick presses of an arrow after the first read raise _questions from 1 to 3, so replies
    // 1 and 2 are dropped, failures included, and only reply 3 is shown.
    if (question != _questions) return;
    if (!page) {
        // The tabs are hidden too, because the board view may still hold the lines of a board read
        // earlier.
        if (tabs) tabs->SetActive(false);
        ShowView(false);
        Note(kOffline);
        return;
    }
    ShowPage(*page);
}

void PopupRanks::ShowPage(const tw::LeaderboardPage& page) {
    // BoardShown still names the board this page belongs to when the call comes from Answered,
    // since Step sends a new request whenever it moves the position.
    RanksReport::Record(GameServicesManager::BoardId(BoardShown()), page);
    Note(nullptr);
    if (tabs) tabs->SetActive(true);
    for (std::size_t i = 0; i < topLines.size(); ++i)
        FillLine(topLines[i], i < page.top.size() ? &page.top[i] : nullptr, page.playerId, lineBack, playerBack);
    // The player's place among the neighbours, unless the first entries already show it.
    const std::int64_t rank = page.PlayerRank();
    // Only entries that have a line count as shown: with five lines, a player seventh in page.top
    // is not visible there, so the neighbours are filled in.
    const bool inTop =
        std::any_of(page.top.begin(), page.top.begin() + std::min(page.top.size(), topLines.size()),
                    [&](const tw::LeaderboardPage::Entry& entry) { return entry.userId == page.playerId; });
    const std::size_t around = inTop ? 0 : page.around.size();
    for (std::size_t i = 0; i < aroundLines.size(); ++i)
        FillLine(aroundLines[i], i < around ? &page.around[i] : nullptr, page.playerId, lineBack, playerBack);
    // A rank of 0 is taken as having no place on the board.
    if (txtNotOnBoard) txtNotOnBoard->gameObject()->SetActive(rank == 0 && !inTop);
    ShowView(true);
}

void PopupRanks::FillLine(const BoardLine& line, const tw::LeaderboardPage::Entry* entry, const std::string& playerId,
                          const tw::Color& back, const tw::Color& playerBack) {
    if (line.row) line.row->SetActive(entry != nullptr);
    if (!entry) return;
    if (line.txtRank) line.txtRank->SetText(std::string(1, '#').append(std::to_string(entry->rank)));
    if (line.txtName) line.txtName->SetText(EntryName(*entry, playerId));
    if (line.txtValue) line.txtValue->SetText(std::to_string(entry->value));
    if (line.back) line.back->color = entry->userId == playerId ? playerBack : back;
}

void PopupRanks::Step(int by) {
    const auto count = static_cast<int>(_boards.size());
    // The signed arithmetic wraps both ways: with 3 boards, stepping -1 from 0 gives (0 - 1 + 3) %
    // 3 = 2. The list holds at least the 0 entry, so the division is never by zero.
    _board = static_cast<std::size_t>((static_cast<int>(_board) + by % count + count) % count);
    ReadBoard();
}

void PopupRanks::ShowView(bool board) {
    if (boardView) boardView->SetActive(board);
    if (recordsView) recordsView->SetActive(!board);
    for (const auto& [tab, open] : {std::pair{tabBoard, board}, std::pair{tabRecords, !board}}) {
        if (!tab) continue;
        tab->SetInteractable(!open);
        if (auto* image = tab->GetComponent<tw::Image>()) image->color = open ? tabOn : tabOff;
    }
}

// A null key hides the note.
void PopupRanks::Note(const char* key) {
    if (!txtNote) return;
    txtNote->gameObject()->SetActive(key != nullptr);
    if (key) txtNote->SetText(Localized(key));
}

void PopupRanks::OnClose() { CloseByButton(); }
