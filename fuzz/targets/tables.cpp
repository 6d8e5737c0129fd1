#include <array>

#include "config/ConfigError.h"
#include "config/DataManager.h"
#include "foundation/GameSession.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Device.h"
#include "platform/Log.h"

// A downloaded table as the game reads it (the first byte picks which), then every
// floor's piece strings and every level row of the tables that hold them.
TW_FUZZ_TARGET(tables) {
    const GameSession session;  // each input read by a fresh game
    static const std::array<const char*, 7> kTables{"arcade", "music", "general", "color", "ball", "floor", "endless"};
    if (size == 0) return;
    tw::Log::SetSink([](tw::LogLevel, std::string_view) {});
    tw::Device::SetPersistentDataPath(FuzzScratch());
    const char* table = kTables[data[0] % kTables.size()];
    WriteFuzzFile(std::string("configs/") + table + ".csv", AsText(data + 1, size - 1));
    try {
        DataManager manager;
        manager.RefreshDictionary();
        for (int type = 0; type <= static_cast<int>(EFloorType::Start); ++type)
            for (const auto& floor : manager.FloorsOf(static_cast<EFloorType>(type))) {
                floor->FixedPieces();
                floor->MovablePieces();
            }
        for (int level = 0; level <= manager.ArcadeHighestLevel() + 1; level += 7) manager.GetArcadeConfig(level);
        for (int level = 0; level <= manager.MusicHighestLevel() + 1; ++level) manager.GetMusicConfig(level);
    } catch (const ConfigError&) {
        // A damaged built-in table is refused with its own message; nothing more to read.
    }
}
