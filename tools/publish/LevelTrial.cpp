/*
 * Plays a level in the real play scene with the bot and reports how it ended. The constructor sets
 * what holds for the whole process: data folder, offline mode, tables, screen size and silent
 * sound. Play then tries up to kDraws seeds, and for each _PlayDraw resets the game through
 * _Fresh, loads the scene and steps it until a win, a death or a time limit. Time is the game's
 * own clock, so the limits do not depend on the speed of the machine.
 */
#include "LevelTrial.h"

#include "ContentPublisher.h"
#include "app/AutoplayBot.h"
#include "app/GameState.h"
#include "authored/AuthoredContent.h"
#include "authored/MainZephyrScene.h"
#include "config/DataManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "play/GameController.h"
#include "play/PlayReport.h"

namespace {
// The frame step of an offscreen run of the game.
constexpr float kStep = 1.0f / 60.0f;

// PassedFloor counts floors already behind the ball, so 4 passed of 20 reads as "floor 5 of 20".
std::string FloorText(GameController& controller) {
    return "floor " + std::to_string(controller.PassedFloor() + 1) + " of " + std::to_string(controller.NumFloor());
}
}  // namespace

LevelTrial::LevelTrial(const std::filesystem::path& contentRoot, const std::filesystem::path& scratch)
    : mScratch(scratch) {
    tw::Device::SetPersistentDataPath(scratch);
    tw::Device::SetOffline(true);  // no videos, no downloads: the level alone
    // Kept in a member, so the folder's tables stay in force across the resets between levels.
    ContentPublisher::UseTables(contentRoot, mTables);
    tw::Screen::width = 540;
    tw::Screen::height = 960;
    tw::SoundManager::Open(tw::AudioDriver::Silent);
}

LevelTrial::~LevelTrial() {
    // Runs before the members are destroyed, so the game state goes while the table trials still
    // live.
    GameState::Reset();
    tw::SoundManager::Close();
    tw::Preferences::Close();
}

// Every level starts from a game as fresh as a first run's (an empty data folder too),
// so what one level left behind never decides the next, and a level's outcome is the
// same in any worker.
void LevelTrial::_Fresh() {
    GameState::Reset();
    // The preferences file lies in the scratch folder, so it is closed before the folder is
    // emptied and opened again once the folder is back.
    tw::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(mScratch, ec);
    std::filesystem::create_directories(mScratch, ec);
    tw::Preferences::Open(mScratch / "prefs.sqlite");
    tw::AudioClip::RegisterLoader();
    tw::RenderAssets::RegisterLoaders();
    tw::SpriteLibrary::RegisterLoader();
    tw::UiSystem::Install();
    RegisterAuthoredContent();
}

LevelTrial::Outcome LevelTrial::Play(EGameMode mode, int level) {
    Outcome first;
    for (int draw = 0; draw < kDraws; ++draw) {
        // Level 12 uses the seeds 12, 1012 and 2012. The first win ends the loop; after three
        // losses the report is that of seed 12.
        Outcome outcome = _PlayDraw(mode, level, static_cast<unsigned>(level + kSeedStride * draw));
        if (outcome.won) return outcome;
        if (draw == 0) first = std::move(outcome);
    }
    first.what += " (and on " + std::to_string(kDraws - 1) + " other draws of its floors)";
    return first;
}

// The level's floors come from `seed`, so every outcome can be replayed.
LevelTrial::Outcome LevelTrial::_PlayDraw(EGameMode mode, int level, unsigned seed) {
    _Fresh();
    // Seeded after the reset and before the scene loads, so random numbers used during setup
    // cannot shift the floors.
    tw::Random::InitState(seed);
    DataManager& data = Data();
    data.GameMode = mode;
    if (mode == EGameMode::Music)
        data.MusicLevel = level;
    else
        data.SetArcadePassedLevel(level - 1);
    tw::SceneManager::LoadSceneNow(MainZephyrScene::kName);
    AutoplayBot bot;  // no slips
    const double start = tw::Time::timeAsDouble();
    double lastPass = start;
    // No count of passed floors equals -1, so the stall clock starts anew on the first step that
    // has a controller, not while the scene is still coming up.
    int passed = -1;
    for (;;) {
        bot.Drive(kStep);
        tw::Engine::Step(kStep);
        // Looked at before the controller and the limits, so a win on the same step as a limit
        // still counts as a win. The count must be 0 when a draw begins, or its first step would
        // pass for a win.
        if (PlayReport::Count("won") > 0) return {true, "won"};
        GameController* controller = tw::FindObjectOfType<GameController>();
        if (!controller) continue;
        const double now = tw::Time::timeAsDouble();
        if (controller->Ball() && controller->Ball()->State() == EBallState::Die)
            return {false, "the ball died on " + FloorText(*controller)};
        if (controller->PassedFloor() != passed) {
            passed = controller->PassedFloor();
            lastPass = now;
        }
        if (now - lastPass > kStallSeconds)
            return {false, "no floor passed for " + std::to_string(static_cast<int>(kStallSeconds)) + " s on " +
                               FloorText(*controller)};
        if (now - start > kLevelSeconds)
            return {false, "not finished after " + std::to_string(static_cast<int>(kLevelSeconds)) + " s"};
    }
}
