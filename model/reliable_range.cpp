/*
 * Compares strictly, so a stand exactly on a limit raises no flag.
 */
#include "model/reliable_range.h"

namespace radiata {

Caution cautionOf(const Stand& s) {
  return {s.basalArea > 20 + Work(s.topHeight), s.topHeight > 35.0f, s.topHeight < 6.0f};
}

}  // namespace radiata
