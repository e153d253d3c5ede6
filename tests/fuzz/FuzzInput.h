#pragma once
// Helpers shared by the fuzz targets: the readers under test take files, so each
// input is written to a scratch file of this process first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vantor::fuzz {

// A folder of this process's own, made once, reused by every input and removed at exit.
inline const std::filesystem::path& ScratchDir() {
  struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vantor-fuzz-" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(path); }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Scratch scratch;
  return scratch.path;
}

inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  auto path = ScratchDir() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

// A broken promise of the code under test: reported as a crash so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace vantor::fuzz
