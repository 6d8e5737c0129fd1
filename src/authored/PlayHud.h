#pragma once

class GameplayScene;

// The heads-up display of the play scene on the 1080x1920 design canvas: the gem
// counter, the pause button, the level header with its progress bar and stars, the
// song title and the praise word; plus the popup and effect canvases above it.
class PlayHud {
public:
    static constexpr int kHudSortOrder = 0;
    static constexpr int kPopup2SortOrder = 20;
    static constexpr int kPopup3SortOrder = 30;
    static constexpr int kFxSortOrder = 40;

    // Builds the canvases and hands the display's parts to the scene.
    static void Build(GameplayScene& scene);
};
