/*
 * Maps a scene value to its load name, with "Loading" for unlisted values.
 */
#include "screens/SceneName.h"

std::string SceneNameText(SceneName name) {
    switch (name) {
    case SceneName::Loading: return "Loading";
    case SceneName::Home: return "Home";
    case SceneName::PlayScene: return "MainZephyrScene";
    }
    return "Loading";
}
