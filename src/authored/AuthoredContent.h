#pragma once
#include <string>

// Registers every authored scene and template with the engine.
void RegisterAuthoredContent();
// The scene the game opens first.
std::string FirstSceneName();
