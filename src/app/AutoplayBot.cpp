#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "config/DataManager.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "play/GameController.h"
#include "play/GameplayFloor.h"
#include "play/TowerTurn.h"
#include "screens/HomeManager.h"

float AutoplayBot::ChooseTurn(const GameplayFloor* floor, const GameplayFloor* below, float ballYaw, bool falling) {
    constexpr float kStep = 2.0f;
    constexpr int kSteps = 90;  // turns of -180, -178, ..., 178 degrees
    FloorArcs::Read(*floor, _floorArcs);
    if (below) FloorArcs::Read(*below, _belowArcs);
    const auto worst = [&](const Arcs& arcs, float delta) {
        Under u = Under::Gap;
        for (float m : {-kMargin, 0.0f, kMargin}) {
            u = std::max(u, FloorArcs::Classify(arcs, ballYaw + m, delta));
            if (u == Under::Deadly) break;
        }
        return u;
    };
    float best = 0;
    float bestCost = 1e9f;
    // The cost of turning by `delta`, or more than `bestCost` when it cannot win.
    const auto costOf = [&](float delta) {
        float cost = std::fabs(delta);
        const Under here = worst(_floorArcs, delta);
        if (falling) {
            // Landing on this floor: a gap goes on, a safe piece bounces, red kills.
            cost += here == Under::Gap       ? 0.0f
                    : here == Under::Safe    ? 200.0f
                    : here == Under::Nothing ? 300.0f
                                             : 5000.0f;
        } else {
            cost += here == Under::Gap ? 0.0f : 1000.0f;
            if (here == Under::Deadly) cost += 5000.0f;
            if (cost <= bestCost && below && worst(_belowArcs, delta) == Under::Deadly) cost += 400.0f;
        }
        return cost;
    };
    // The smallest turns first: a turn costs at least its size, so none larger than the
    // best cost so far can win. Of turns that cost the same, the leftmost is taken.
    for (int step = 0; step <= kSteps; ++step) {
        const float size = kStep * static_cast<float>(step);
        if (size > bestCost) break;
        const float turns[] = {-size, size};
        const int count = step == 0 ? 1 : step == kSteps ? 1 : 2;  // 0 once; -180 but not +180
        for (int i = 0; i < count; ++i) {
            const float delta = step == 0 ? 0.0f : turns[i];
            const float cost = costOf(delta);
            if (cost < bestCost || (cost == bestCost && delta < best)) {
                bestCost = cost;
                best = delta;
            }
        }
    }
    return best;
}

GameController* AutoplayBot::Controller() {
    if (!_controller) {
        _controller = tw::FindObjectOfType<GameController>();
        if (_controller) {
            _swipeSpeed = Data().BallConfig().swipeSpeed;
            _tower += 1;
            _slipFloor = -1;
        }
    }
    return _controller.Get();
}

void AutoplayBot::Press(tw::Vector2 at) {
    _finger = at;
    _down = true;
    tw::Input::PushDown(at);
}

void AutoplayBot::Release() {
    if (!_down) return;
    _down = false;
    tw::Input::PushUp(_finger);
}

void AutoplayBot::Drive(float dt) {
    if (HomeManager::Instance()) {
        Release();
        _controller = nullptr;
        _home.Drive(dt, _dialogs);
        return;
    }
    if (DialogPilot::HasScreen()) {
        // The finger leaves the tower before it goes to a dialog.
        if (_down)
            Release();
        else
            _dialogs.Drive(dt);
        return;
    }
    GameController* controller = Controller();
    const auto centre =
        tw::Vector2(static_cast<float>(tw::Screen::width) * 0.5f, static_cast<float>(tw::Screen::height) * 0.4f);
    if (!controller || controller->IsEnd() || controller->IsPaused() || !controller->Ball() ||
        controller->Ball()->State() == EBallState::Die) {
        Release();
        return;
    }
    if (!controller->IsStarted()) {
        // A new level waits for a fresh touch: lift a finger still down from the last one.
        if (_down && _waited == 0) {
            Release();
            return;
        }
        if ((_waited += dt) < kFirstTouchDelay) return;
        // Then it touches as the ball lands on the start floor, so that its first turn
        // meets the ball at the same point of its bounce whatever the bounce's pace (a
        // ball that does not bounce is not waited for long).
        const EBallState state = controller->Ball()->State();
        const bool landed = state == EBallState::Jumping && _lastBallState != EBallState::Jumping;
        _lastBallState = state;
        if (!landed && _waited < 2 * kFirstTouchDelay) return;
    } else {
        _waited = 0;
        _lastBallState = EBallState::Jumping;
    }
    if (!_down) {
        Press(centre);
        return;
    }
    const GameplayFloor* current = controller->CurrentFloor();
    if (!current || !controller->IsStarted()) {
        tw::Input::PushMove(_finger);
        return;
    }
    const bool onFloor = current->State() == EFloorState::Active;
    const GameplayFloor* floor = onFloor ? current : controller->ActiveFloor(current->index + 1);
    if (!floor) {
        tw::Input::PushMove(_finger);
        return;
    }
    const GameplayFloor* below = controller->ActiveFloor(floor->index + 1);
    const tw::Vector3 ball = controller->Ball()->transform()->position();
    const float ballYaw = std::atan2(ball.x, ball.z) * tw::Mathf::Rad2Deg;
    // A slip: the finger stays still while the ball comes down onto the floor, then,
    // with the ball bouncing on it, turns red under it. A floor without red cannot be
    // misjudged and is played as any other.
    std::optional<float> slip;
    if (Slipping(*floor)) {
        slip = onFloor ? MisjudgedTurn(*floor, ballYaw) : 0.0f;
        if (!slip) _slipping = false;
    }
    float turn = slip ? *slip : ChooseTurn(floor, below, ballYaw, !onFloor);
    if (std::fabs(turn) < kSettled || _swipeSpeed <= 0) {
        tw::Input::PushMove(_finger);
        return;
    }
    turn = std::clamp(turn, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    const float dx = TowerTurn::Drag(turn, static_cast<float>(tw::Screen::width), _swipeSpeed);
    const float x = _finger.x + dx;
    if (x < 0 || x > static_cast<float>(tw::Screen::width)) {
        // Out of room: lift the finger and put it down again in the middle.
        Release();
        return;
    }
    _finger.x = x;
    tw::Input::PushMove(_finger);
}

bool AutoplayBot::Slipping(const GameplayFloor& floor) {
    if (floor.index != _slipFloor) {
        if (floor.index < _slipFloor) _tower += 1;  // the level began again in this scene
        _slipFloor = floor.index;
        _slipping = _slipChance > 0 && SlipRoll(floor.index) < _slipChance;
    }
    return _slipping;
}

float AutoplayBot::SlipRoll(int index) const {
    // SplitMix64's finaliser over the seed, tower and floor: neighbouring floors and
    // seeds give unrelated rolls.
    std::uint64_t x =
        (std::uint64_t{_seed} << 40) ^ (static_cast<std::uint64_t>(_tower) << 20) ^ static_cast<std::uint32_t>(index);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    constexpr int kBits = 24;
    return tw::Random::Unit(x >> (64 - kBits), std::uint64_t{1} << kBits);
}

std::optional<float> AutoplayBot::MisjudgedTurn(const GameplayFloor& floor, float ballYaw) {
    constexpr float kStep = 2.0f;
    FloorArcs::Read(floor, _floorArcs);
    for (float delta = 0; delta < 180.0f; delta += kStep)
        for (float turn : {delta, -delta})
            if (FloorArcs::Classify(_floorArcs, ballYaw, turn) == Under::Deadly) return turn;
    return std::nullopt;
}
