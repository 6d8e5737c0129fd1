#pragma once
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "config/TableSource.h"

// Checks a content folder before it goes live, with the game's own readers: every
// table in storage/config reads (with the built-in text of the tables it does not
// hold) and keeps the rules play relies on; every level is won: it passes the quick look
// at its floor templates, then the bot, making no slips, wins it in the game's own play
// scene (levels are played by `jobs` copies of `program`, the publishing program, at
// once); every song in storage/music decodes and fits 3 MiB and has its beat map beside
// it (<song>.beats.json, which reads and fits 256 KiB), and every song the music
// table names is built in or there; every file in storage/bundles is a bundle. Then
// gives remote-config.json with each published table's version set to a hash of its
// content (other members kept).
class ContentPublisher {
public:
    ContentPublisher(std::filesystem::path root, std::filesystem::path program, int jobs)
        : mRoot(std::move(root)), mProgram(std::move(program)), mJobs(jobs) {}

    // What keeps the folder from going live; empty when it may.
    std::vector<std::string> Check() const;
    // The remote configuration to publish; throws std::runtime_error when the folder's
    // remote-config.json cannot be read.
    std::string RemoteConfig() const;
    // The first 16 hex digits of the content's SHA-256.
    static std::string ContentHash(const std::string& bytes);
    // Has the game read the folder's tables (storage/config) while `trials` live.
    static void UseTables(const std::filesystem::path& root, std::list<TableSource::Trial>& trials);

private:
    void CheckTables(std::vector<std::string>& problems) const;
    void CheckSongs(std::vector<std::string>& problems) const;
    void CheckBundles(std::vector<std::string>& problems) const;
    static void CheckBeatMap(const std::filesystem::path& file, std::vector<std::string>& problems);
    static std::filesystem::path Table(const std::filesystem::path& root, const std::string& name);

    std::filesystem::path mRoot;
    std::filesystem::path mProgram;
    int mJobs;
};
