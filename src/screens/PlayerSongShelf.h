#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/SongImport.h"

// The game's side of the songs the player brings: files to import wait here (dropped on
// the window, picked in the file picker, named with --import-song) until the home screen
// shows, which imports them one at a time in its import dialog; a song kept or deleted
// is shown on the list at once.
class PlayerSongShelf {
public:
    // The program that proves a level winnable: the game itself (tests name the built game).
    static inline std::filesystem::path prover = "/proc/self/exe";

    // Queues a file for import.
    static void Ask(const std::filesystem::path& file);
    // The home screen's frame: takes files dropped on the window, and starts the next
    // import when none is under way.
    static void OnHomeFrame();
    // A song was kept: the lists are built again, "My songs" shows it, selected.
    static void Added(int level);
    // Deletes the player's song `level` (its music stops first when it plays).
    static void Delete(int level);
    // Keeps an import given up until its worker's step has ended, so that no frame waits for it.
    static void Retire(std::unique_ptr<SongImport> job);

private:
    struct Kept;
    static std::deque<std::filesystem::path>& Queue();
    static std::vector<std::unique_ptr<SongImport>>& Retired();
    static void Refresh();
};
