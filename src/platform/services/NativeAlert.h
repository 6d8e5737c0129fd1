#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tw {

class GameObject;

// The native-style alert: a titled message above everything with one or more
// buttons side by side; any of them dismisses it, after running its own action.
class NativeAlert {
public:
    static constexpr int kSortOrder = 31000;
    struct Choice {
        std::string label;
        std::function<void()> onPress;
    };
    // Returns the alert's root object "Alert" (gone once dismissed). A single button is
    // named "Button", several "Button " + label.
    static GameObject* Show(const std::string& title, const std::string& message, const std::string& button);
    static GameObject* Show(const std::string& title, const std::string& message, const std::vector<Choice>& choices);
};

}  // namespace tw
