#include "config/TableRanges.h"

#include <array>
#include <stdexcept>
#include <string>

#include "config/ConfigError.h"

namespace {
using Kind = ColumnRange::Kind;
constexpr Kind W = Kind::Whole;
constexpr Kind N = Kind::Number;
constexpr Kind L = Kind::Length;
constexpr int kKey = ConfigError::KeyCell;

// One named value a row, in cell 0.
constexpr std::array<ColumnRange, 31> kGeneral = {{
    {"music_diamond_score_rate", 0, W, 0, 1000},
    {"arcade_diamond_score_rate", 0, W, 0, 1000},
    {"endless_diamond_score", 0, W, 0, 1000},
    {"music_score_diamond_bonus_rate", 0, W, 0, 1000},
    {"arcade_score_diamond_bonus_rate", 0, W, 0, 1000},
    {"endless_score_diamond_bonus_rate", 0, W, 0, 1000},
    {"video_ads_gold", 0, W, 1, 1000},
    {"claim_gold_gift", 0, W, 1, 1000},
    {"time_countdown_claim_gifts", 0, W, 1, 1440},  // minutes: at most a day
    {"arcade_num_floor_bgm", 0, W, 1, 100},
    {"endless_num_floor_bgm", 0, W, 1, 100},
    {"swipe_speed", 0, N, 5, 100},  // slower and a drag barely turns the tower
    {"floor_height", 0, N, 1.5, 6},
    {"jump_height", 0, N, 1, 6},  // the apex stretch begins one unit below the top
    {"jump_speed", 0, N, 1, 30},
    {"jump_acceleration", 0, N, -100, 0},  // the rise slows
    {"fall_speed", 0, N, 0, 30},
    {"fall_acceleration", 0, N, 0, 100},
    {"fall_destroy_from_floor", 0, W, 2, 1000},  // above the floors of a level: no smashing
    {"boost_speed", 0, N, 0, 30},
    {"boost_acceleration", 0, N, 0, 100},
    {"boost_num_floor", 0, W, 1, 20},
    // Every vertical speed is kept between these two, so the ball always moves, and at
    // most 0.6 units a fixed step: never through a piece's trigger unseen.
    {"min_speed", 0, N, 0.5, 5},
    {"max_speed", 0, N, 5, 30},
    {"scale_bot_speed", 0, N, 0.5, 50},  // a squash that never ends would hold the jump at its start
    {"scale_bot", 0, N, 0.3, 1},
    {"scale_top_speed", 0, N, 0.5, 50},
    {"scale_top", 0, N, 0.3, 1},
    {"scale_top_height", 0, N, 0, 6},
    {"scale_die_speed", 0, N, 0, 50},
    {"scale_die", 0, N, 0, 1},
}};

// "ball_default" holds "ball_" + id; every "ball_<id>_price" is a "price".
constexpr std::array<ColumnRange, 2> kBall = {{
    {"ball_default", 0, W, 1, 20},
    {"price", 0, W, 0, 100000},
}};

// The cells the two level tables share. The level set-up makes the pieces for the
// diamonds and walks the floors: both are bounded so the largest level still sets up
// within a frame.
constexpr ColumnRange kRequiredTime{"required_time", 0, W, 0, 3600};
constexpr ColumnRange kRequiredDiamond{"required_diamond", 1, W, 0, 1000};
constexpr ColumnRange kDiamond{"diamond", 2, W, 0, 100};
constexpr ColumnRange kFloors{"floors", 3, L, 1, 100};

constexpr std::array<ColumnRange, 4> kArcade = {kRequiredTime, kRequiredDiamond, kDiamond, kFloors};

constexpr std::array<ColumnRange, 5> kMusic = {{
    kRequiredTime,
    kRequiredDiamond,
    kDiamond,
    kFloors,
    {"price", 5, W, -2, 100000},  // 0 and below: unlocked by a video; -1 also a gift
}};

constexpr std::array<ColumnRange, 3> kFloor = {{
    {"id", kKey, W, -1, 99999},
    {"moving_degrees", 3, W, 0, 180},
    {"moving_speed", 4, W, 0, 360},
}};

constexpr std::array<ColumnRange, 3> kEndless = {{
    {"stage", kKey, W, 1, 9999},
    {"floors", 0, W, 1, 100},
    {"floor_types", 1, L, 1, 100},
}};

// The colour table holds colours only, each checked as a colour.
constexpr std::array<TableColumns, 6> kTables = {{
    {"general", kGeneral},
    {"ball", kBall},
    {"arcade", kArcade},
    {"music", kMusic},
    {"floor", kFloor},
    {"endless", kEndless},
}};
}  // namespace

std::span<const TableColumns> TableRanges::All() { return kTables; }

const ColumnRange& TableRanges::Of(std::string_view table, std::string_view column) {
    for (const TableColumns& entry : kTables)
        if (entry.table == table)
            for (const ColumnRange& range : entry.columns)
                if (range.column == column) return range;
    throw std::logic_error("no range for column \"" + std::string(column) + "\" of table \"" + std::string(table) +
                           "\"");
}
