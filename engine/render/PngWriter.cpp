/*
 * Checks the picture and its folder, drops alpha and lets stb_image_write encode the rest, with a
 * message for each failure.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <filesystem>

namespace vantor {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
  // Widened before multiplying, so a large picture does not overflow int. Extra bytes at the end
  // are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no picture to save";
    return false;
  }
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent and goes to the working directory.
  if (!parent.empty() && !std::filesystem::is_directory(parent)) {
    error = "the folder " + parent.string() + " does not exist";
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace vantor
