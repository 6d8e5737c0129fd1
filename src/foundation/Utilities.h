#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {
class GameObject;
}

namespace Toolkit {

// Stateless helpers of the foundation library.
class Utilities {
public:
    // Decimal digits grouped by three with commas: 1234567 -> "1,234,567".
    static std::string AddThousandSeparator(std::int64_t number);
    // The first root object of the active scene with exactly this name.
    static tw::GameObject* FindObjectInRoot(std::string_view name);
    // The first direct child of root with exactly this name.
    static tw::GameObject* FindObjectInFirstLayer(const tw::GameObject* root, std::string_view name);
    // Every run of two or more whitespace characters becomes one space.
    static std::string NormalizeWhitespaces(std::string_view text);
};

}  // namespace Toolkit
