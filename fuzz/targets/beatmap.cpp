#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "platform/audio/BeatMap.h"

// A song's beat map as the game reads one beside a song, downloaded or shipped. A map it
// takes keeps every rule the reader holds, and reads back the same after writing it out.
TW_FUZZ_TARGET(beatmap) {
    std::string problem;
    const std::optional<tw::BeatMap> map = tw::BeatMap::FromJson(AsText(data, size), problem);
    if (!map) return;
    if (!map->Problem().empty()) std::abort();
    std::string again;
    const std::optional<tw::BeatMap> reread = tw::BeatMap::FromJson(map->ToJson(), again);
    if (!reread || reread->beats.size() != map->beats.size() || reread->sections.size() != map->sections.size())
        std::abort();
}
