/*
 * Returns a navmesh from a cache file when the file fits, and otherwise builds one and rewrites
 * the file. The key, hashed from geometry, settings and format number, tells whether the file
 * belongs to this scene; the checksum tells whether its data is whole. Each failed check falls
 * through to the same build and write, with outcome carrying the reason. A failed write still
 * returns the mesh.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"

namespace vantor {
namespace {

constexpr char kMagic[8] = {'V', 'A', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormat = 1;  // raise when the file or the build changes

// Written and read as raw memory, so the order and sizes of the members are the file layout: 8 + 4
// + 4 + 8 + 8 = 32 bytes, with no padding between them. A change here needs a new kFormat.
struct Header {
  char magic[8];
  uint32_t format;
  uint32_t size;      // of the Detour data that follows
  uint64_t key;       // NavMeshKey of what it was built from
  uint64_t checksum;  // of the Detour data
};

uint64_t Checksum(std::span<const unsigned char> data) {
  Fnv1a f;
  f.Add(data);
  return f.h;
}

}  // namespace

const char* ToString(NavMeshCacheResult result) {
  switch (result) {
    case NavMeshCacheResult::Read: return "read";
    case NavMeshCacheResult::BuiltMissing: return "built, no cache yet";
    case NavMeshCacheResult::BuiltStale: return "built, the cache was of other geometry";
    case NavMeshCacheResult::BuiltDamaged: return "built, the cache was damaged";
    case NavMeshCacheResult::BuiltUnwritable: return "built, the cache could not be written";
  }
  return "?";
}

uint64_t NavMeshKey(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
  Fnv1a f;
  f.Add(&kFormat, sizeof(kFormat));
  f.Add(std::span<const Vec3>(source.vertices));
  f.Add(std::span<const uint32_t>(source.indices));
  f.Add(std::span<const NavArea>(source.areas));
  // Each setting has to be listed here: one left out could change without changing the key, and a
  // mesh built with the old value would be read back.
  const float fields[] = {settings.cellSize,         settings.cellHeight,          settings.agentRadius,
                          settings.agentHeight,      settings.agentMaxClimb,       settings.agentMaxSlope,
                          settings.regionMinSize,    settings.regionMergeSize,     settings.edgeMaxLength,
                          settings.edgeMaxError,     settings.detailSampleDistance, settings.detailSampleMaxError};
  f.Add(fields, sizeof(fields));
  return f.h;
}

std::unique_ptr<NavMesh> LoadOrBuildNavMesh(const NavMeshSource& source, const std::string& cacheFile,
                                            const NavMeshBuildSettings& settings, NavMeshCacheResult* result) {
  const uint64_t key = NavMeshKey(source, settings);
  NavMeshCacheResult outcome = NavMeshCacheResult::BuiltMissing;
  // A file that does not open leaves outcome at BuiltMissing.
  if (std::ifstream in{cacheFile, std::ios::binary}) {
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Header h{};
    if (bytes.size() >= sizeof(h)) std::memcpy(&h, bytes.data(), sizeof(h));
    // The min keeps the span inside a file shorter than the header: 20 bytes give offset 20 and
    // length 0, where a plain subtraction would wrap around.
    const std::span<const unsigned char> data(bytes.data() + std::min(bytes.size(), sizeof(h)),
                                              bytes.size() - std::min(bytes.size(), sizeof(h)));
    // Checked before format and key, which mean something only in a whole file. A short file fails
    // on its size, before the zeroed header is looked at.
    const bool intact = bytes.size() >= sizeof(h) && std::memcmp(h.magic, kMagic, sizeof(kMagic)) == 0 &&
                        h.size == data.size() && h.checksum == Checksum(data);
    if (!intact) {
      outcome = NavMeshCacheResult::BuiltDamaged;
    } else if (h.format != kFormat || h.key != key) {
      outcome = NavMeshCacheResult::BuiltStale;
    } else if (auto mesh = NavMesh::FromDetourData(data, settings)) {
      if (result) *result = NavMeshCacheResult::Read;
      return mesh;
    } else {
      // The bytes match their checksum, yet no mesh could be made from them.
      outcome = NavMeshCacheResult::BuiltDamaged;
    }
  }
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(source, settings);
  const std::span<const unsigned char> data = mesh->DetourData();
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.format = kFormat;
  h.size = static_cast<uint32_t>(data.size());
  h.key = key;
  h.checksum = Checksum(data);
  // Written beside it and renamed over it, so a run killed meanwhile leaves the old file or none.
  const std::string temporary = cacheFile + ".new";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing here brings out a late write error, such as a full disk, before the rename; the
    // closing brace then closes the file.
    written = static_cast<bool>(out.flush());
  }
  if (!written || std::rename(temporary.c_str(), cacheFile.c_str()) != 0) {
    std::remove(temporary.c_str());
    // Replaces the reason for the build, so a caller learns of the failed write rather than of a
    // missing or stale cache.
    outcome = NavMeshCacheResult::BuiltUnwritable;
    Log::Warning("navmesh cache " + cacheFile + " could not be written; the next start builds it again");
  } else if (outcome != NavMeshCacheResult::BuiltMissing) {
    Log::Info(std::string("navmesh cache ") + cacheFile + ": " + ToString(outcome));
  }
  if (result) *result = outcome;
  return mesh;
}

}  // namespace vantor
