#include <string>

#include <gtest/gtest.h>

#include "config/ConfigError.h"
#include "config/FloorModel.h"

namespace {
using Pieces = FloorModel::Pieces;

Pieces Decode(const std::string& text) {
    FloorModel floor;
    floor.FixedPiecesString = text;
    return floor.FixedPieces();
}

Pieces Filled(EPieceType code) {
    Pieces pieces;
    pieces.fill(code);
    return pieces;
}

TEST(FloorModelPieces, ShortStringEndsInGaps) {
    Pieces expected = Filled(EPieceType::White);
    expected[16] = expected[17] = EPieceType::Empty;
    EXPECT_EQ(Decode(std::string(16, '1')), expected);
}

TEST(FloorModelPieces, EmptyMovableStringIsAllGaps) {
    FloorModel floor;
    floor.FixedPiecesString = "1";
    EXPECT_EQ(floor.MovablePieces(), Filled(EPieceType::Empty));
}

TEST(FloorModelPieces, EveryDigitIsKeptAsItsCode) {
    const Pieces pieces = Decode("0123456789");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<int>(pieces[static_cast<std::size_t>(i)]), i);
    EXPECT_EQ(pieces[2], EPieceType::WhiteDiamond);
    EXPECT_EQ(pieces[3], EPieceType::WhiteBoost);
    EXPECT_EQ(pieces[7], EPieceType::RedWall);
}

TEST(FloorModelPieces, CharactersPastTheEighteenthAreIgnored) {
    EXPECT_EQ(Decode(std::string(18, '5') + "17x"), Filled(EPieceType::Red));
}

TEST(FloorModelPieces, DecodingTwiceGivesTheSameArray) {
    FloorModel floor;
    floor.FixedPiecesString = std::string("15");
    floor.MovablePiecesString = std::string("6");
    const Pieces* fixed = &floor.FixedPieces();
    const Pieces* movable = &floor.MovablePieces();
    floor.FixedPiecesString = std::string("77");  // the strings count as fixed once decoded
    EXPECT_EQ(&floor.FixedPieces(), fixed);
    EXPECT_EQ(&floor.MovablePieces(), movable);
    EXPECT_EQ((*fixed)[1], EPieceType::Red);
}

TEST(FloorModelPieces, LetterIsAParseError) {
    FloorModel floor;
    floor.Id = 42;
    floor.FixedPiecesString = "111";
    floor.MovablePiecesString = "10a1";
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
