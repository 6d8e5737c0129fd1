/*
 * Turns a beat map into a row of floors. Make cuts the song into equal slices, asks Intensity
 * about the middle of each, and bends, caps and eases the answer into a class from 0 to kHardest.
 * The label and the diamond counts are then worked out from the finished floors.
 */
#include "content/SongLevelMaker.h"

#include <algorithm>
#include <cmath>

#include "content/PlayerSongs.h"

double SongLevelMaker::Intensity(const tw::BeatMap& map, double time) {
    const tw::BeatMap::Section* section = map.SectionAt(time);
    if (!section) return 0;
    double densest = 0;
    for (const tw::BeatMap::Section& each : map.sections) densest = std::max(densest, each.onsetRate);
    // Density is relative to this song's busiest section. Loudness 0.8 with half the top onset
    // rate gives 0.4 + 0.25 = 0.65.
    const double density = densest > 0 ? section->onsetRate / densest : 0;
    return std::clamp(0.5 * section->loudness + 0.5 * density, 0.0, 1.0);
}

MusicModel SongLevelMaker::Make(const tw::BeatMap& map, double seconds, const std::string& title, int levelNumber,
                                int ease) {
    MusicModel level;
    level.level = levelNumber;
    level.title = title;
    level.fileName = PlayerSongs::FileNameOf(levelNumber);
    level.price = 0;
    level.requiredTime = static_cast<int>(std::lround(seconds));
    // 200 s gives 50 floors; 20 s would give 5 and is raised to 8; 600 s would give 150 and is cut
    // to 100, so each floor then covers 6 s.
    const int floors = std::clamp(static_cast<int>(std::lround(seconds / kSecondsPerFloor)), kMinFloors, kMaxFloors);
    int sum = 0;
    for (int i = 0; i < floors; ++i) {
        const double time = (i + 0.5) * seconds / floors;
        // Bent down, so that only the loud, busy parts reach the hardest classes.
        const double bent = std::pow(Intensity(map, time), kBend);
        // Intensity 0.65 bends to 0.52, and 0.52 * 6 gives class 3. The min matters only at
        // intensity 1, which would give 6.
        int type = std::min(kHardest, static_cast<int>(bent * (kHardest + 1)));
        // The cap rises with time: 1 at 2 s, 3 at 10 s, 4 at 18 s.
        if (time < kRampSeconds)
            type =
                std::min(type, kHardestAtStart + static_cast<int>(time / kRampSeconds * (kHardest - kHardestAtStart)));
        type = std::max(0, type - ease);
        sum += type;
        level.floorTypes.push_back(static_cast<EFloorType>(type));
    }
    const double mean = static_cast<double>(sum) / floors;
    level.difficulty = mean < 1.5 ? "easy" : mean < 3.0 ? "normal" : "hard";
    // 50 floors give 7 diamonds, 3 of them required; 8 floors give 1 and 1.
    level.diamond = std::max(1, floors / kFloorsPerDiamond);
    level.requiredDiamond = std::max(1, level.diamond / 2);
    return level;
}
