#pragma once

// The one reset of everything a run leaves behind: the engine's systems (through
// `tw::Engine::Shutdown`) and the game's own process-wide state (the save record, the
// tables, the shared flags, the dialog stack, the screen class, the play report, the
// resource manager's caches). The game calls it as it stops; the test suites call it
// around every test, so each starts as a fresh process would.
class GameState {
public:
    static void Reset();
};
