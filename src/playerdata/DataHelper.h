#pragma once
#include <string>

// Typed access to the platform's preference store. Every call goes straight to the
// store; a key that was never written yields the default given here. Booleans are kept
// as the integers 1 and 0.
class DataHelper {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // True when the stored integer is not 0.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
};
