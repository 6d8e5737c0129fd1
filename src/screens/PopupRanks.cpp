#include "screens/PopupRanks.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/BestScores.h"
#include "screens/AwardProgress.h"

void PopupRanks::Show() {
    if (PopupRanks* popup = CheckInstance()) popup->Appear();
}

std::vector<std::pair<int, int>> PopupRanks::BestSongs(int count) {
    DataManager& data = Data();
    std::vector<std::pair<int, int>> songs;
    for (int level = 1, last = data.MusicHighestLevel(); level <= last; ++level)
        songs.emplace_back(level, data.GetMusicStar(level));
    std::stable_sort(songs.begin(), songs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (songs.size() > static_cast<std::size_t>(count)) songs.resize(static_cast<std::size_t>(count));
    return songs;
}

std::string PopupRanks::SongBestText(int score) {
    return Toolkit::LocalizationManager::Instance()->LoadKey("BEST") + " " + std::to_string(score);
}

void PopupRanks::Appear() {
    Popups::Appear();
    if (TxtLevel) TxtLevel->SetText(std::to_string(Data().ArcadePassedLevel()));
    if (TxtScore) TxtScore->SetText(std::to_string(BestScores::Arcade()));
    if (TxtStars) TxtStars->SetText(std::to_string(AwardProgress::MusicStars()));
    const std::vector<std::pair<int, int>> best = BestSongs(static_cast<int>(Songs.size()));
    for (std::size_t i = 0; i < Songs.size(); ++i) {
        const SongView& view = Songs[i];
        if (view.Row) view.Row->SetActive(i < best.size());
        if (i >= best.size()) continue;
        if (view.TxtName) view.TxtName->SetText(Data().GetMusicConfig(best[i].first).Title);
        if (view.TxtBest) view.TxtBest->SetText(SongBestText(BestScores::Music(best[i].first)));
        for (std::size_t star = 0; star < view.Stars.size(); ++star)
            if (view.Stars[star]) view.Stars[star]->color = static_cast<int>(star) < best[i].second ? StarOn : StarOff;
    }
    AnimateAppear();
}

void PopupRanks::OnClose() { CloseByButton(); }
