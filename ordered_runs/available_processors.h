// How many processors this process may run on: those of its affinity (as taskset, a batch
// scheduler or a container's cpuset leaves it), not every processor of the machine.
#pragma once

namespace radiata {

// At least 1.
unsigned availableProcessors();

}  // namespace radiata
