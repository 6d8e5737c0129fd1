/*
 * Checks a content folder and works out the remote config that announces its tables. Check passes
 * one list of problems through the tables, songs, beat maps and bundles and goes on after a fault,
 * so one run can report many. RemoteConfig throws when the current config cannot be parsed;
 * otherwise it returns the new text, with table versions made from the files' hashes, and leaves
 * writing it to the caller. The size limits and file names come from the same constants and checks
 * as the game's and the content server's code.
 */
#include "ContentPublisher.h"

#include <openssl/evp.h>

#include <list>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ContentServer.h"
#include "LevelWinCheck.h"
#include "config/DataManager.h"
#include "config/TableCheck.h"
#include "config/TableSource.h"
#include "content/Downloads.h"
#include "platform/AssetBundle.h"
#include "platform/Resources.h"
#include "platform/audio/BeatMap.h"
#include "platform/audio/OggVorbisProbe.h"
#include "platform/services/RemoteConfigDocument.h"

namespace fs = std::filesystem;

namespace {
// On an error file_size returns the largest value of its type, so a file whose size cannot be read
// counts as too large.
std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    return fs::file_size(file, ec);
}
}  // namespace

// The version is the first 8 bytes of the SHA-256 digest, written as 16 hex characters. Equal
// bytes give an equal version, so publishing an unchanged table again does not change it.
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

fs::path ContentPublisher::Table(const fs::path& root, const std::string& name) {
    return root / "storage" / "config" / (name + Downloads::config_file_extension);
}

// A list builds each trial in place and does not move it when more are added. Tables without a
// file in the folder get no trial.
void ContentPublisher::UseTables(const fs::path& root, std::list<TableSource::Trial>& trials) {
    for (const Downloads::Table& table : Downloads::kTables)
        if (fs::is_regular_file(Table(root, table.name))) trials.emplace_back(table.name, Table(root, table.name));
}

std::vector<std::string> ContentPublisher::Check() const {
    std::vector<std::string> problems;
    std::string problem;
    // When ReadFile gives nothing, the parser gets an empty text, so a missing file has no branch
    // of its own here.
    if (!tw::RemoteConfigDocument::Parse(tw::Resources::ReadFile(mRoot / "remote-config.json").value_or(""), problem))
        problems.push_back("remote-config.json: " + problem);
    CheckTables(problems);
    CheckSongs(problems);
    CheckBundles(problems);
    return problems;
}

void ContentPublisher::CheckTables(std::vector<std::string>& problems) const {
    std::set<std::string> known;
    for (const Downloads::Table& table : Downloads::kTables) {
        known.insert(std::string(table.name) + Downloads::config_file_extension);
        // Shifting by 20 turns MiB into bytes, 1 becoming 1048576; a file of exactly the limit
        // passes. A table that is not in the folder is no problem.
        if (fs::is_regular_file(Table(mRoot, table.name)) &&
            SizeOf(Table(mRoot, table.name)) > static_cast<std::uintmax_t>(Downloads::kConfigMaxMiB << 20))
            problems.push_back("storage/config/" + Table(mRoot, table.name).filename().string() +
                               ": larger than 1 MiB");
    }
    std::list<TableSource::Trial> trials;  // every table of the folder at once
    UseTables(mRoot, trials);
    std::error_code ec;
    // With the error code given, a missing folder yields an empty range instead of an exception.
    for (const auto& entry : fs::directory_iterator(mRoot / "storage" / "config", ec))
        if (!known.contains(entry.path().filename().string()))
            problems.push_back("storage/config/" + entry.path().filename().string() + ": not a table of the game");
    try {
        // Built after the trials, which stay alive until this function ends, past the checks
        // below.
        DataManager tables;
        TableCheck::Run(tables);
        // Starts empty and goes through LevelWinCheck before LevelSimulation gets it, so the two
        // loops must keep their order.
        std::vector<LevelSimulation::Level> playable;
        for (std::string& lost : LevelWinCheck::Run(tables, playable)) problems.push_back(std::move(lost));
        for (std::string& lost : LevelSimulation::Run(mProgram, mRoot, playable, mJobs))
            problems.push_back(std::move(lost));
    } catch (const std::exception& error) {
        // The first exception ends the block, so a table that cannot be loaded adds one problem
        // and the checks after it are skipped.
        problems.push_back(std::string("tables: ") + error.what());
    }
}

void ContentPublisher::CheckSongs(std::vector<std::string>& problems) const {
    const fs::path folder = mRoot / "storage" / "music";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string fileName = entry.path().filename().string();
        const std::string name = "storage/music/" + fileName;
        std::string problem;
        // Beat maps lie in the same folder as the songs; without this branch first they would be
        // reported as wrongly named songs.
        if (fileName.ends_with(tw::BeatMap::kFileSuffix)) {
            CheckBeatMap(entry.path(), problems);
            continue;
        }
        // The chain reports only the first fault of a file. The name and the size are tested
        // before the file is read, and the beat map is looked for only once the song itself is
        // sound.
        if (entry.path().extension() != Downloads::song_file_extension ||
            !Downloads::IsPlainFileName(entry.path().stem().string()))
            problems.push_back(name + ": not a song file name");
        else if (SizeOf(entry.path()) > static_cast<std::uintmax_t>(Downloads::kSongMaxMiB << 20))
            problems.push_back(name + ": larger than 3 MiB");
        else if (!tw::OggVorbisProbe::Read(entry.path(), problem))
            problems.push_back(name + ": " + problem);
        else if (!fs::is_regular_file(folder / tw::BeatMap::FileNameFor(entry.path().stem().string())))
            problems.push_back(name + ": has no beat map beside it");
    }
    try {
        DataManager tables;
        // Levels count from 1 and the highest is included. A song may be built in or in the
        // folder; it is a problem only when both lack it.
        for (int level = 1; level <= tables.MusicHighestLevel(); ++level) {
            const std::string file = tables.GetMusicConfig(level).fileName + Downloads::song_file_extension;
            if (!fs::is_regular_file(tw::Resources::AssetRoot() / "Sounds" / "Music" / file) &&
                !fs::is_regular_file(folder / file))
                problems.push_back("song level " + std::to_string(level) + ": " + file +
                                   " is neither built in nor in storage/music");
        }
    } catch (const std::exception&) {
        // the table's own fault is reported by CheckTables
    }
}

// A beat map is named after its song and read as the game reads it.
void ContentPublisher::CheckBeatMap(const fs::path& file, std::vector<std::string>& problems) {
    const std::string fileName = file.filename().string();
    const std::string name = "storage/music/" + fileName;
    // CheckSongs calls this only for names that end in the suffix, so the subtraction cannot go
    // below zero. What is left is the song's name without an extension.
    const std::string song = fileName.substr(0, fileName.size() - std::string_view(tw::BeatMap::kFileSuffix).size());
    std::string problem;
    // Again only the first fault is reported. The last test mirrors the one in CheckSongs, so a
    // song and its beat map each need the other.
    if (!Downloads::IsPlainFileName(song))
        problems.push_back(name + ": not a beat map file name");
    else if (SizeOf(file) > tw::BeatMap::kMaxBytes)
        problems.push_back(name + ": larger than 256 KiB");
    else if (!tw::BeatMap::FromJson(tw::Resources::ReadFile(file).value_or(""), problem))
        problems.push_back(name + ": " + problem);
    else if (!fs::is_regular_file(file.parent_path() / (song + Downloads::song_file_extension)))
        problems.push_back(name + ": no song of that name");
}

// Every file under storage/bundles is a bundle the game reads, under a name the content
// server serves.
void ContentPublisher::CheckBundles(std::vector<std::string>& problems) const {
    const fs::path folder = mRoot / "storage" / "bundles";
    std::error_code ec;
    // The walk goes into subfolders and uses the error code throughout: a missing folder means no
    // rounds at all, and an error while moving on ends the loop.
    for (auto entry = fs::recursive_directory_iterator(folder, ec); !ec && entry != fs::recursive_directory_iterator();
         entry.increment(ec)) {
        if (entry->is_directory()) continue;
        // generic_string writes forward slashes on every platform, as paths on the server have.
        const std::string name = "storage/bundles/" + fs::relative(entry->path(), folder).generic_string();
        std::string problem;
        // The server's path starts at "bundles/", without the "storage/" that the messages show.
        if (!ContentServer::IsServedPath("bundles/" + fs::relative(entry->path(), folder).generic_string()))
            problems.push_back(name + ": not a name the server serves");
        else if (SizeOf(entry->path()) > static_cast<std::uintmax_t>(tw::BundleCache::kMaxBytes))
            problems.push_back(name + ": larger than 16 MiB");
        else if (!tw::AssetBundle::FromBytes(tw::Resources::ReadFile(entry->path()).value_or(""), problem))
            problems.push_back(name + ": " + problem);
    }
}

std::string ContentPublisher::RemoteConfig() const {
    std::string problem;
    const auto current =
        tw::RemoteConfigDocument::Parse(tw::Resources::ReadFile(mRoot / "remote-config.json").value_or(""), problem);
    if (!current) throw std::runtime_error("remote-config.json: " + problem);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Old versions are left out here and set again below from the files, so a table whose file is
    // gone from the folder loses its ver_ entry.
    for (const auto& [key, value] : *current)
        if (!key.starts_with("ver_")) out[key] = value;
    // A table the game ships as it is needs no download: until it is first published,
    // it stays unpublished (an empty version leaves the built-in text in play). Once a
    // version is out, a player may hold that download, so every later text is published.
    for (const Downloads::Table& table : Downloads::kTables) {
        const auto text = tw::Resources::ReadFile(Table(mRoot, table.name));
        if (!text) continue;
        // Looked up in the current config, since out no longer holds the ver_ entries.
        const auto published = current->find(table.versionKey);
        // A table equal to the built-in text with no version, or an empty one, gets no entry. If
        // it had a version and was then changed back to the built-in text, it gets that text's
        // hash, so players holding the earlier download are told of the change.
        if ((published == current->end() || published->second.empty()) && *text == TableSource::BuiltIn(table.name))
            continue;
        out[table.versionKey] = ContentHash(*text);
    }
    return out.dump(2) + "\n";
}
