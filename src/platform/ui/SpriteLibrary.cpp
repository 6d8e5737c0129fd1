/*
 * Turns a sprite name into a picture through the resource store. Find makes sure LoadSprite is
 * registered as the loader, adds the folder prefix and asks the store. LoadSprite strips that
 * prefix again, looks among the pictures registered in code and then for a file, whose border
 * comes from the table. The registered pictures and the cached table share one Library object.
 */
#include "platform/ui/SpriteLibrary.h"

#include <charconv>
#include <vector>

#include "platform/Log.h"

namespace tw {
namespace {
constexpr std::string_view kFolder = "Images/";

struct Library {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> registered;
    bool loaderRegistered = false;
    bool bordersRead = false;
    std::filesystem::path bordersRoot;
    std::map<std::string, Vector4, std::less<>> borders;
};

Library& L() {
    static Library library;
    return library;
}

// Empty parts are kept, so two separators in a row do not shift later columns, and an empty text
// gives one empty part. The result therefore has at least one entry, which lets ParseBorders read
// fields[0] unchecked. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// One width for every side, or four widths (left, bottom, right, top).
std::optional<Vector4> ParseBorder(std::string_view field) {
    // Spaces and commas both separate: "4, 8 4 8" gives four widths, while two or three widths
    // give no border. One negative or unreadable number rejects the whole field.
    std::vector<float> values;
    const char* p = field.data();
    const char* end = field.data() + field.size();
    while (p < end) {
        if (*p == ' ' || *p == ',') {
            ++p;
            continue;
        }
        float v = 0;
        const auto result = std::from_chars(p, end, v);
        if (result.ec != std::errc() || v < 0) return std::nullopt;
        values.push_back(v);
        p = result.ptr;
    }
    if (values.size() == 1) return Vector4(values[0]);
    if (values.size() == 4) return Vector4(values[0], values[1], values[2], values[3]);
    return std::nullopt;
}

const std::map<std::string, Vector4, std::less<>>& Borders() {
    Library& l = L();
    const std::filesystem::path root = Resources::AssetRoot();
    // The table is cached per asset root and read again when the root changes. The flag and root
    // are set whether or not the file can be read, so a missing table is not looked for on every
    // call.
    if (!l.bordersRead || l.bordersRoot != root) {
        l.bordersRead = true;
        l.bordersRoot = root;
        l.borders.clear();
        if (auto table = Resources::ReadFile(root / "Images" / "sprites.tsv"))
            l.borders = SpriteLibrary::ParseBorders(*table);
    }
    return l.borders;
}

std::unique_ptr<Asset> LoadSprite(const std::string& path) {
    const std::string_view name =
        std::string_view(path).starts_with(kFolder) ? std::string_view(path).substr(kFolder.size()) : path;
    Library& l = L();
    // Returns a copy because the caller takes ownership while the map keeps its own sprite; both
    // share the texture.
    if (auto it = l.registered.find(name); it != l.registered.end()) return std::make_unique<Sprite>(*it->second);
    if (auto file = Resources::FindFile(path, {".png"})) {
        if (std::shared_ptr<Texture> texture = Texture::FromFile(*file)) {
            const auto& borders = Borders();
            const auto border = borders.find(name);
            return Sprite::FromTexture(std::move(texture), border == borders.end() ? Vector4(0) : border->second);
        }
    }
    Log::Error("Sprite \"" + path + "\" not found: no picture of that name is registered or readable.");
    return nullptr;
}
}  // namespace

void SpriteLibrary::RegisterLoader() {
    if (L().loaderRegistered) return;
    L().loaderRegistered = true;
    Resources::RegisterLoader<Sprite>(LoadSprite);
}

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Texture> texture, Vector4 border) {
    RegisterLoader();
    L().registered[name] = Sprite::FromTexture(std::move(texture), border);
}

void SpriteLibrary::ClearRegistered() { L().registered.clear(); }

const Sprite* SpriteLibrary::Find(std::string_view name) {
    RegisterLoader();
    std::string path(kFolder);
    path += name;
    return Resources::Load<Sprite>(path);
}

std::map<std::string, Vector4, std::less<>> SpriteLibrary::ParseBorders(std::string_view table) {
    std::map<std::string, Vector4, std::less<>> borders;
    bool header = true;
    for (std::string_view line : Split(table, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto fields = Split(line, '\t');
        if (header) {
            header = false;
            // Only the first line that is not empty can be the header; if its first column is
            // anything but "name", it is read as data.
            if (fields[0] == "name") continue;
        }
        if (fields.size() < 4) {
            Log::Warning("sprites.tsv: a line without four columns is skipped: " + std::string(line));
            continue;
        }
        const auto border = ParseBorder(fields[3]);
        if (!border) {
            Log::Warning("sprites.tsv: unreadable border for \"" + std::string(fields[0]) + "\"");
            continue;
        }
        // When a name occurs twice, the later readable border wins.
        borders[std::string(fields[0])] = *border;
    }
    return borders;
}

}  // namespace tw
