#pragma once
#include <array>
#include <optional>
#include <string>

#include "config/GameEnums.h"

// One floor template, a row of the floor table: the piece codes of its fixed ring and
// of its swinging ring. Slot i of a ring is centred at 20·i degrees of yaw.
class FloorModel {
public:
    static constexpr int SlotCount = 18;
    using Pieces = std::array<EPieceType, SlotCount>;

    int id = 0;
    EFloorType type = EFloorType::VeryEasy;
    std::string fixedPiecesString;
    std::string movablePiecesString;
    int movingDegrees = 0;
    int movingSpeed = 0;

    // The strings decoded on first use and kept: character i is the code of slot i,
    // slots past the end of the string are Empty, characters past the 18th are ignored.
    // A character that is not a decimal digit throws ConfigError.
    const Pieces& FixedPieces() const;
    const Pieces& MovablePieces() const;

    // The slot of the first of the decoded characters (the first 18) that is not a
    // decimal digit, or npos when the string decodes.
    static std::size_t FindBadPieceCode(const std::string& text);

private:
    const Pieces& Decode(std::optional<Pieces>& cache, const std::string& text, int cell) const;

    mutable std::optional<Pieces> _fixedPieces;
    mutable std::optional<Pieces> _movablePieces;
};
