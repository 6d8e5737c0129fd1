#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/DialogPilot.h"
#include "app/HomeTour.h"
#include "config/GameEnums.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "play/FloorArcs.h"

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
// and result dialogs. Whether it slips on a floor is drawn from the seed, the tower
// (each level played, each retry) and the floor's place in it, not from a stream: the
// game's random numbers stay the same with or without slips, and the same floor is
// misjudged however long the play took to reach it (with beat play on or off).
class AutoplayBot {
public:
    explicit AutoplayBot(float slipChance = 0.0f, unsigned seed = 1) : _slipChance(slipChance), _seed(seed) {}

    using Under = FloorArcs::Under;
    using Arcs = FloorArcs::Arcs;

    // Feeds this frame's touch; call before each engine step of `dt` seconds.
    void Drive(float dt);
    const DialogPilot& Dialogs() const { return _dialogs; }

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
    // Like a player, it looks at the tower a moment before touching it (and touches as
    // the ball next lands).
    static constexpr float kFirstTouchDelay = 1.5f;

    void Press(tw::Vector2 at);
    void Release();
    GameController* Controller();

    // Rolls for a slip once per floor the ball meets; true while slipping on it.
    bool Slipping(const GameplayFloor& floor);
    // The roll for floor `index` of the current tower, in [0, 1).
    float SlipRoll(int index) const;
    // The smallest turn that brings a red piece of `floor` under the ball; none without one.
    std::optional<float> MisjudgedTurn(const GameplayFloor& floor, float ballYaw);

    float _slipChance;
    unsigned _seed;
    int _tower = 0;       // towers played so far: a new level, or the same one again
    int _slipFloor = -1;  // the floor last rolled for
    bool _slipping = false;
    DialogPilot _dialogs;
    HomeTour _home;
    tw::Ref<GameController> _controller;
    bool _down = false;
    tw::Vector2 _finger{0, 0};
    float _swipeSpeed = 0;
    float _waited = 0;
    EBallState _lastBallState = EBallState::Jumping;  // while waiting for the first touch
    Arcs _floorArcs, _belowArcs;                      // reused every frame
};
