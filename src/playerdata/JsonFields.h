#pragma once
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerdata/DateTime.h"

// How the save file writes and reads each kind of value. A reader answers false, and
// leaves the value alone, when the JSON holds null or a value of another kind.
namespace JsonValue {
using Json = nlohmann::ordered_json;

inline Json Write(std::int32_t value) { return value; }
inline Json Write(std::int64_t value) { return value; }
inline Json Write(bool value) { return value; }
inline Json Write(const std::string& value) { return value; }
inline Json Write(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }
inline Json Write(const std::vector<std::int32_t>& values) { return Json(values); }
inline Json Write(const DateTime& value) { return value.ToIso8601(); }

template <class TInt>
bool ReadInteger(const Json& json, TInt& value) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<TInt>::max())) return false;
            value = static_cast<TInt>(v);
            return true;
        }
        const auto v = json.get<std::int64_t>();
        if (v < std::numeric_limits<TInt>::min() || v > std::numeric_limits<TInt>::max()) return false;
        value = static_cast<TInt>(v);
        return true;
    }
    // A whole number written with a fraction part, such as 3.0.
    if (json.is_number_float()) {
        const double v = json.get<double>();
        if (v != static_cast<double>(static_cast<std::int64_t>(v)) ||
            v < static_cast<double>(std::numeric_limits<TInt>::min()) ||
            v > static_cast<double>(std::numeric_limits<TInt>::max()))
            return false;
        value = static_cast<TInt>(v);
        return true;
    }
    return false;
}

inline bool Read(const Json& json, std::int32_t& value) { return ReadInteger(json, value); }
inline bool Read(const Json& json, std::int64_t& value) { return ReadInteger(json, value); }
inline bool Read(const Json& json, bool& value) {
    if (!json.is_boolean()) return false;
    value = json.get<bool>();
    return true;
}
inline bool Read(const Json& json, std::string& value) {
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
}
// A string that may be null: null is a value of its own.
inline bool Read(const Json& json, std::optional<std::string>& value) {
    if (json.is_null()) {
        value.reset();
        return true;
    }
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
}
// A list is replaced whole, and only by an array of whole numbers.
inline bool Read(const Json& json, std::vector<std::int32_t>& values) {
    if (!json.is_array()) return false;
    std::vector<std::int32_t> read(json.size());
    for (std::size_t i = 0; i < json.size(); ++i)
        if (!Read(json[i], read[i])) return false;
    values = std::move(read);
    return true;
}
inline bool Read(const Json& json, DateTime& value) {
    if (!json.is_string()) return false;
    const auto parsed = DateTime::ParseIso8601(json.get_ref<const std::string&>());
    if (!parsed) return false;
    value = *parsed;
    return true;
}
}  // namespace JsonValue

// The public fields of a record as the members of a JSON object, written in the order
// they were added. Reading matches each member to a field by its exact name, else by
// its name ignoring case; a member that matches no field, or whose value is null or of
// the wrong kind, changes nothing.
template <class T>
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    // A field may be a value JsonValue knows, an enumeration (written as its number) or a
    // record with its own static Fields() (written as a nested object).
    template <class V>
    JsonFields& Add(std::string name, V T::*field) {
        _fields.push_back({std::move(name), [field](const T& record) { return WriteValue(record.*field); },
                           [field](T& record, const Json& json) { ReadValue(json, record.*field); }});
        return *this;
    }

    Json Write(const T& record) const {
        Json object = Json::object();
        for (const Field& field : _fields) object[field.name] = field.write(record);
        return object;
    }

    void Read(T& record, const Json& object) const {
        for (const auto& [name, value] : object.items())
            if (const Field* field = Match(name)) field->read(record, value);
    }

private:
    struct Field {
        std::string name;
        std::function<Json(const T&)> write;
        std::function<void(T&, const Json&)> read;
    };

    template <class V>
    static Json WriteValue(const V& value) {
        if constexpr (std::is_enum_v<V>) {
            return JsonValue::Write(static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (requires { V::Fields(); }) {
            return V::Fields().Write(value);
        } else {
            return JsonValue::Write(value);
        }
    }
    template <class V>
    static void ReadValue(const Json& json, V& value) {
        if constexpr (std::is_enum_v<V>) {
            std::underlying_type_t<V> number{};
            if (JsonValue::Read(json, number)) value = static_cast<V>(number);
        } else if constexpr (requires { V::Fields(); }) {
            if (json.is_object()) V::Fields().Read(value, json);
        } else {
            JsonValue::Read(json, value);
        }
    }

    const Field* Match(const std::string& name) const {
        for (const Field& field : _fields)
            if (field.name == name) return &field;
        for (const Field& field : _fields)
            if (EqualsIgnoringCase(field.name, name)) return &field;
        return nullptr;
    }
    static bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    std::vector<Field> _fields;
};
