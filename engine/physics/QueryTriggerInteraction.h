#pragma once

namespace vantor {

// Whether a query reports trigger volumes: as the world's default says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace vantor
