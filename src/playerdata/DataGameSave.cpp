/*
 * Loads, holds and writes the player's record. CheckInit runs once per session and leads to one of
 * three outcomes: the file's record, a new record in place of a missing or damaged file, or a new
 * record that may not be saved because the file could not be read. The last case is carried by
 * keepFile, which SaveToLocal checks before each write. CheckInit has to come before anything that
 * uses Record, since the pointer is null until then.
 */
#include "playerdata/DataGameSave.h"

#include <filesystem>
#include <string_view>

#include "platform/BoundedJson.h"
#include "platform/DataFolderFile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/SoundManager.h"
#include "playerdata/FileHelper.h"

namespace {
constexpr std::string_view kTokenAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()_+";
constexpr int kTokenLength = 20;

std::string Serialize(const DataGameModel& record) {
    // An indent of -1 puts the JSON on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw and the save would be lost.
    return DataGameModel::Fields().Write(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

void DataGameSave::CheckInit() {
    if (Kept().isInitLocal) return;
    Kept().isInitLocal = true;
    LoadLocalProfileOrCreateNewIfNotExist();
    // The saved switches are on (1) or off (0).
    tw::SoundManager::SetMusicVolume(Record()->musicVolume != 0 ? 1.0f : 0.0f);
    // One saved switch governs both the sound effects and the interface sounds.
    tw::SoundManager::SetSoundVolume(Record()->soundVolume != 0 ? 1.0f : 0.0f);
    tw::SoundManager::SetUISoundVolume(Record()->soundVolume != 0 ? 1.0f : 0.0f);
}

void DataGameSave::Unload() {
    // Nothing is written here, so changes since the last save are dropped. Clearing keepFile as
    // well lets the next load judge the file anew.
    Record().reset();
    Kept().isInitLocal = false;
    Kept().keepFile = false;
}

bool DataGameSave::CheckReadable(std::string& problem) {
    const std::string file = GetLocalFilePath(DATA_LOCAL_NAME);
    const tw::DataFolderFile::Contents contents = tw::DataFolderFile::Read(file);
    // Only a refused read is a problem; a missing or damaged file passes, because loading can
    // start afresh from those.
    if (contents.state != tw::DataFolderFile::Contents::State::Refused) return true;
    problem = "cannot read the save file " + file + ": " + contents.error;
    return false;
}

std::string DataGameSave::GetLocalFilePath(const std::string& fileName) {
    return FileHelper::GetWritablePath(fileName);
}

std::string DataGameSave::GetToken() {
    std::string token;
    for (int i = 0; i < kTokenLength; ++i)
        token +=
            kTokenAlphabet[static_cast<std::size_t>(tw::Random::Range(0, static_cast<int>(kTokenAlphabet.size())))];
    return token;
}

std::shared_ptr<DataGameModel> DataGameSave::NewRecordWithToken() {
    auto record = std::make_shared<DataGameModel>();
    record->playFabToken = GetToken();
    return record;
}

void DataGameSave::LoadLocalProfileOrCreateNewIfNotExist() {
    std::error_code ec;
    if (std::filesystem::exists(GetLocalFilePath(DATA_LOCAL_NAME), ec)) {
        LoadLocalUserData();
        return;
    }
    Record() = NewRecordWithToken();
    // Saved at once, so the new token is in the file from the first run.
    SaveToLocal();
}

void DataGameSave::LoadLocalUserData() {
    const std::string file = GetLocalFilePath(DATA_LOCAL_NAME);
    const tw::DataFolderFile::Contents contents = tw::DataFolderFile::Read(file);
    if (contents.state == tw::DataFolderFile::Contents::State::Refused) {
        // Not read is not damaged: the file stays as it is and nothing is written over it.
        tw::Log::Error("[DataGameSave] LoadLocalUserData(): cannot read the save file " + file + ": " + contents.error +
                       "; it is left as it is");
        // From here until Unload, SaveToLocal refuses to write. The game still gets a usable
        // record, but its progress lasts only for the session.
        Kept().keepFile = true;
        Record() = NewRecordWithToken();
        return;
    }
    if (!contents.bytes.empty()) {
        const auto json = tw::ParseBoundedJson<nlohmann::ordered_json>(contents.bytes);
        // Valid JSON of another kind, such as null or an array, falls through to the damaged path
        // below, as does an empty file.
        if (json.is_object()) {
            // The fields are read into a separate record that starts with the default values, and
            // it becomes the shared one only once it is filled.
            auto record = std::make_shared<DataGameModel>();
            DataGameModel::Fields().Read(*record, json);
            Record() = std::move(record);
            return;
        }
    }
    // Keep what was read and is damaged, in case it can be mended by hand.
    std::error_code ec;
    // The error code overload keeps a failed rename from throwing, so the player still gets a
    // record. A successful rename replaces an earlier .bad file.
    std::filesystem::rename(file, file + ".bad", ec);
    tw::Log::Warning("[DataGameSave] LoadLocalUserData(): unreadable save file kept as " + file +
                     ".bad; starting afresh");
    Record() = NewRecordWithToken();
}

bool DataGameSave::SaveToLocal() {
    if (!Record()) {
        tw::Log::Error("[DataGameSave] SaveToLocal(): no record loaded");
        return false;
    }
    if (Kept().keepFile) {
        tw::Log::Error("[DataGameSave] SaveToLocal(): the save file could not be read; it is not written over");
        return false;
    }
    // Stamped before serialising, so the file carries the time of this very save.
    Record()->lastLogin.Stamp(DateTime::Now());
    if (!FileHelper::SaveFileWithPassword(Serialize(*Record()), DATA_LOCAL_NAME, "")) {
        tw::Log::Error("[DataGameSave] SaveToLocal(): the save file was not written");
        return false;
    }
    return true;
}

std::string DataGameSave::GetJson() {
    // Loading first makes sure there is a record to serialise, even when this is the first call of
    // the session.
    CheckInit();
    return Serialize(*Record());
}

void DataGameSave::ClearData() {
    // The new record has to be in place before SaveToLocal, which writes whatever Record holds.
    // Code that kept its own pointer to the old record no longer sees the shared one.
    Record() = std::make_shared<DataGameModel>();
    FileHelper::DeleteFile(DATA_LOCAL_NAME);
    SaveToLocal();
    FileHelper::DeleteFile("avatar.png");
}
