/*
 * Turns crash-report calls into log lines, caught errors as warnings and the rest as information.
 * The class has its own Log method, which hides the logger's name, so the logger must be written
 * tw::Log here.
 */
#include "platform/services/LogCrashReports.h"

#include "platform/Log.h"

namespace tw {

void LogCrashReports::SetErrorsOnly() { tw::Log::Info("[CrashReports] SetErrorsOnly()"); }
void LogCrashReports::Log(const std::string& line) { tw::Log::Info("[CrashReports] Log(): " + line); }
void LogCrashReports::SetCustomKey(const std::string& key, const std::string& value) {
    tw::Log::Info("[CrashReports] SetCustomKey(): " + key + " = " + value);
}
void LogCrashReports::SetUserId(const std::string& id) { tw::Log::Info("[CrashReports] SetUserId(): " + id); }
void LogCrashReports::RecordCaught(const std::string& message) {
    tw::Log::Warning("[CrashReports] RecordCaught(): " + message);
}

}  // namespace tw
