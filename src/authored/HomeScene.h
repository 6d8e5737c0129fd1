#pragma once

class HomeManager;

// The home screen: the sky, the title, the level and gem counters, the settings and
// the row of round icon buttons (shop, gifts, achievements, leaderboards, video), the
// cassette with the selected song, the song list with its tabs, and the big play
// button with the equipped ball hopping on it.
class HomeScene {
public:
    static void Register();
    static void Build();
};
