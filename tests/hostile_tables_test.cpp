/*
 * Rewrites the shipped tables one number at a time and expects each limit of a range to be taken
 * and each value beyond it to be refused, with an error naming the table and cell. TableRanges
 * supplies the columns, CasesOf the values to try, WithValue the altered text, and Check reads
 * that text as a candidate file. Only one cell differs from the shipped table, so a refusal can be
 * traced to it.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigError.h"
#include "config/DataManager.h"
#include "config/TableCheck.h"
#include "config/TableRanges.h"
#include "config/TableSource.h"
#include "platform/Resources.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

// Every number of every table at the limits of its range, checked the way a downloaded
// table is before it replaces the one in use.
namespace {
using Kind = ColumnRange::Kind;
using Lines = std::vector<std::vector<std::string>>;

// Cells are cut at commas, with no rule for quotes. getline gives no cell after a final comma, so
// "a,b," would lose its empty third cell; it is added by hand to keep the columns in place.
Lines Split(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        lines.push_back(cells);
    }
    return lines;
}

std::string Join(const Lines& lines) {
    std::string text;
    for (const auto& cells : lines) {
        for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + cells[i];
        text += "\n";
    }
    return text;
}

// The shipped table with `value` written where `column` is read: the row of a one-value
// table named by the column (the first ball's price for "price"), else the first level or
// template.
std::string WithValue(const std::string& table, const ColumnRange& column, const std::string& value) {
    Lines lines = Split(TableSource::BuiltIn(table));
    const bool oneValueRows = table == "general" || table == "ball";
    std::string key = std::string(column.column);
    if (table == "ball" && key == "price") key = "ball_1_price";
    for (auto& cells : lines) {
        // In the one-value tables the row is found by its first cell. In the others the address
        // comparison picks the second line, the first one below the heading.
        if (oneValueRows ? cells[0] != key : &cells != &lines[1]) continue;
        const bool named = table == "ball" && key == "ball_default";
        // Cells are counted after the row's key, so cell 0 is at index 1. The default ball is
        // stored by name: 4 is written as ball_4.
        cells[static_cast<std::size_t>(column.cell + 1)] = named ? "ball_" + value : value;
        return Join(lines);
    }
    ADD_FAILURE() << "no row for " << key << " in " << table;
    return {};
}

// A length is shown as that many zeros, so 3 gives 000. Nine digits keep a small step visible:
// 100000.01 would print as 100000 with the usual six.
std::string Shown(const ColumnRange& column, double value) {
    if (column.kind == Kind::Length) return std::string(static_cast<std::size_t>(value), '0');
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

struct Case {
    std::string value;
    bool accepted;
};

std::vector<Case> CasesOf(const ColumnRange& column) {
    const double step = column.kind == Kind::Number ? 0.01 : 1;
    std::vector<Case> cases = {{Shown(column, column.min), true}, {Shown(column, column.max), true}};
    // A length with a minimum of 0 has no value below it, as -1 characters cannot be written.
    if (column.kind != Kind::Length || column.min > 0) cases.push_back({Shown(column, column.min - step), false});
    cases.push_back({Shown(column, column.max + step), false});
    switch (column.kind) {
    case Kind::Whole: cases.insert(cases.end(), {{"2147483647", false}, {"-2147483648", false}}); break;
    // Close to the largest float but still finite, so the range has to refuse it.
    case Kind::Number: cases.insert(cases.end(), {{"3e38", false}, {"-3e38", false}}); break;
    case Kind::Length: cases.push_back({std::string(100000, '0'), false}); break;
    }
    return cases;
}

class HostileTables : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        tw::Resources::UnloadAll();
    }
    // Reads the tables with `text` as the candidate for `table`: the ConfigError that
    // refuses it, or none.
    std::optional<ConfigError> Check(const std::string& table, const std::string& text) const {
        const fs::path candidate = DataDir() / "candidate.csv";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the trial reads it.
        std::ofstream(candidate, std::ios::binary) << text;
        try {
            // Named, so that it lasts until the tables are read and checked; a temporary would be
            // gone by the next line.
            const TableSource::Trial trial(table, candidate);
            DataManager tables;
            TableCheck::Run(tables);
        } catch (const ConfigError& error) {
            return error;
        }
        return std::nullopt;
    }
};

TEST_F(HostileTables, EveryColumnTakesItsRangeAndRefusesWhatIsBeyond) {
    for (const TableColumns& table : TableRanges::All())
        for (const ColumnRange& column : table.columns)
            for (const Case& c : CasesOf(column)) {
                const std::string table_name(table.table);
                // Cut to 20 characters because a length case can be 100000 long.
                SCOPED_TRACE(table_name + " " + std::string(column.column) + " = " + c.value.substr(0, 20));
                const std::optional<ConfigError> error = Check(table_name, WithValue(table_name, column, c.value));
                if (c.accepted) {
                    EXPECT_FALSE(error) << error->what();
                    continue;
                }
                if (!error) {
                    ADD_FAILURE() << "taken";
                    continue;
                }
                EXPECT_EQ(error->Table(), table_name);
                // A refusal for another cell would not prove this column's range, so the position
                // is compared too.
                EXPECT_EQ(error->Cell(), column.cell) << error->what();
            }
}

// The shipped tables are read through the same ranges.
TEST_F(HostileTables, ShippedTablesAreInRange) {
    for (const TableColumns& table : TableRanges::All()) {
        const std::optional<ConfigError> error =
            Check(std::string(table.table), TableSource::BuiltIn(std::string(table.table)));
        EXPECT_FALSE(error) << error->what();
    }
}
}  // namespace
