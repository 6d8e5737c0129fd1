#pragma once
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace MyClasses {

// Reads `object[key]` into `field` when it is there with the field's kind (text, true or
// false, a whole number for numbers and enumerations); otherwise `field` keeps its value.
template <class T>
void TakeJsonMember(const nlohmann::json& object, const char* key, T& field) {
    if (!object.is_object() || !object.contains(key)) return;
    const nlohmann::json& value = object[key];
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) field = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) field = value.get<bool>();
    } else {
        if (value.is_number_integer()) field = static_cast<T>(value.get<int>());
    }
}

}  // namespace MyClasses
