#include "ContentPublisher.h"

#include <openssl/evp.h>

#include <list>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "LevelWinCheck.h"
#include "config/DataManager.h"
#include "config/TableCheck.h"
#include "config/TableSource.h"
#include "content/Downloads.h"
#include "platform/Resources.h"
#include "platform/audio/OggVorbisProbe.h"
#include "platform/services/RemoteConfigDocument.h"

namespace fs = std::filesystem;

namespace {
std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    return fs::file_size(file, ec);
}
}  // namespace

std::string ContentPublisher::ContentHash(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < 8; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

fs::path ContentPublisher::Table(const std::string& name) const {
    return mRoot / "storage" / "config" / (name + Downloads::config_file_extension);
}

std::vector<std::string> ContentPublisher::Check() const {
    std::vector<std::string> problems;
    std::string problem;
    if (!tw::RemoteConfigDocument::Parse(tw::Resources::ReadFile(mRoot / "remote-config.json").value_or(""), problem))
        problems.push_back("remote-config.json: " + problem);
    CheckTables(problems);
    CheckSongs(problems);
    return problems;
}

void ContentPublisher::CheckTables(std::vector<std::string>& problems) const {
    std::set<std::string> known;
    std::list<TableSource::Trial> trials;  // every table of the folder at once
    for (const Downloads::Table& table : Downloads::kTables) {
        known.insert(std::string(table.name) + Downloads::config_file_extension);
        if (!fs::is_regular_file(Table(table.name))) continue;
        if (SizeOf(Table(table.name)) > static_cast<std::uintmax_t>(Downloads::kConfigMaxMiB << 20))
            problems.push_back("storage/config/" + Table(table.name).filename().string() + ": larger than 1 MiB");
        trials.emplace_back(table.name, Table(table.name));
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(mRoot / "storage" / "config", ec))
        if (!known.contains(entry.path().filename().string()))
            problems.push_back("storage/config/" + entry.path().filename().string() + ": not a table of the game");
    try {
        DataManager tables;
        TableCheck::Run(tables);
        for (std::string& lost : LevelWinCheck::Run(tables)) problems.push_back(std::move(lost));
    } catch (const std::exception& error) {
        problems.push_back(std::string("tables: ") + error.what());
    }
}

void ContentPublisher::CheckSongs(std::vector<std::string>& problems) const {
    const fs::path folder = mRoot / "storage" / "music";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = "storage/music/" + entry.path().filename().string();
        std::string problem;
        if (entry.path().extension() != Downloads::song_file_extension ||
            !Downloads::IsPlainFileName(entry.path().stem().string()))
            problems.push_back(name + ": not a song file name");
        else if (SizeOf(entry.path()) > static_cast<std::uintmax_t>(Downloads::kSongMaxMiB << 20))
            problems.push_back(name + ": larger than 3 MiB");
        else if (!tw::OggVorbisProbe::Read(entry.path(), problem))
            problems.push_back(name + ": " + problem);
    }
    try {
        DataManager tables;
        for (int level = 1; level <= tables.MusicHighestLevel(); ++level) {
            const std::string file = tables.GetMusicConfig(level).File_Name + Downloads::song_file_extension;
            if (!fs::is_regular_file(tw::Resources::AssetRoot() / "Sounds" / "Music" / file) &&
                !fs::is_regular_file(folder / file))
                problems.push_back("song level " + std::to_string(level) + ": " + file +
                                   " is neither built in nor in storage/music");
        }
    } catch (const std::exception&) {
        // the table's own fault is reported by CheckTables
    }
}

std::string ContentPublisher::RemoteConfig() const {
    std::string problem;
    const auto current =
        tw::RemoteConfigDocument::Parse(tw::Resources::ReadFile(mRoot / "remote-config.json").value_or(""), problem);
    if (!current) throw std::runtime_error("remote-config.json: " + problem);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *current)
        if (!key.starts_with("ver_")) out[key] = value;
    for (const Downloads::Table& table : Downloads::kTables)
        if (const auto text = tw::Resources::ReadFile(Table(table.name))) out[table.versionKey] = ContentHash(*text);
    return out.dump(2) + "\n";
}
