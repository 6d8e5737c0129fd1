/*
 * Parses bundles of named texts from JSON and fetches them by url through a cache on disk. Load
 * tries the file for the name and version first, then reads a local file or downloads, and stores
 * the bytes only after FromBytes has accepted them. The outcome goes to `done`: a bundle with an
 * empty message, or null with the problem.
 */
#include "platform/AssetBundle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/BoundedJson.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/TextHash.h"
#include "platform/services/HttpClient.h"

namespace tw {

// On failure this returns null and sets `problem`, which success leaves untouched. One asset that
// is not a string rejects the whole bundle.
std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string_view bytes, std::string& problem) {
    // find() answers end() on anything that is not an object.
    const nlohmann::json document = ParseBoundedJson(bytes);
    const auto format = document.find("format");
    const auto assets = document.find("assets");
    if (format == document.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat ||
        assets == document.end() || !assets->is_object()) {
        problem = "not a bundle";
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    for (const auto& [name, text] : assets->items()) {
        if (!text.is_string()) {
            problem = "asset \"" + name + "\" is not text";
            return nullptr;
        }
        bundle->mAssets.emplace(name, text.get<std::string>());
    }
    return bundle;
}

std::optional<std::string> AssetBundle::LoadAsset(std::string_view name) const {
    const auto found = mAssets.find(name);
    if (found == mAssets.end()) return std::nullopt;
    return found->second;
}

std::string BundleCache::CacheName(const std::string& name) {
    std::string out = name;
    // Separators are replaced so that the name stays a single folder: "ui/main" gives "ui_main".
    for (char& c : out)
        if (c == '/' || c == '\\') c = '_';
    return out;
}

std::string BundleCache::VersionHash(int version) {
    const std::string text = std::to_string(version);
    // Two halves of 16 hex digits and the terminating zero fill the 33 characters.
    char hex[33];
    std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(Fnv1a(text)),
                  static_cast<unsigned long long>(Fnv1a(text, 1469598103934665603ull)));
    return hex;
}

Routine BundleCache::Load(std::string url, std::string name, int version, Done done) {
    const std::filesystem::path file =
        Device::PersistentDataPath() / "bundles" / CacheName(name) / (VersionHash(version) + ".twb");
    std::string problem;
    // A cached file that does not parse is no error: control falls through to the source.
    if (const auto cached = Resources::ReadFile(file)) {
        if (auto bundle = AssetBundle::FromBytes(*cached, problem)) {
            done(std::move(bundle), "");
            co_return;
        }
    }
    std::optional<std::string> bytes;
    if (url.starts_with("file://")) {
        bytes = Resources::ReadFile(url.substr(7));
        if (!bytes) problem = "cannot read " + url;
    } else {
        HttpRequest request;
        request.url = url;
        request.maxBytes = BundleCache::kMaxBytes;
        // The callback writes to locals by reference; they live in this coroutine's frame, which
        // lasts across the wait.
        co_await HttpClient::Fetch(request, [&](HttpResponse response) {
            if (response.ok)
                bytes = std::move(response.body);
            else
                problem = response.error;
        });
    }
    std::shared_ptr<AssetBundle> bundle = bytes ? AssetBundle::FromBytes(*bytes, problem) : nullptr;
    if (!bundle) {
        done(nullptr, problem);
        co_return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Writing under a second name and renaming only after a successful flush keeps a half-written
    // file from being picked up as the cached bundle.
    std::filesystem::path part = file;
    part += ".part";
    if (std::ofstream out(part, std::ios::binary); out << *bytes && out.flush()) {
        out.close();
        std::filesystem::rename(part, file, ec);
    }
    // After a rename there is nothing left to remove; after a failed write this clears the
    // remains. Either way the bundle is delivered.
    std::filesystem::remove(part, ec);
    done(std::move(bundle), "");
}

}  // namespace tw
