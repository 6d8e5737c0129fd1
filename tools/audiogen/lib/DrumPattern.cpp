/*
 * Turns text lines, one character per sixteenth, into lists of drum hits, and keeps a built-in
 * groove for each style. The constructor sends its four lines through Parse, which rejects a
 * malformed one by throwing. For builds the whole table on its first call and afterwards only
 * picks from it, so a bad line in one groove makes For throw whatever style is asked for.
 */
#include "DrumPattern.h"

#include "Tempo.h"

#include <stdexcept>
#include <string>

namespace audiogen {

DrumPattern::DrumPattern(std::string_view kick, std::string_view snare, std::string_view closedHat,
                         std::string_view openHat)
    : _kick(Parse(kick)), _snare(Parse(snare)), _closedHat(Parse(closedHat)), _openHat(Parse(openHat)) {}

// Hits come out in ascending step order, with steps counted from 0. "X.......X.x....." gives step
// 0 at 1.0, step 8 at 1.0 and step 10 at 0.75.
std::vector<DrumHit> DrumPattern::Parse(std::string_view line) {
    // A longer line would place hits beyond the bar, and a shorter one would leave its end silent
    // unnoticed.
    if (line.size() != Tempo::kStepsPerBar) {
        throw std::invalid_argument("drum line must have one character per sixteenth: " + std::string(line));
    }
    std::vector<DrumHit> hits;
    for (std::size_t step = 0; step < line.size(); ++step) {
        float velocity = 0.0f;
        switch (line[step]) {
        case 'X': velocity = 1.0f; break;
        case 'x': velocity = 0.75f; break;
        case 'o': velocity = 0.45f; break;
        // This continues the for loop, so a rest adds no hit; a break would push one with velocity
        // 0. A line of rests gives an empty list, as for the open hats of trap and bossa.
        case '.': continue;
        default: throw std::invalid_argument("unknown drum symbol in " + std::string(line));
        }
        hits.push_back({static_cast<int>(step), velocity});
    }
    return hits;
}

const DrumPattern& DrumPattern::For(DrumStyle style) {
    // Static locals are parsed once and live until the program ends, so callers may keep the
    // returned reference. A beat is four steps: this snare, at steps 4 and 12, falls on beats two
    // and four.
    static const DrumPattern popBackbeat("X.......X.x.....", "....X.......X...", "x.o.x.o.x.o.x.o.",
                                         "..............x.");
    // The single snare at step 8 is beat three, which makes the bar feel half as fast.
    static const DrumPattern halfTime("X......x..x.....", "........X.......", "x.oox.o.x.oox.o.", "......x.........");
    static const DrumPattern fourOnFloor("X...X...X...X...", "....X.......X...", "xoxoxoxoxoxoxoxo",
                                         "..x...x...x...x.");
    // The open hats at steps 2, 6, 10 and 14 sit midway between the kicks at 0, 4, 8 and 12.
    static const DrumPattern house("X...X...X...X...", "....x.......x...", "o.xoo.xoo.xoo.xo", "..X...X...X...X.");
    static const DrumPattern breakbeat("X.x.......X..x..", "....X..o.o..X...", "x.x.x.x.x.x.x.x.", ".............x..");
    // The snare's ghost strokes at steps 7, 9 and 15 play at 0.45 around the full backbeat.
    static const DrumPattern funk("X..x..x...X..x..", "....X..o.o..X..o", "xoxoxoxoxoxoxoxo", "......x.........");
    static const DrumPattern sparse("X.......X.......", "....x.......x...", "o.o.o.o.o.o.o.o.", "..............o.");
    static const DrumPattern rush("X.........Xx....", "....X.......X...", "xoxoxoxoxoxoxoxo", "......x.......x.");
    static const DrumPattern boomBap("X..x....X.x.....", "....X.......X..o", "xoxoxoxoxoxoxoxo", ".......x........");
    static const DrumPattern oneDrop("........X.......", "........X.......", "..x...x...x...x.", "..............o.");
    static const DrumPattern trap("X......X..X.....", "........X.......", "x.x.x.xxx.x.xxxx", "................");
    static const DrumPattern drumAndBass("X.........X.....", "....X.......X..o", "x.x.x.x.x.x.x.x.",
                                         "......x.......x.");
    static const DrumPattern bossa("X..xX..xX..xX..x", "x..x..x...x..x..", "xoxoxoxoxoxoxoxo", "................");
    static const DrumPattern motorik("X...X.x.X...X.x.", "....X.......X...", "x.x.x.x.x.x.x.x.", "..............x.");
    // The capitals in the hat line accent the first sixteenth of each beat.
    static const DrumPattern electro("X.....X...X.....", "....X.......X...", "XoxoXoxoXoxoXoxo", "...........x....");
    static const DrumPattern ska("X...X...X...X...", "..x...x...x...x.", "x.x.x.x.x.x.x.x.", "..............x.");
    static const DrumPattern afrobeat("X..x..X...X..x..", "...o..x....o..x.", "x.xxx.xxx.xxx.xx", "......x.......x.");
    // There is no default case, so a compiler can warn when a new style lacks its own.
    switch (style) {
    case DrumStyle::PopBackbeat: return popBackbeat;
    case DrumStyle::HalfTime: return halfTime;
    case DrumStyle::FourOnFloor: return fourOnFloor;
    case DrumStyle::House: return house;
    case DrumStyle::Breakbeat: return breakbeat;
    case DrumStyle::Funk: return funk;
    case DrumStyle::Sparse: return sparse;
    case DrumStyle::Rush: return rush;
    case DrumStyle::BoomBap: return boomBap;
    case DrumStyle::OneDrop: return oneDrop;
    case DrumStyle::Trap: return trap;
    case DrumStyle::DrumAndBass: return drumAndBass;
    case DrumStyle::Bossa: return bossa;
    case DrumStyle::Motorik: return motorik;
    case DrumStyle::Electro: return electro;
    case DrumStyle::Ska: return ska;
    case DrumStyle::Afrobeat: return afrobeat;
    }
    // Reached only by a value that has no case above, such as an integer cast to the enum.
    throw std::logic_error("unknown drum style");
}

}  // namespace audiogen
