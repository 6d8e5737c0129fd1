/*
 * Keeps the rows in a vector for their order and maps each key to its position there for lookup.
 */
#include "config/RowDictionary.h"

namespace Toolkit {

void RowDictionary::Set(std::string key, Cells cells) {
    if (auto it = _index.find(key); it != _index.end()) {
        _entries[it->second].second = std::move(cells);
        return;
    }
    // The size before the append is the new entry's position, so this must come first; it also
    // copies the key before the next line moves it.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(std::move(key), std::move(cells));
}

const RowDictionary::Entry* RowDictionary::FindEntry(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second];
}

}  // namespace Toolkit
