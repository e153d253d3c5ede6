#pragma once
// The navmesh of a scene kept in a file between runs: building it is the longest
// step of a start. The file is keyed by a hash of the geometry and the settings it
// was built from and carries a checksum of its mesh, so a cache of other geometry,
// of an older format or damaged on disk is rebuilt (and written again), never used.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"

namespace vantor {

// What a build or a read of the cache file ended in, for the log and the tests.
enum class NavMeshCacheResult { Read, BuiltMissing, BuiltStale, BuiltDamaged, BuiltUnwritable };
const char* ToString(NavMeshCacheResult result);

// The hash the cache is keyed by.
uint64_t NavMeshKey(const NavMeshSource& source, const NavMeshBuildSettings& settings);

// The navmesh of source, read from cacheFile when it holds this one, otherwise built
// and written there (a failure to write costs only the next start's time).
std::unique_ptr<NavMesh> LoadOrBuildNavMesh(const NavMeshSource& source, const std::string& cacheFile,
                                            const NavMeshBuildSettings& settings = {},
                                            NavMeshCacheResult* result = nullptr);

}  // namespace vantor
