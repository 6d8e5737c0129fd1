#pragma once
#include <optional>

#include "platform/render/Window.h"

// The window's last size and place on the desktop, kept in the preference
// store, so the game opens where the player left it.
class WindowMemory {
public:
    // The placement saved by the last windowed run; nothing before the first one.
    static std::optional<tw::WindowPlacement> Load();
    static void Save(const tw::WindowPlacement& placement);
};
