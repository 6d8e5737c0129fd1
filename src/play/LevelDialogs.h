#pragma once
#include <functional>
#include <string>

#include "playerdata/BestScores.h"

// The dialogs a level opens. They are screens, which sit above the play field, so
// the play scene's builder fills these in; the play field only calls them.
struct LevelDialogs {
    using Action = std::function<void()>;

    // The revive offer: `ActionYes` after a watched video, `ActionNo` on a decline.
    std::function<void(Action ActionYes, Action ActionNo)> showRevive;
    std::function<void()> showPause;
    // The results show the gems paid (`diamond`) and the score with the best kept.
    std::function<void(int level, const std::string& songTitle, int diamond, int star, const LevelScore& score)>
        showResultMusic;
    std::function<void(bool IsWin, const LevelScore& score, int diamond, float process)> showResultNormal;
    // The rating request; `action` goes on to the next level once it closes.
    std::function<void(Action action)> showRating;
    // The mid-game song or ball offer; `action` goes on to the next level once it closes.
    std::function<void(bool IsSong, Action action, bool IsFull)> showMidGame;
};
