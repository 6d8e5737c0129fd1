#pragma once
#include <filesystem>
#include <string>

// Small Ogg files written by the tests themselves.
namespace OggFiles {

// A sine tone of exactly `frames` sample frames, Vorbis-encoded.
void WriteSine(const std::filesystem::path& file, long frames, int channels, int frequency);
// A well-formed Ogg stream whose one packet is `payload` (not Vorbis audio).
void WriteForeignStream(const std::filesystem::path& file, const std::string& payload);

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace OggFiles
