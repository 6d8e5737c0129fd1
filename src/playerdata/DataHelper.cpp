/*
 * Forwards typed reads and writes to the preference store and keeps no copy of its own. Booleans
 * travel through the integer functions, so a key written by SetBool can also be read with GetInt.
 */
#include "playerdata/DataHelper.h"

#include "platform/Preferences.h"

int DataHelper::GetInt(const std::string& key, int defaultValue) { return tw::Preferences::GetInt(key, defaultValue); }

void DataHelper::SetInt(const std::string& key, int value) { tw::Preferences::SetInt(key, value); }

float DataHelper::GetFloat(const std::string& key, float defaultValue) {
    return tw::Preferences::GetFloat(key, defaultValue);
}

void DataHelper::SetFloat(const std::string& key, float value) { tw::Preferences::SetFloat(key, value); }

std::string DataHelper::GetString(const std::string& key, const std::string& defaultValue) {
    return tw::Preferences::GetString(key, defaultValue);
}

void DataHelper::SetString(const std::string& key, const std::string& value) { tw::Preferences::SetString(key, value); }

// The default is turned into 1 or 0 to fit the integer read. A stored 2 also reads as true.
bool DataHelper::GetBool(const std::string& key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

void DataHelper::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
