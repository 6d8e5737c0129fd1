#pragma once
#include <functional>
#include <string>

// The dialogs a level opens. They are screens, which sit above the play field, so
// the play scene's builder fills these in; the play field only calls them.
struct LevelDialogs {
    using Action = std::function<void()>;

    // The revive offer: `ActionYes` after a watched video, `ActionNo` on a decline.
    std::function<void(Action ActionYes, Action ActionNo)> ShowRevise;
    std::function<void()> ShowPause;
    std::function<void(int level, const std::string& NameSong, int diamond, int star)> ShowResultMusic;
    std::function<void(bool IsWin, int score, int diamond, float process)> ShowResultNormal;
    // The rating request; `action` goes on to the next level once it closes.
    std::function<void(Action action)> ShowRating;
    // The mid-game song or ball offer; `action` goes on to the next level once it closes.
    std::function<void(bool IsSong, Action action, bool IsFull)> ShowMidGame;
};
