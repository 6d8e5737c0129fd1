/*
 * Checks how a FloorModel turns its two digit strings into arrays of piece codes. A test fills the
 * public strings, then reads the rings through FixedPieces and MovablePieces. The first read
 * decodes and its result is kept, so the strings must be set before it. A bad character comes out
 * as a ConfigError that names the table, the row and the slot.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigError.h"
#include "config/FloorModel.h"

namespace {
using Pieces = FloorModel::Pieces;

// The first `count` slots hold `code`, the rest are gaps.
Pieces Leading(EPieceType code, std::size_t count) {
    // Value-initialised, so the slots past `count` equal decoded gaps; `count` must not exceed the
    // array, as fill_n does not check.
    Pieces pieces{};
    std::fill_n(pieces.begin(), count, code);
    return pieces;
}

// Each string is decoded as the fixed and as the movable ring.
TEST(FloorModelPieces, StringsDecodeSlotBySlot) {
    struct Case {
        const char* what;
        std::string text;
        Pieces pieces;
    };
    // The last text has 21 characters: its x would be a parse error in an earlier slot, but
    // decoding stops after 18.
    const Case cases[] = {
        {"a short string ends in gaps", std::string(16, '1'), Leading(EPieceType::White, 16)},
        {"an empty string is all gaps", "", Pieces{}},
        {"every digit is kept as its code", "0123456789",
         Pieces{EPieceType::Empty, EPieceType::White, EPieceType::WhiteDiamond, EPieceType::WhiteBoost, EPieceType{4},
                EPieceType::Red, EPieceType::RedSpike, EPieceType::RedWall, EPieceType{8}, EPieceType{9}}},
        {"characters past the eighteenth are ignored", std::string(18, '5') + "17x", Leading(EPieceType::Red, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloorModel floor;
        floor.fixedPiecesString = c.text;
        floor.movablePiecesString = c.text;
        EXPECT_EQ(floor.FixedPieces(), c.pieces);
        EXPECT_EQ(floor.MovablePieces(), c.pieces);
    }
}

TEST(FloorModelPieces, DecodingTwiceGivesTheSameArray) {
    FloorModel floor;
    floor.fixedPiecesString = std::string("15");
    floor.movablePiecesString = std::string("6");
    const Pieces* fixed = &floor.FixedPieces();
    const Pieces* movable = &floor.MovablePieces();
    floor.fixedPiecesString = std::string("77");  // the strings count as fixed once decoded
    EXPECT_EQ(&floor.FixedPieces(), fixed);
    EXPECT_EQ(&floor.MovablePieces(), movable);
    // Decoding "77" afresh would put RedWall here; Red, from the 5 in "15", shows that the first
    // result stood.
    EXPECT_EQ((*fixed)[1], EPieceType::Red);
}

TEST(FloorModelPieces, LetterIsAParseError) {
    FloorModel floor;
    floor.id = 42;
    floor.fixedPiecesString = "111";
    floor.movablePiecesString = "10a1";
    // The fixed ring still decodes: the letter in the other string matters when that ring is read.
    EXPECT_EQ(floor.FixedPieces()[0], EPieceType::White);
    try {
        floor.MovablePieces();
        FAIL() << "no error";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.Table(), "floor");
        EXPECT_EQ(error.RowKey(), "42");
        EXPECT_EQ(error.Cell(), 2);
        EXPECT_NE(std::string(error.what()).find("slot 2"), std::string::npos) << error.what();
    }
}
}  // namespace
