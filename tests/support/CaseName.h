#pragma once
#include <cctype>
#include <string>

// A test name from a description: letters and digits kept, words joined in upper camel case.
inline std::string CaseName(const std::string& text) {
    std::string name;
    bool upper = true;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}
