#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <httplib.h>

// The built browser page (scripts/web's build/web) served beside the content, so that the
// page and its songs come from one origin:
//   GET /              <dir>/index.html
//   GET /{name}        <dir>/{name}: one file directly in the folder, letters, digits, '_', '-', '.'
//                      (a link that leads out of the folder is not followed)
// WebAssembly goes out as application/wasm. The page's large files (.wasm, .js, .data,
// .html) go gzip-compressed to a client that accepts it; each is compressed once and
// kept until the file changes.
class WebRoot {
public:
    explicit WebRoot(std::filesystem::path dir) : mDir(std::move(dir)) {}

    // Answers GET / and GET /{name} from `dir` on `server`, after the routes it already has.
    static void Mount(httplib::Server& server, std::filesystem::path dir);

    void Serve(const httplib::Request& request, httplib::Response& response);

    // A name that may be served: not empty, not starting with '.', only the characters above.
    static bool IsServedName(const std::string& name);
    static const char* ContentType(const std::filesystem::path& file);
    // Whether an Accept-Encoding header takes gzip (a q of 0 refuses it).
    static bool AcceptsGzip(const std::string& header);
    // `bytes` as one gzip stream.
    static std::string Gzip(const std::string& bytes);

private:
    struct Compressed {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const std::string> bytes;
    };
    std::shared_ptr<const std::string> CompressedCopy(const std::filesystem::path& file, const std::string& bytes);

    std::filesystem::path mDir;
    std::mutex mMutex;
    std::map<std::string, Compressed> mCompressed;  // by file name
};
