#pragma once
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

namespace Toolkit {

// Reads `object[key]` into `field` when it is there with the field's kind (text, true or
// false, a whole number that fits for numbers and enumerations); otherwise `field` keeps
// its value. Never throws, whatever the document holds.
template <class T>
void TakeJsonMember(const nlohmann::json& object, const char* key, T& field) {
    if (!object.is_object()) return;
    const auto found = object.find(key);
    if (found == object.end()) return;
    const nlohmann::json& value = *found;
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) field = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) field = value.get<bool>();
    } else {
        using Number =
            typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if (const std::optional<Number> number = tw::JsonWholeNumber<Number>(value)) field = static_cast<T>(*number);
    }
}

// The text `object[key]` holds, or "" when it is missing or of another kind.
inline std::string JsonText(const nlohmann::json& object, const char* key) {
    std::string text;
    TakeJsonMember(object, key, text);
    return text;
}

}  // namespace Toolkit
