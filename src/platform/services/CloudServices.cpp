/*
 * Checks a storage path one segment at a time, refusing it at the first bad segment or character.
 */
#include "platform/services/CloudServices.h"

#include <algorithm>
#include <string_view>

namespace tw {

namespace {
bool IsPathChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}
}  // namespace

bool CloudServices::IsStoragePath(const std::string& path) {
    std::size_t start = 0;
    // With <= the end itself is visited, so "a/" yields a last empty segment and is refused, as is
    // an empty path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!IsPathChar(c)) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace tw
