#include "app/LevelTrial.h"

#include "app/AutoplayBot.h"
#include "authored/AuthoredContent.h"
#include "authored/PlayScene.h"
#include "config/DataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "play/GameController.h"
#include "play/PlayReport.h"

namespace {
// The frame step of an offscreen run of the game.
constexpr float kStep = 1.0f / 60.0f;

std::string FloorText(GameController& controller) {
    return "floor " + std::to_string(controller.PassedFloor() + 1) + " of " + std::to_string(controller.NumFloor());
}
}  // namespace

LevelTrial::LevelTrial(const std::filesystem::path& scratch, std::function<void()> setUp)
    : _scratch(scratch), _setUp(std::move(setUp)) {}

LevelTrial::~LevelTrial() { _session.reset(); }

// Every level starts from a game as fresh as a first run's (an empty data folder too),
// so what one level left behind never decides the next, and a level's outcome is the
// same in any worker. The level's floors come from `seed`, so every outcome can be replayed.
bool LevelTrial::Fresh(unsigned seed, std::string& error) {
    _session.reset();  // what the last draw left ends with its session
    _session = std::make_unique<GameSession>();
    std::error_code ec;
    std::filesystem::remove_all(_scratch, ec);
    tw::EngineDesc desc = tw::EngineDesc::Defaults();
    desc.dataDir = _scratch;
    desc.offline = true;  // no videos, no downloads: the level alone
    desc.audio = tw::EngineDesc::Audio::Silent;
    desc.seed = seed;
    if (tw::Engine::Setup(std::move(desc), error) != tw::Engine::SetupResult::Started) return false;
    RegisterAuthoredContent();
    if (_setUp) _setUp();
    return true;
}

LevelTrial::Outcome LevelTrial::Play(EGameMode mode, int level) {
    Outcome first;
    for (int draw = 0; draw < kDraws; ++draw) {
        Outcome outcome = PlayDraw(mode, level, static_cast<unsigned>(level + kSeedStride * draw));
        if (outcome.won) return outcome;
        if (draw == 0) first = std::move(outcome);
    }
    first.what += " (and on " + std::to_string(kDraws - 1) + " other draws of its floors)";
    return first;
}

LevelTrial::Outcome LevelTrial::PlayDraw(EGameMode mode, int level, unsigned seed) {
    if (std::string error; !Fresh(seed, error)) return {false, "the game does not start: " + error};
    DataManager& data = Data();
    data.gameMode = mode;
    if (mode == EGameMode::Music)
        data.musicLevel = level;
    else
        data.SetArcadePassedLevel(level - 1);
    tw::SceneManager::LoadSceneNow(PlayScene::kName);
    AutoplayBot bot;  // no slips
    const double start = tw::Time::timeAsDouble();
    double lastPass = start;
    int passed = -1;
    for (;;) {
        bot.Drive(kStep);
        tw::Engine::Step(kStep);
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
