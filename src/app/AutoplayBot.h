#pragma once
#include <optional>
#include <random>
#include <vector>

#include "app/DialogPilot.h"
#include "app/HomeTour.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class GameController;
class GameplayFloor;

// Plays like a player would: it reads the tower from the scene (the pieces of the
// floor the ball is on and of the floor below, and the tower's turn) and drags with
// the same touch input a finger makes, turning so that a gap, never a deadly piece,
// comes under the ball. The dialogs of the play scene it answers through its
// DialogPilot, leaving the tower alone while one is open or an ad is shown, and on the
// home screen it takes its HomeTour.
//
// Like a player it can slip: with `slipChance` per floor it misjudges that floor and
// turns the nearest red piece under the ball, so a long run meets deaths, revives
// and result dialogs. The slips draw on their own
// generator, so the game's random numbers stay the same with or without them.
class AutoplayBot {
public:
    explicit AutoplayBot(float slipChance = 0.0f, unsigned seed = 1) : _slipChance(slipChance), _dice(seed) {}

    // Pieces under the ball line, best first.
    enum class Under { Gap, Safe, Nothing, Deadly };

    // Feeds this frame's touch; call before each engine step of `dt` seconds.
    void Drive(float dt);
    const DialogPilot& Dialogs() const { return _dialogs; }

    // One piece of a floor as the bot sees it: where its trigger starts (world yaw,
    // degrees), how wide it is and its collision layer.
    struct Arc {
        float start;
        float span;
        int layer;
    };
    using Arcs = std::vector<Arc>;
    // Reads the floor's active pieces once, so the many candidate turns cost no scene reads.
    static void ReadArcs(const GameplayFloor& floor, Arcs& out);
    // What lies under the world yaw `degrees` on a floor whose tower is turned by `delta` more.
    static Under Classify(const Arcs& arcs, float degrees, float delta);
    // The smallest turn of the tower (degrees, signed) that brings the best slot under the ball.
    float ChooseTurn(const GameplayFloor* floor, const GameplayFloor* below, float ballYaw, bool falling);

private:
    static constexpr float kMaxTurnPerFrame = 24.0f;
    // How far either side of the ball's line a slot is judged: the ball's trigger reaches
    // 5.5 degrees either side at its ring, the bot stops turning within kSettled of its aim,
    // and moving pieces move on while the ball falls. With less, the ball grazed the red
    // piece beside a gap in the step it entered the gap, and which of the two was told
    // first (the order of pieces at one height) decided whether a level was won.
    static constexpr float kMargin = 8.0f;
    static constexpr float kSettled = 1.5f;
    // Like a player, it looks at the tower a moment before touching it.
    static constexpr float kFirstTouchDelay = 1.5f;

    void Press(tw::Vector2 at);
    void Release();
    GameController* Controller();

    // Rolls for a slip once per floor the ball meets; true while slipping on it.
    bool Slipping(const GameplayFloor& floor);
    // The smallest turn that brings a red piece of `floor` under the ball; none without one.
    std::optional<float> MisjudgedTurn(const GameplayFloor& floor, float ballYaw);

    float _slipChance;
    std::minstd_rand _dice;
    int _slipFloor = -1;  // the floor last rolled for
    bool _slipping = false;
    DialogPilot _dialogs;
    HomeTour _home;
    tw::Ref<GameController> _controller;
    bool _down = false;
    tw::Vector2 _finger{0, 0};
    float _swipeSpeed = 0;
    float _waited = 0;
    Arcs _floorArcs, _belowArcs;  // reused every frame
};
