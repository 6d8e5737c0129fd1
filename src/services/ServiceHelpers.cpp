/*
 * Gives the service bootstrap its connectivity, folder, download and number-formatting helpers,
 * which share no state.
 */
#include "services/ServiceHelpers.h"

#include <cstdio>
#include <filesystem>

#include "platform/Device.h"
#include "platform/services/HttpClient.h"

std::string ServiceHelpers::GetPlatformName() { return ""; }

bool ServiceHelpers::IsInternetAvailable() {
    return tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
}

void ServiceHelpers::OpenURL(const std::string& url) {
    if (!url.empty()) tw::Device::OpenURL(url);
}

bool ServiceHelpers::CreateDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by the folder being there.
    return !ec && std::filesystem::is_directory(path, ec);
}

tw::Routine ServiceHelpers::AsyncGetDataFromUrl(std::string url, std::string fallback,
                                                std::function<void(const std::string&)> callback) {
    std::string text;
    if (!url.empty()) {
        tw::HttpRequest request;
        request.url = url;
        request.timeoutMs = kFetchTimeoutMs;
        // The handler writes to a local of this routine, which stays alive while the routine is
        // suspended at the co_await.
        co_await tw::HttpClient::Fetch(request, [&text](tw::HttpResponse response) {
            if (response.ok) text = std::move(response.body);
        });
    }
    // Reached with and without a request, so a caller gets one answer either way; the callback
    // must not be empty.
    callback(text.empty() ? fallback : text);
}

std::string ServiceHelpers::ToString(int value, bool shorten) {
    const struct {
        double scale;
        const char* letter;
    } steps[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    if (shorten)
        for (const auto& step : steps)
            if (value >= step.scale) {
                char text[32];
                // Two decimals are printed and then trimmed: 1500 gives "1.50" and ends as "1.5K",
                // 100000 gives "100.00" and ends as "100K". The printed point stops the loop, so
                // zeros of the whole part survive.
                std::snprintf(text, sizeof text, "%.2f", value / step.scale);
                std::string number = text;
                while (number.back() == '0') number.pop_back();
                if (number.back() == '.') number.pop_back();
                return number + step.letter;
            }
    return std::to_string(value);
}
