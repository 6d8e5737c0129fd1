#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "config/DataManager.h"
#include "foundation/GameSession.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/StorageSync.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "screens/Popups.h"
#include "screens/Toast.h"

// The browser's entry: the page (web/index.html) turns its address into the command line,
// and the browser's animation callback plays one frame at a time, paced by the display.
namespace {
std::unique_ptr<GameApp> gApp;

// The page learns how the run ended (the browser tests wait for it).
// clang-format off
EM_JS(void, Ended, (int status), {
    if (Module.onGameEnded) Module.onGameEnded(status);
});
// clang-format on

// A simulated run (--fixed-dt, --no-render: the bot's seeded runs) is not bound to the
// display: each animation frame plays as many game frames as fit in this long, so the
// page stays responsive while the run goes as fast as the machine allows.
constexpr double kSimulatedBurstMs = 12.0;
bool gSimulated = false;

// One animation frame: false once the run is over.
bool PlayBurst() {
    const auto start = GameApp::Clock::now();
    do {
        if (!gApp->Frame()) return false;
    } while (gSimulated &&
             std::chrono::duration<double, std::milli>(GameApp::Clock::now() - start).count() < kSimulatedBurstMs);
    return true;
}

void PlayFrame() {
    if (PlayBurst()) return;
    emscripten_cancel_main_loop();
    const int status = gApp->End();
    gApp.reset();
    Ended(status);
}
}  // namespace

// The screen the game shows, for the page and its tests: Module.ccall('ActiveScene', 'string').
extern "C" EMSCRIPTEN_KEEPALIVE const char* ActiveScene() {
    static std::string name;
    name = gApp ? tw::SceneManager::ActiveSceneName() : std::string();
    return name.c_str();
}

// The tower's turn about the vertical in degrees, -180 to 180 (NaN with no play field),
// for the page's tests: a finger moving right turns it the way it turns on the desktop.
// Read from where the tower's front faces, which has no second Euler form past 90 degrees.
extern "C" EMSCRIPTEN_KEEPALIVE float TowerYaw() {
    const GameController* controller = gApp ? tw::FindObjectOfType<GameController>() : nullptr;
    if (!controller || !controller->map) return NAN;
    const tw::Vector3 front = controller->map->localRotation() * tw::Vector3(0, 0, 1);
    return std::atan2(front.x, front.z) * 180.0f / static_cast<float>(M_PI);
}

// The dialog on top (its object's name), empty with none, for the page's tests: the pause
// dialog is up when the player comes back to a hidden tab.
extern "C" EMSCRIPTEN_KEEPALIVE const char* TopDialog() {
    static std::string name;
    name =
        gApp && !Popups::Stacks().empty() && Popups::Stacks().back() ? Popups::Stacks().back()->name() : std::string();
    return name.c_str();
}

// The game's clock in seconds (it stands still while paused and moves at most a third of a
// second a frame), for the page's tests: they wait for the game to have played so long,
// whatever the machine's speed, and not for the wall clock.
extern "C" EMSCRIPTEN_KEEPALIVE double GameSeconds() { return gApp ? tw::Time::timeAsDouble() : 0; }

// The ball the player has on (its number), 0 before the tables are read, for the page's
// tests: a purchase told is kept across a reload.
extern "C" EMSCRIPTEN_KEEPALIVE int EquippedBall() {
    return gApp && GameSession::Current().Find<DataManager>() ? Data().BallId() : 0;
}

// The text of the latest toast, empty with none yet, for the page's tests: a refused
// storage is told as a full disk is.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ShownToast() {
    static std::string text;
    const Toast* toast = gApp ? Toast::Instance() : nullptr;
    text = toast && toast->txtContent ? toast->txtContent->text() : std::string();
    return text.c_str();
}

// Whether a song is playing (1) or not (0), for the page's tests: a downloaded song plays.
extern "C" EMSCRIPTEN_KEEPALIVE int MusicPlaying() { return gApp && tw::SoundManager::IsMusicPlaying() ? 1 : 0; }

// Whether the game counts the internet as reachable (1) or not (0), for the page's tests:
// a page on a real origin is online, and offline while the browser is.
extern "C" EMSCRIPTEN_KEEPALIVE int InternetReachable() {
    return tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable ? 1 : 0;
}

// Whether every durable change made so far is in IndexedDB (1) or not yet (0), for the
// page's tests: a reload after it finds them all.
extern "C" EMSCRIPTEN_KEEPALIVE int ChangesKept() { return tw::StorageSync::Now().Kept() ? 1 : 0; }

int main(int argc, char** argv) {
    const auto processStart = GameApp::Clock::now();
    int status = 0;
    auto options = AppOptions::FromCommandLine(argc, argv, status);
    if (!options) {
        Ended(status);
        return status;
    }
    gSimulated = options->Simulated();
    gApp = std::make_unique<GameApp>(std::move(*options), processStart);
    if (!gApp->Begin()) {
        status = gApp->End();
        gApp.reset();
        Ended(status);
        return status;
    }
    emscripten_set_main_loop(PlayFrame, 0, false);
    return 0;
}
