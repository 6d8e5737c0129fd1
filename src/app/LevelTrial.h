#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "config/GameEnums.h"
#include "foundation/GameSession.h"

// One level played as the game plays it: the play scene (controller, ball, tower and
// its dialogs) in simulation, without drawing, at the offscreen frame step, with the
// autoplay bot making no slips: the publishing check's, and the game's own for a song the
// player brings. The tables are those in use (the publishing check points them at the
// content folder's). One trial per process: it runs the engine on a scratch data folder,
// emptied before each level; `setUp` runs once the game has started afresh for a draw.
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

    explicit LevelTrial(const std::filesystem::path& scratch, std::function<void()> setUp = {});
    ~LevelTrial();
    LevelTrial(const LevelTrial&) = delete;
    LevelTrial& operator=(const LevelTrial&) = delete;

    Outcome Play(EGameMode mode, int level);

private:
    // Starts the engine and the game afresh for one draw; false with the reason when it cannot.
    bool Fresh(unsigned seed, std::string& error);
    Outcome PlayDraw(EGameMode mode, int level, unsigned seed);

    std::filesystem::path _scratch;
    std::function<void()> _setUp;
    std::unique_ptr<GameSession> _session;  // the draw being played
};
