/*
 * Formats numbers, tidies whitespace and looks up game objects by name, keeping no state between
 * calls.
 */
#include "foundation/Utilities.h"

#include <cctype>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace Toolkit {

std::string Utilities::AddThousandSeparator(std::int64_t number) {
    const bool negative = number < 0;
    // Work on the unsigned magnitude so the smallest 64-bit value is safe.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three: for
        // 1234567 at i = 1 (six left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

tw::GameObject* Utilities::FindObjectInRoot(std::string_view name) {
    // Objects already marked for destruction are passed over, so a caller does not take hold of
    // one about to vanish.
    for (tw::GameObject* root : tw::SceneManager::GetRootGameObjects())
        if (root->name == name && !root->IsDestroyPending()) return root;
    return nullptr;
}

tw::GameObject* Utilities::FindObjectInFirstLayer(const tw::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (tw::Transform* child : root->transform()->children())
        if (child->gameObject()->name == name && !child->gameObject()->IsDestroyPending()) return child->gameObject();
    return nullptr;
}

std::string Utilities::NormalizeWhitespaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast matters where char is signed: isspace is undefined for negative values other
        // than EOF.
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            std::size_t j = i;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            // A lone whitespace character is kept as it is, so a single tab stays a tab. Runs at
            // either end shrink to one space but are not trimmed away.
            if (j - i >= 2)
                out += ' ';
            else
                out += text[i];
            i = j;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace Toolkit
