#pragma once

#include <string>

class DataManager;

// What play relies on in a full set of tables, beyond each table reading: every table
// read (the level tables too), every floor template's pieces decode, every floor class a
// level uses has templates, both level tables have levels, and every song's file name is
// one a download may use. Used on a table before it replaces the one in use, and by the
// publishing check.
class TableCheck {
public:
    // Throws ConfigError naming the table, row and cell at the first broken rule.
    static void Run(DataManager& tables);
    // Letters, digits, '_' and '-', 1 to 64 of them: safe in a path and an address.
    static bool IsFileName(const std::string& name);
};
