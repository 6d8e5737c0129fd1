#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

class GameObject;
class RectTransform;

// The local game services' own screens, drawn above every scene: the leaderboards
// and the achievements, each with a close button.
class GameServicesScreens {
public:
    static constexpr int kSortOrder = 29000;

    struct LeaderboardRow {
        std::string title;
        std::optional<std::int64_t> best;  // none before the first score
    };
    struct AchievementRow {
        std::string title;
        std::string description;
        bool unlocked = false;
    };
    // Each returns the screen's root object (gone once closed).
    static GameObject* ShowLeaderboards(const std::vector<LeaderboardRow>& rows);
    static GameObject* ShowAchievements(const std::vector<AchievementRow>& rows);

private:
    // The panel with its title and close button; rows go under it.
    static RectTransform* OpenScreen(const std::string& name, const std::string& title);
};

}  // namespace tw
