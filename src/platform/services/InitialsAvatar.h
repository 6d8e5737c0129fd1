#pragma once
#include <memory>
#include <string>

namespace tw {

class Texture;

// A small square picture for a player without a photo: a disc of a colour picked
// from the name, with the name's initials (up to two) in white.
class InitialsAvatar {
public:
    static std::unique_ptr<Texture> Draw(const std::string& name, int size);
    // The first letters of the first and the last word, upper case when ASCII.
    static std::string Initials(const std::string& name);
};

}  // namespace tw
