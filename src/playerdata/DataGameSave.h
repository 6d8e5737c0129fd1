#pragma once
#include <memory>
#include <string>

#include "foundation/GameSession.h"
#include "playerdata/DataGameModel.h"

// Holds the one shared save record of the game session and keeps it in the file
// "datagame" in the writable data folder, as one line of JSON.
class DataGameSave {
public:
    static constexpr const char* DATA_LOCAL_NAME = "datagame";
    // The record every part of the game reads and changes; null until CheckInit.
    static std::shared_ptr<DataGameModel>& Record() { return Kept().record; }

    // Loads the record the first time it is called in a run; later calls do nothing.
    static void CheckInit();
    // Stamps lastLogin with the local clock and writes the whole record; false (logged)
    // when there is no record or the write failed, in which case the next save moment
    // writes it again.
    static bool SaveToLocal();
    // The record's JSON text.
    static std::string GetJson();
    // 20 characters drawn from capital letters, digits and 12 symbols.
    static std::string GetToken();
    // Starts the player afresh: a new record written at once, the social-login picture removed.
    static void ClearData();
    static std::string GetLocalFilePath(const std::string& fileName);

    // The file when there is one; otherwise a new record, written at once.
    static void LoadLocalProfileOrCreateNewIfNotExist();
    // Reads the file. Content that is not a JSON object (empty, cut short, null) is kept
    // as "datagame.bad" and the player starts with a new record, written at the next save.
    // A file that is there but cannot be read (no permission, an I/O error, a symbolic
    // link) is left alone: the run gets a new record that is never saved over it.
    static void LoadLocalUserData();
    // False, with a line naming the file, when the save file is there but cannot be read;
    // the game then does not start.
    static bool CheckReadable(std::string& problem);

    // Forgets the record, so that the next CheckInit loads again as at the start of a run.
    static void Unload();

private:
    // What the session keeps of the save.
    struct State {
        std::shared_ptr<DataGameModel> record;
        bool isInitLocal = false;
        // The file could not be read: saves are refused so it is not lost.
        bool keepFile = false;
    };
    static State& Kept() { return GameSession::Current().Part<State>(); }
    static std::shared_ptr<DataGameModel> NewRecordWithToken();
};
