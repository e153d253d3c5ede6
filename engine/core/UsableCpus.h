#pragma once
// How many processors this process may run on (its affinity mask, which a
// container, a taskset or a job scheduler may keep below the machine's cores).
namespace vantor {

int UsableCpus();

}  // namespace vantor
