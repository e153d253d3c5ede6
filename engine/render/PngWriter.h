#pragma once
// Writes pictures as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// rgba: rows top first, 4 bytes a pixel; stored without alpha. False (and a
// message in error) when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace vantor
