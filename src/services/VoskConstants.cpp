/*
 * Provides the same helpers as ServiceHelpers, with one difference in how a download is run.
 * AsyncGetDataFromUrl here owns its HttpClient and polls it once a frame until the answer has
 * arrived.
 */
#include "services/VoskConstants.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Device.h"
#include "platform/services/HttpClient.h"

std::string VoskConstants::GetPlatformName() { return ""; }

bool VoskConstants::IsInternetAvailable() {
    return tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
}

void VoskConstants::OpenURL(const std::string& url) {
    if (!url.empty()) tw::Device::OpenURL(url);
}

bool VoskConstants::CreateDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An existing folder counts as success, although create_directories itself reports that
    // nothing was created.
    return !ec && std::filesystem::is_directory(path, ec);
}

tw::Routine VoskConstants::AsyncGetDataFromUrl(std::string url, std::string fallback,
                                               std::function<void(const std::string&)> callback) {
    std::string text;
    if (!url.empty()) {
        tw::HttpClient client;
        tw::HttpRequest request;
        request.url = url;
        request.timeoutMs = kFetchTimeoutMs;
        // Shared with the handler, so the slot exists as long as either side holds it. It is empty
        // until a response comes.
        auto answer = std::make_shared<std::optional<tw::HttpResponse>>();
        if (client.Start(request, [answer](tw::HttpResponse response) { *answer = std::move(response); })) {
            // The loop ends on any response, failed ones included; ok is examined only afterwards.
            // The client must outlive the loop, since its Poll moves the request forward.
            while (!*answer) {
                client.Poll();
                co_await tw::NextFrame{};
            }
            if ((*answer)->ok) text = std::move((*answer)->body);
        }
    }
    // A start that was refused, a failed response and an empty body all arrive here with an empty
    // text and yield the fallback.
    callback(text.empty() ? fallback : text);
}

std::string VoskConstants::ToString(int value, bool shorten) {
    const struct {
        double scale;
        const char* letter;
    } steps[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    // Scales are tried from the largest down, so 2,000,000 becomes "2M" and not "2000K". Values
    // under 1,000, negative ones included, match no step and are printed whole.
    if (shorten)
        for (const auto& step : steps)
            if (value >= step.scale) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", value / step.scale);
                std::string number = text;
                while (number.back() == '0') number.pop_back();
                if (number.back() == '.') number.pop_back();
                return number + step.letter;
            }
    return std::to_string(value);
}
