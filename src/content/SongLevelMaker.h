#pragma once
#include <string>

#include "config/LevelModels.h"
#include "platform/audio/BeatMap.h"

// Makes the level of a song the player brought, from its beat map: one floor for every
// few seconds of the song, each floor as hard as the part of the song it falls in (quiet
// parts easy, loud parts full of notes hard), and the first twenty seconds a ramp up from
// the easiest floors, so a level never opens on a hard one.
class SongLevelMaker {
public:
    static constexpr double kSecondsPerFloor = 4.0;
    static constexpr int kMinFloors = 8;
    static constexpr int kMaxFloors = 100;
    static constexpr double kRampSeconds = 20.0;
    // The hardest class a floor gets (EFloorType::Hard), and the hardest at the song's start.
    static constexpr int kHardest = 5;
    static constexpr int kHardestAtStart = 1;
    static constexpr int kFloorsPerDiamond = 7;
    // How a part's intensity becomes its floors' class: intensity^kBend of the hardest.
    static constexpr double kBend = 1.5;

    // The level `levelNumber` for `map` of a song of `seconds`; `ease` takes that many
    // classes off every floor (for a second try when the first level was not won).
    static MusicModel Make(const tw::BeatMap& map, double seconds, const std::string& title, int levelNumber,
                           int ease = 0);
    // How hard the song is at `time`, from 0 (silence) to 1 (the loudest, densest part).
    static double Intensity(const tw::BeatMap& map, double time);
};
