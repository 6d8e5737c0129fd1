#include "fuzz/FuzzTarget.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "playerdata/DataGameSave.h"

// The save file as the game loads it at start, and the record written back.
TW_FUZZ_TARGET(savefile) {
    tw::Log::SetSink([](tw::LogLevel, std::string_view) {});
    tw::Device::SetPersistentDataPath(FuzzScratch());
    WriteFuzzFile(DataGameSave::DATA_LOCAL_NAME, AsText(data, size));
    DataGameSave::LoadLocalUserData();
    DataGameSave::GetJson();
    DataGameSave::Unload();
}
