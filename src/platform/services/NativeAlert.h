#pragma once
#include <string>

namespace tw {

class GameObject;

// The native-style alert: a titled message above everything with one button that
// dismisses it.
class NativeAlert {
public:
    static constexpr int kSortOrder = 31000;
    // Returns the alert's root object (gone once dismissed).
    static GameObject* Show(const std::string& title, const std::string& message, const std::string& button);
};

}  // namespace tw
