#pragma once
#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "config/GameEnums.h"
#include "config/TableSource.h"
#include "foundation/GameSession.h"

// One level played as the game plays it: the play scene (controller, ball, tower and
// its dialogs) in simulation, without drawing, at the offscreen frame step, with the
// autoplay bot making no slips. The tables are the content folder's (the built-in
// text for those it does not hold). One trial per process: it runs the engine on a
// scratch data folder, emptied before each level.
class LevelTrial {
public:
    // The level passes when the bot wins it; otherwise `what` says how the first draw went.
    struct Outcome {
        bool won = false;
        std::string what;
    };
    // The ball may bounce this long (game time) without passing a floor.
    static constexpr double kStallSeconds = 20.0;
    // No level takes longer than this (game time).
    static constexpr double kLevelSeconds = 600.0;
    // The floors of a level are drawn at random from their classes' templates, and on a
    // hard level the bot loses some draws and wins others: a level is refused only when
    // the bot loses this many different draws of it, each from its own fixed seed.
    static constexpr int kDraws = 3;
    static constexpr int kSeedStride = 1000;

    LevelTrial(const std::filesystem::path& contentRoot, const std::filesystem::path& scratch);
    ~LevelTrial();
    LevelTrial(const LevelTrial&) = delete;
    LevelTrial& operator=(const LevelTrial&) = delete;

    Outcome Play(EGameMode mode, int level);

private:
    // Starts the engine and the game afresh for one draw; false with the reason when it cannot.
    bool Fresh(unsigned seed, std::string& error);
    Outcome PlayDraw(EGameMode mode, int level, unsigned seed);

    std::filesystem::path mScratch;
    std::list<TableSource::Trial> mTables;
    std::unique_ptr<GameSession> mSession;  // the draw being played
};
