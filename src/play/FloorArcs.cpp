/*
 * Turns a floor into a flat list of yaw arcs, which can then be asked about many angles without
 * touching the scene. Read fills the list, Classify tests one line against it, and Stops asks
 * Classify about the ball's middle and both edges.
 */
#include "play/FloorArcs.h"

#include <cmath>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "play/GameController.h"
#include "play/GameplayFloor.h"

namespace {
float YawOf(const tw::Transform& t) {
    const tw::Vector3 forward = t.TransformDirection(tw::Vector3(0, 0, 1));
    return std::atan2(forward.x, forward.z) * tw::Mathf::Rad2Deg;
}

// Degrees from `from` up to `to`, in [0, 360).
float Ahead(float from, float to) { return tw::Mathf::WrapDegrees(to - from); }
}  // namespace

void FloorArcs::Read(const GameplayFloor& floor, Arcs& out) {
    out.clear();
    for (const auto& piece : floor.Pieces()) {
        if (!piece || !piece->activeInHierarchy()) continue;
        const auto* trigger = piece->GetComponent<tw::Collider>();
        if (!trigger) continue;
        out.push_back({YawOf(*piece->transform()) + trigger->startDegrees, trigger->spanDegrees, piece->layer});
    }
}

FloorArcs::Under FloorArcs::Classify(const Arcs& arcs, float degrees, float delta) {
    bool gap = false, solid = false;
    for (const Arc& arc : arcs) {
        // Wrapping makes arcs across 0 degrees work: from 350 with a span of 30, yaw 10 is 20
        // ahead and inside, while 340 is 350 ahead and outside.
        if (Ahead(arc.start + delta, degrees) > arc.span) continue;
        switch (arc.layer) {
        case GameController::kLayerGap: gap = true; break;
        // Deadly wins over whatever else overlaps the line, so the search ends here.
        case GameController::kLayerDeadly: return Under::Deadly;
        default: solid = true; break;
        }
    }
    if (solid) return Under::Safe;
    return gap ? Under::Gap : Under::Nothing;
}

bool FloorArcs::Stops(const Arcs& arcs, float degrees) {
    for (const float side : {-kBallReachDegrees, 0.0f, kBallReachDegrees}) {
        const Under under = Classify(arcs, degrees + side, 0);
        if (under == Under::Safe || under == Under::Deadly) return true;
    }
    return false;
}
