#pragma once

// The first scene: the loading screen, and the managers that live for the whole run.
struct LoadingSceneLayout {
    static constexpr const char* kName = "Loading";
    static void Build();
};
