/*
 * Answers requests for single files of one folder, reading the file from disk on each request.
 * Serve requires a plain name and a resolved path directly in the folder, then chooses plain or
 * gzip bytes from the file's extension and the request's Accept-Encoding header. Compressed bytes
 * are kept in a map by file name, guarded by a mutex because requests may be handled on several
 * threads. Mount's route handler shares ownership of the WebRoot, which keeps it alive as long as
 * the route.
 */
#include "WebRoot.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

bool IsCompressible(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".wasm" || extension == ".js" || extension == ".data" || extension == ".html";
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

void WebRoot::Mount(httplib::Server& server, fs::path dir) {
    // Held by a shared pointer because the handler outlives this call and must be copyable, while
    // a WebRoot, having a mutex, is not.
    auto root = std::make_shared<WebRoot>(std::move(dir));
    // The pattern takes a single path segment; for "/" the captured name is empty and Serve turns
    // it into index.html.
    server.Get(R"(/([^/]*))", [root](const httplib::Request& request, httplib::Response& response) {
        root->Serve(request, response);
    });
}

bool WebRoot::IsServedName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files, and a slash is not a
    // name character, so a name cannot leave the folder by itself.
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), IsNameChar);
}

const char* WebRoot::ContentType(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".html") return "text/html; charset=utf-8";
    if (extension == ".js") return "text/javascript";
    if (extension == ".wasm") return "application/wasm";
    if (extension == ".json") return "application/json";
    if (extension == ".png") return "image/png";
    return "application/octet-stream";
}

bool WebRoot::AcceptsGzip(const std::string& header) {
    std::stringstream list(header);
    std::string item;
    // The first gzip item decides. "br, GZIP;q=0.5" gives true and "gzip;q=0" gives false; a lone
    // "*" is not taken as gzip.
    while (std::getline(list, item, ',')) {
        const std::size_t semicolon = item.find(';');
        const std::string coding = Lower(Trimmed(item.substr(0, semicolon)));
        if (coding != "gzip") continue;
        if (semicolon == std::string::npos) return true;
        const std::string parameter = Lower(Trimmed(item.substr(semicolon + 1)));
        // A parameter other than q does not refuse gzip.
        if (!parameter.starts_with("q=")) return true;
        try {
            // A q without a readable number makes stod throw, which counts as a refusal.
            return std::stod(parameter.substr(2)) > 0.0;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

std::string WebRoot::Gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // deflateBound gives the most the output can need, so a single deflate call with Z_FINISH is
    // enough and no loop is needed.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Comes before the check of the result so that zlib's memory is freed on the throwing path
    // too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: the stream did not end");
    return out;
}

std::shared_ptr<const std::string> WebRoot::CompressedCopy(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    const std::string name = file.filename().string();
    // The lock is held while compressing, so two requests for the same new file do not both do the
    // work; requests for other compressed files wait meanwhile.
    std::lock_guard lock(mMutex);
    const auto found = mCompressed.find(name);
    if (found != mCompressed.end() && found->second.written == written && found->second.size == bytes.size())
        return found->second.bytes;
    auto compressed = std::make_shared<const std::string>(Gzip(bytes));
    // Replaces an outdated entry. A response still reading the old bytes holds its own shared
    // pointer to them.
    mCompressed[name] = {written, bytes.size(), compressed};
    return compressed;
}

void WebRoot::Serve(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1].str().empty() ? "index.html" : request.matches[1].str();
    std::error_code ec;
    const fs::path file = mDir / name;
    // A link in the folder that leads out of it is not followed.
    const bool inside = fs::canonical(file, ec).parent_path() == fs::canonical(mDir, ec) && !ec;
    // For a missing file canonical returns an empty path, which leaves inside false. Bad names,
    // absent files and links leading out thus get the same 404.
    if (!IsServedName(name) || !fs::is_regular_file(file, ec) || !inside) {
        response.status = 404;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text and not on in, so it is served with an empty body; a
    // file that could not be opened ends here.
    if (!in) {
        response.status = 500;
        return;
    }
    const std::string bytes = text.str();
    // A page that was built again is fetched again, not taken from the browser's cache unasked.
    response.set_header("Cache-Control", "no-cache");
    if (!IsCompressible(file)) {
        response.set_content(bytes, ContentType(file));
        return;
    }
    // Set before the choice below so that both forms carry it, and a cache does not give gzip
    // bytes to a client that cannot read them.
    response.set_header("Vary", "Accept-Encoding");
    if (!AcceptsGzip(request.get_header_value("Accept-Encoding"))) {
        response.set_content(bytes, ContentType(file));
        return;
    }
    response.set_header("Content-Encoding", "gzip");
    response.set_content(*CompressedCopy(file, bytes), ContentType(file));
}
