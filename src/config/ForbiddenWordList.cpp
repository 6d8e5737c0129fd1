/*
 * Tests a text for listed words or masks them, using a list held in the game session and loaded by
 * whichever query first finds it absent. Both queries search for plain substrings, so a listed
 * word is also found inside a longer one. The test stops at the first hit, while masking splits
 * the text around a hit and searches the remaining pieces again.
 */
#include "config/ForbiddenWordList.h"

#include <algorithm>
#include <cctype>

#include "config/CsvReader.h"
#include "foundation/Utilities.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Toolkit {

namespace {
// Each byte is replaced by one byte, so offsets found in the result also fit the original text;
// Mask depends on this. The unsigned cast is needed because std::tolower is undefined for negative
// values other than EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// UTF-8 continuation bytes have the form 10xxxxxx, so skipping them leaves one mark for a two-byte
// letter.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One mark per character of `word` (a UTF-8 sequence counts once), spaces kept.
std::string MaskOf(std::string_view word, std::string_view charReplace) {
    std::string mask;
    for (char c : word) {
        if (IsContinuationByte(c)) continue;
        if (c == ' ')
            mask += ' ';
        else
            mask += charReplace;
    }
    return mask;
}
}  // namespace

void ForbiddenWordList::LoadData() {
    const auto* asset = tw::Resources::Load<tw::TextAsset>(kPath);
    if (!asset) {
        tw::Log::Error(std::string("[ForbiddenWordList] LoadData(): Could not find file \"") + kPath + "\".");
        return;
    }
    std::vector<std::string> words = CsvReader::DeserializeByCell(asset->text);
    // An empty entry would be found everywhere and never masked away.
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    Words() = std::move(words);
}

bool ForbiddenWordList::ExistForbiddenWord(std::string_view text, bool isNormalizeWhitespaces, bool isIgnoreCase) {
    if (!Words()) LoadData();
    // Blank text that begins with a space is reported as forbidden even when no list could be
    // loaded; empty text is not.
    if (!text.empty() && text.front() == ' ' && Trim(text).empty()) return true;
    std::string subject = isNormalizeWhitespaces ? Utilities::NormalizeWhitespaces(text) : std::string(text);
    if (isIgnoreCase) subject = Lower(subject);
    if (!Words()) return false;
    return std::any_of(Words()->begin(), Words()->end(), [&](const std::string& word) {
        return subject.find(isIgnoreCase ? Lower(word) : word) != std::string::npos;
    });
}

std::string ForbiddenWordList::ReplaceForbiddenWords(std::string_view text, bool isTrim, bool isNormalizeWhitespaces,
                                                     bool isIgnoreCase, std::string_view charReplace) {
    if (!Words()) LoadData();
    std::string subject(isTrim ? Trim(text) : text);
    if (isNormalizeWhitespaces) subject = Utilities::NormalizeWhitespaces(subject);
    if (!Words()) return subject;
    return Mask(subject, *Words(), isIgnoreCase, charReplace);
}

std::string ForbiddenWordList::Mask(std::string_view text, const std::vector<std::string>& words, bool isIgnoreCase,
                                    std::string_view charReplace) {
    const std::string haystack = isIgnoreCase ? Lower(text) : std::string(text);
    // List order, not position in the text, decides which word is masked first: "abc" becomes
    // "**c" if "ab" is listed before "bc", and "a**" if it is listed after.
    for (const std::string& word : words) {
        const std::size_t at = haystack.find(isIgnoreCase ? Lower(word) : word);
        if (at == std::string::npos) continue;
        // With the word "bad", "a bad b" becomes "a " + "***" + " b". The pieces are cut from the
        // text as given, so they keep their letter case, and both are shorter than it, which ends
        // the recursion.
        return Mask(text.substr(0, at), words, isIgnoreCase, charReplace) +
               MaskOf(text.substr(at, word.size()), charReplace) +
               Mask(text.substr(at + word.size()), words, isIgnoreCase, charReplace);
    }
    return std::string(text);
}

}  // namespace Toolkit
