#include "foundation/GameSession.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "playerdata/DataGameModel.h"
#include "playerdata/DataGameSave.h"

// The save file as the game loads it at start, and the record as it would be written back.
TW_FUZZ_TARGET(savefile) {
    const GameSession session;  // each input read by a fresh game
    tw::Log::SetSink([](tw::LogLevel, std::string_view) {});
    tw::Device::SetPersistentDataPath(FuzzScratch());
    tw::Random::InitState(1);  // a fresh record's token: the same run for the same input
    WriteFuzzFile(DataGameSave::DATA_LOCAL_NAME, AsText(data, size));
    DataGameSave::LoadLocalUserData();
    if (DataGameSave::Record())
        DataGameModel::Fields()
            .Write(*DataGameSave::Record())
            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    DataGameSave::Unload();
}
