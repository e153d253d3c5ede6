// Writes every synthesised sound of the game to a 16-bit WAV file, to listen
// to them or check them with other tools:  vantor-render-sounds <folder>
// A looping sound is written twice over, so a seam at the loop point would be heard.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/sound/GameSounds.h"

namespace {

// Writes the lowest byte first whatever the machine's own byte order: 44100 is 0xAC44 and comes
// out as 44 AC 00 00 in four bytes.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes a 44-byte header and then the samples, repeated as often as asked. The sizes in the
// header are worked out beforehand, so they must match what the loop at the end writes.
bool WriteWav(const std::filesystem::path& path, const vantor::AudioClip& clip, int repeats) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::span<const int16_t> samples = clip.samples();
  // Covers all repeats: one second of mono at 44100 Hz is 88200 bytes, and written twice it is
  // 176400.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size_bytes()) * static_cast<uint32_t>(repeats);
  const uint32_t channels = static_cast<uint32_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.frequency());
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // integer PCM
  PutLittleEndian(out, channels, 2);
  PutLittleEndian(out, rate, 4);
  // Bytes per second, then bytes per frame below, at two bytes a sample: mono at 44100 Hz gives
  // 88200 and 2.
  PutLittleEndian(out, rate * channels * 2, 4);
  PutLittleEndian(out, channels * 2, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (int r = 0; r < repeats; ++r)
    for (int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  // A failed write leaves the stream in a failed state, so one check here covers all the writes
  // above.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: vantor-render-sounds <output folder>\n";
    // Asking for help counts as success; a wrong number of arguments exits with 2.
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // A folder that already exists is not an error, so the tool can be run again over its earlier
  // output.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "vantor-render-sounds: cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  // Built here from the recipes, between the two clock readings, so that the printed time covers
  // this construction.
  const vantor::SoundBank bank(vantor::game::GameSoundRecipes());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("synthesised %zu sounds in %.1f ms\n", bank.names().size(), ms);
  int failures = 0;
  for (const std::string& name : bank.names()) {
    const auto clip = bank.Get(name);
    const std::filesystem::path path = folder / (name + ".wav");
    const bool loops = bank.Loops(name);
    if (!WriteWav(path, *clip, loops ? 2 : 1)) {
      std::cerr << "vantor-render-sounds: cannot write " << path << "\n";
      // One unwritable file does not stop the rest; the exit code reports it at the end.
      ++failures;
      continue;
    }
    std::printf("%-24s %s %.2f s%s\n", name.c_str(), clip->channels() == 2 ? "stereo" : "mono  ", clip->length(),
                loops ? "  loop (written twice)" : "");
  }
  return failures ? 1 : 0;
}
