/*
 * Rows sit in a vector in order of first appearance, and a hash index maps each key to its
 * position, which stays valid because no row is ever removed.
 */
#include "config/RowDictionary.h"

namespace MyClasses {

void RowDictionary::Set(std::string key, Cells cells) {
    if (auto it = mIndex.find(key); it != mIndex.end()) {
        mEntries[it->second].second = std::move(cells);
        return;
    }
    // The size before the append is the new row's position. The key is copied into the index
    // first, because the next line moves it away.
    mIndex.emplace(key, mEntries.size());
    mEntries.emplace_back(std::move(key), std::move(cells));
}

const RowDictionary::Entry* RowDictionary::FindEntry(std::string_view key) const {
    auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second];
}

}  // namespace MyClasses
