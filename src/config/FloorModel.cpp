/*
 * Decodes a floor's two digit strings into piece codes on first request and returns the kept
 * result afterwards, so a string changed after that has no effect.
 */
#include "config/FloorModel.h"

#include <algorithm>

#include "config/ConfigError.h"

namespace {
// The floor table's cells of the two strings.
constexpr int kFixedCell = 1;
constexpr int kMovableCell = 2;
}  // namespace

std::size_t FloorModel::FindBadPieceCode(const std::string& text) {
    const std::size_t bad = text.find_first_not_of("0123456789");
    // One comparison covers both a bad character past slot 17 and npos itself, which is larger
    // than any slot.
    return bad < static_cast<std::size_t>(SlotCount) ? bad : std::string::npos;
}

const FloorModel::Pieces& FloorModel::FixedPieces() const {
    return Decode(_fixedPieces, fixedPiecesString, kFixedCell);
}

const FloorModel::Pieces& FloorModel::MovablePieces() const {
    return Decode(_movablePieces, movablePiecesString, kMovableCell);
}

const FloorModel::Pieces& FloorModel::Decode(std::optional<Pieces>& cache, const std::string& text, int cell) const {
    if (cache) return *cache;
    // Throwing here leaves the cache empty, so the next call checks the string again.
    if (const std::size_t bad = FindBadPieceCode(text); bad != std::string::npos)
        throw ConfigError("floor", std::to_string(id), cell,
                          "piece code '" + std::string(1, text[bad]) + "' in slot " + std::to_string(bad) +
                              " is not a decimal digit");
    Pieces pieces;
    pieces.fill(EPieceType::Empty);
    const std::size_t used = std::min<std::size_t>(text.size(), SlotCount);
    // Subtracting '0' gives the digit's value: '5' becomes 5, which is Red.
    for (std::size_t i = 0; i < used; ++i) pieces[i] = static_cast<EPieceType>(text[i] - '0');
    cache = pieces;
    return *cache;
}
