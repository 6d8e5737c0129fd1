#pragma once
#include <string>

// The game's scenes; each member's name is the name the scene is loaded under.
enum class SceneName { Loading = 0, Home = 1, PlayScene = 2 };

// "Loading", "Home" or "MainZephyrScene".
std::string SceneNameText(SceneName name);
