#pragma once
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"

// The content server on the shipped content folder with a known signing key, its analytics
// file and store in a scratch folder, and a client for it.
class ContentServerFixture : public ::testing::Test {
protected:
    static constexpr char kKey[] = "a test key, not the one of any real server";

    // Flags past the key and the analytics file.
    virtual std::vector<std::string> MoreFlags() const { return {}; }

    void SetUp() override {
        dir = ContentFolder::Scratch("tw-content-server");
        std::ofstream(dir / "key") << kKey << "\n";
        std::vector<std::string> flags = {"--signing-key-file", (dir / "key").string(), "--analytics",
                                          (dir / "analytics.jsonl").string()};
        for (const std::string& flag : MoreFlags()) flags.push_back(flag);
        server = std::make_unique<ContentServerProcess>(ContentServerProcess::ShippedFolder(), dir, flags);
        ASSERT_TRUE(server->Running()) << server->Log();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_connection_timeout(2);
        client->set_read_timeout(5);
    }
    void TearDown() override {
        client.reset();
        if (server) {
            EXPECT_EQ(server->Stop(), 0);
        }
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<ContentServerProcess> server;
    std::unique_ptr<httplib::Client> client;
};
