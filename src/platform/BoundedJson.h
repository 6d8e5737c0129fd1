#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw {

// How deep outside JSON may nest. Writing a value back out walks it recursively, so a
// document of a million opening brackets would run out of stack there; nothing the
// game or its content server reads comes anywhere near this depth.
inline constexpr int kMaxJsonDepth = 64;

// Outside text read as JSON. Text that is not JSON, or that nests deeper than
// kMaxJsonDepth, reads as a discarded value (`is_discarded()`, and neither an object nor
// an array), so a reader refuses it like any other malformed document. Never throws.
template <class Json = nlohmann::json>
Json ParseBoundedJson(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return Json(nlohmann::detail::value_t::discarded);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return Json::parse(text, nullptr, false);
}

// The whole number `value` holds when it fits in T; nothing for a value of another kind
// or a number outside T's range.
template <class T, class Json>
std::optional<T> JsonWholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.template get<std::int64_t>();
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(number);
}

}  // namespace tw
