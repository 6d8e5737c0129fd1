/*
 * Turns the command line into one run and returns its exit status: the screenshot gallery if asked
 * for, else the song proof, else the game itself.
 */
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/PlayerSongProof.h"
#include "app/ScreenGallery.h"

int main(int argc, char** argv) {
    const auto processStart = GameApp::Clock::now();
    int status = 0;
    auto options = AppOptions::FromCommandLine(argc, argv, status);
    // Without options there is nothing to run, and `status` already holds the exit status that
    // parsing set.
    if (!options) return status;
    if (!options->gallery.empty()) return ScreenGallery(*options).Write();
    if (!options->proveSong.empty()) return PlayerSongProof::Run(options->proveSong, std::cout);
    return GameApp(std::move(*options), processStart).Run();
}
