#include "ordered_runs/available_processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace radiata {

unsigned availableProcessors() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  if (::sched_getaffinity(0, sizeof processors, &processors) == 0) {
    const int count = CPU_COUNT(&processors);
    if (count > 0) return static_cast<unsigned>(count);
  }
  // A machine of more processors than the set holds: all of them.
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace radiata
