#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameSession.h"

namespace Toolkit {

// Finds and masks the words of the built-in list "Configs/fobbiden_word" (every
// non-empty cell of the table, in reading order). The list is read on first use;
// when it is missing, nothing is forbidden and the next call tries again.
class ForbiddenWordList {
public:
    static constexpr char kPath[] = "Configs/fobbiden_word";

    static void LoadData();
    static bool ExistForbiddenWord(std::string_view text, bool isNormalizeWhitespaces = false,
                                   bool isIgnoreCase = true);
    // Each occurrence of a listed word becomes as many `charReplace` as it has
    // characters, its spaces kept.
    static std::string ReplaceForbiddenWords(std::string_view text, bool isTrim = true,
                                             bool isNormalizeWhitespaces = false, bool isIgnoreCase = true,
                                             std::string_view charReplace = "*");
    // Forgets the list (tests, and a table that changed on disk).
    static void Unload() { Words().reset(); }

private:
    static std::string Mask(std::string_view text, const std::vector<std::string>& words, bool isIgnoreCase,
                            std::string_view charReplace);

    // The game session's list, once read.
    struct Loaded {
        std::optional<std::vector<std::string>> words;
    };
    static std::optional<std::vector<std::string>>& Words() { return GameSession::Current().Part<Loaded>().words; }
};

}  // namespace Toolkit
