#include "fuzz/FuzzTarget.h"
#include "platform/Log.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/DesktopNotifications.h"

// JSON files of the data folder that the game reads back: the reminder list, and the
// analytics lines as an upload takes them and writes them out again.
TW_FUZZ_TARGET(datafiles) {
    tw::Log::SetSink([](tw::LogLevel, std::string_view) {});
    const auto reminders = WriteFuzzFile(tw::DesktopNotifications::kFileName, AsText(data, size));
    tw::DesktopNotifications(
        reminders, [](const std::string&, const std::string&) { return false; }, [] { return std::time_t{0}; });
    const auto outbox = WriteFuzzFile("analytics.jsonl", AsText(data, size));
    const tw::AnalyticsOutbox::Batch batch = tw::AnalyticsOutbox(outbox).Peek(100);
    FuzzRequire(batch.bytes <= size, "a batch covers only lines of the file");
    batch.events.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
