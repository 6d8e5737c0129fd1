#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The remote configuration as the content server publishes it: one flat JSON object
// whose members are all strings.
class RemoteConfigDocument {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    // The values, or nothing with `problem` set when the text is not such an object.
    static std::optional<Values> Parse(std::string_view text, std::string& problem);
};

}  // namespace tw
