/*
 * Reads one song level from a folder, has LevelTrial play it in Music mode, and turns the outcome
 * into a line on `out` and an exit status.
 */
#include "app/PlayerSongProof.h"

#include <unistd.h>

#include <ostream>
#include <string>
#include <system_error>

#include "app/LevelTrial.h"
#include "config/PlayerSongLevels.h"
#include "content/PlayerSongs.h"

namespace fs = std::filesystem;

int PlayerSongProof::Run(const fs::path& folder, std::ostream& out) {
    std::string problem;
    const int number = PlayerSongLevels::kFirstLevel;
    const std::optional<MusicModel> level = PlayerSongs::ReadLevel(folder, number, problem);
    if (!level) {
        out << "no level: " << problem << "\n";
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("tumblewick-song-proof-" + std::to_string(::getpid()));
    int status = 1;
    {
        // Place runs again for each draw, after the engine has restarted. The enclosing block ends
        // the trial and its game session before the scratch folder is removed.
        LevelTrial trial(scratch, [&] { PlayerSongs::Place(*level, folder); });
        const LevelTrial::Outcome outcome = trial.Play(EGameMode::Music, number);
        out << (outcome.won ? "won" : "lost " + outcome.what) << "\n";
        status = outcome.won ? 0 : 1;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return status;
}
