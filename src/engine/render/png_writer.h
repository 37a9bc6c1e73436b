#pragma once
// PNG files from RGBA pixels (rows top to bottom), for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False (with a log line) when the file cannot be written or the size does not match.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG back as RGBA (tests, sprites); false when it cannot be read.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
