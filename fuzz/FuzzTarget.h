#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// One parser of outside data, fed arbitrary bytes. Built with libFuzzer each target is
// its own program (scripts/fuzz); in the test suite every target is registered by
// name and replays its seed corpus and the inputs kept from past crashes.
using FuzzEntry = void (*)(const std::uint8_t* data, std::size_t size);
std::map<std::string, FuzzEntry>& FuzzEntries();

struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzEntry entry) { FuzzEntries()[name] = entry; }
};

// A folder of this process for inputs that the parser reads from files.
const std::filesystem::path& FuzzScratch();
// Writes the input to `name` in the scratch folder and returns its path.
std::filesystem::path WriteFuzzFile(const std::string& name, std::string_view bytes);
// A property every input must keep; a broken one stops the run as a crash would, so
// libFuzzer keeps the input and the suite's replay fails on it.
void FuzzRequire(bool holds, const char* what);
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

#ifdef TW_FUZZ_PROGRAM
#define TW_FUZZ_TARGET(name)                                                            \
    static void name##Input(const std::uint8_t* data, std::size_t size);                \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        name##Input(data, size);                                                        \
        return 0;                                                                       \
    }                                                                                   \
    static void name##Input(const std::uint8_t* data, std::size_t size)
#else
#define TW_FUZZ_TARGET(name)                                              \
    static void name##Input(const std::uint8_t* data, std::size_t size);  \
    static const FuzzRegistration name##Registration(#name, name##Input); \
    static void name##Input(const std::uint8_t* data, std::size_t size)
#endif
