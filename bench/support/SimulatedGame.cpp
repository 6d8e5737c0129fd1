/*
 * Readies an emptied temporary folder, then the engine, then the authored content. The engine must
 * be up before the content is registered; if it does not start, the process exits with status 1.
 */
#include "support/SimulatedGame.h"

#include <cstdio>
#include <cstdlib>

#include "authored/AuthoredContent.h"
#include "platform/Engine.h"

SimulatedGame::SimulatedGame(const char* folderName, unsigned seed, int drawnWidth, int drawnHeight)
    : mDir(std::filesystem::temp_directory_path() / folderName) {
    std::filesystem::remove_all(mDir);
    tw::EngineDesc desc = tw::EngineDesc::Defaults();
    desc.dataDir = mDir;
    desc.seed = seed;
    desc.audio = tw::EngineDesc::Audio::Silent;
    if (drawnWidth > 0 && drawnHeight > 0) {
        desc.surface = tw::EngineDesc::Surface::Offscreen;
        desc.window.width = drawnWidth;
        desc.window.height = drawnHeight;
    }
    if (std::string error; tw::Engine::Setup(std::move(desc), error) != tw::Engine::SetupResult::Started) {
        std::fprintf(stderr, "the engine does not start: %s\n", error.c_str());
        std::exit(1);
    }
    RegisterAuthoredContent();
}

SimulatedGame::~SimulatedGame() {
    // Members are destroyed after this body, so without the reset the session would outlive its
    // folder.
    mSession.reset();
    std::filesystem::remove_all(mDir);
}
