#pragma once

namespace tw {
class Transform;
}

// The first scene: the loading screen, and the managers that live for the whole run.
struct LoadingSceneLayout {
    static constexpr const char* kName = "Loading";
    static void Build();
    // The run's managers, each persistent; made by the loading screen, or by a start
    // straight into play. Call inside a build scope.
    static void BuildManagers();
    // The evening sky with its soft glows, behind the loading and home screens.
    static void BuildSky(tw::Transform* canvas);
};
