#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Toolkit {

// The rows of a table by their first cell, enumerated in the order in which each key
// first appeared. Storing under a key that is already present replaces its cells and
// keeps its place.
class RowDictionary {
public:
    using Cells = std::vector<std::string>;
    using Entry = std::pair<std::string, Cells>;

    void Set(std::string key, Cells cells);
    // The entry (key and cells) stored under key, or null.
    const Entry* FindEntry(std::string_view key) const;
    // The cells stored under key, or null.
    const Cells* Find(std::string_view key) const {
        const Entry* entry = FindEntry(key);
        return entry ? &entry->second : nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> _index;
};

}  // namespace Toolkit
