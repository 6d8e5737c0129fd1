#pragma once
#include <vector>

class GameplayFloor;

// A floor's pieces as seen from above along a line out from the tower's axis: each
// active piece's trigger as an arc of world yaw, and what lies under a given yaw. The
// bot reads the tower this way, and beat play to know which floor the ball will land on.
class FloorArcs {
public:
    // Pieces under the ball line, best first for a falling ball.
    enum class Under { Gap, Safe, Nothing, Deadly };
    // Where a piece's trigger starts (world yaw, degrees), how wide it is and its layer.
    struct Arc {
        float start;
        float span;
        int layer;
    };
    using Arcs = std::vector<Arc>;
    // How far either side of its line the ball's trigger reaches at the pieces' ring.
    static constexpr float kBallReachDegrees = 5.5f;

    // Reads the floor's active pieces once, so that many yaws cost no scene reads.
    static void Read(const GameplayFloor& floor, Arcs& out);
    // What lies under the world yaw `degrees` on a floor whose tower is turned by `delta` more.
    static Under Classify(const Arcs& arcs, float degrees, float delta);
    // A ball coming down at the world yaw `degrees` meets a piece it bounces on, or is
    // killed by, somewhere across its width (else it falls on through).
    static bool Stops(const Arcs& arcs, float degrees);
};
