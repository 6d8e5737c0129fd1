/*
 * Turns configuration text into a map of strings, all or nothing: the first check that fails sets
 * `problem` and no values are returned.
 */
#include "platform/services/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

namespace tw {

std::optional<RemoteConfigDocument::Values> RemoteConfigDocument::Parse(std::string_view text, std::string& problem) {
    const nlohmann::json document = ParseBoundedJson(text);
    if (document.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        // With {"a":"1","b":2} the member "b" fails, and "a" is dropped with it.
        if (!value.is_string()) {
            problem = "\"" + key + "\" is not a string";
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

}  // namespace tw
