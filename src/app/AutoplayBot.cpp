#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "config/DataManager.h"
#include "platform/Collider.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "play/GameController.h"
#include "play/GameplayFloor.h"
#include "play/TowerTurn.h"
#include "screens/HomeManager.h"

namespace {
float YawOf(const tw::Transform& t) {
    const tw::Vector3 forward = t.TransformDirection(tw::Vector3(0, 0, 1));
    return std::atan2(forward.x, forward.z) * tw::Mathf::Rad2Deg;
}

// Degrees from `from` up to `to`, in [0, 360).
float Ahead(float from, float to) { return tw::Mathf::WrapDegrees(to - from); }

const GameplayFloor* FloorWithIndex(const GameController& controller, int index) {
    for (const auto& floor : controller.Floors())
        if (floor && floor->index == index && floor->gameObject()->activeInHierarchy() &&
            floor->State() == EFloorState::Active)
            return floor.Get();
    return nullptr;
}
}  // namespace

void AutoplayBot::ReadArcs(const GameplayFloor& floor, Arcs& out) {
    out.clear();
    for (const auto& piece : floor.Pieces()) {
        if (!piece || !piece->activeInHierarchy()) continue;
        const auto* trigger = piece->GetComponent<tw::Collider>();
        if (!trigger) continue;
        out.push_back({YawOf(*piece->transform()) + trigger->startDegrees, trigger->spanDegrees, piece->layer});
    }
}

AutoplayBot::Under AutoplayBot::Classify(const Arcs& arcs, float degrees, float delta) {
    bool gap = false, solid = false;
    for (const Arc& arc : arcs) {
        if (Ahead(arc.start + delta, degrees) > arc.span) continue;
        switch (arc.layer) {
        case GameController::kLayerGap: gap = true; break;
        case GameController::kLayerDeadly: return Under::Deadly;
        default: solid = true; break;
        }
    }
    if (solid) return Under::Safe;
    return gap ? Under::Gap : Under::Nothing;
}

float AutoplayBot::ChooseTurn(const GameplayFloor* floor, const GameplayFloor* below, float ballYaw, bool falling) {
    constexpr float kStep = 2.0f;
    constexpr int kSteps = 90;  // turns of -180, -178, ..., 178 degrees
    ReadArcs(*floor, _floorArcs);
    if (below) ReadArcs(*below, _belowArcs);
    const auto worst = [&](const Arcs& arcs, float delta) {
        Under u = Under::Gap;
        for (float m : {-kMargin, 0.0f, kMargin}) {
            u = std::max(u, Classify(arcs, ballYaw + m, delta));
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
        if (_controller) _swipeSpeed = Data().BallConfig().swipeSpeed;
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
    } else {
        _waited = 0;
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
    const GameplayFloor* floor = onFloor ? current : FloorWithIndex(*controller, current->index + 1);
    if (!floor) {
        tw::Input::PushMove(_finger);
        return;
    }
    const GameplayFloor* below = FloorWithIndex(*controller, floor->index + 1);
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
        _slipFloor = floor.index;
        constexpr std::uint64_t kSpan = std::uint64_t{std::minstd_rand::max()} - std::minstd_rand::min() + 1;
        _slipping = _slipChance > 0 && tw::Random::Unit(_dice() - std::minstd_rand::min(), kSpan) < _slipChance;
    }
    return _slipping;
}

std::optional<float> AutoplayBot::MisjudgedTurn(const GameplayFloor& floor, float ballYaw) {
    constexpr float kStep = 2.0f;
    ReadArcs(floor, _floorArcs);
    for (float delta = 0; delta < 180.0f; delta += kStep)
        for (float turn : {delta, -delta})
            if (Classify(_floorArcs, ballYaw, turn) == Under::Deadly) return turn;
    return std::nullopt;
}
