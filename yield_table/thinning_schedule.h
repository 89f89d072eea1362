// The thinnings of a regime over one run of a stand: which are passed at the start because their
// time lies before it, which is due at each age, and which were never reached.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/stand.h"
#include "yield_table/regime.h"

namespace radiata {

class ThinningSchedule {
 public:
  // The rules for a run that starts with this stand. A rule whose time lies before the start (an
  // age below the start age, a top height the stand has reached at its start) is passed, and a
  // note says so, unless it applies if passed: it is then overdue, and due at the first age that
  // has no other thinning.
  ThinningSchedule(const std::vector<ThinningRule>& rules, const Stand& start,
                   std::vector<std::string>& notes);

  // The next rule due at the stand's age, taken: one triggered by this very age, else an overdue
  // one, else the first height trigger reached; none when none is. A thinning that is skipped
  // leaves the age free for the next one due.
  std::optional<std::size_t> dueAt(const Stand& stand);

  const ThinningRule& rule(std::size_t index) const { return rules_[index]; }

  // Notes for the rules whose trigger the run did not reach by its last stand.
  void noteUnreached(const Stand& last, std::vector<std::string>& notes) const;

 private:
  enum class State { pending, overdue, taken, passed };
  const std::vector<ThinningRule>& rules_;
  std::vector<State> states_;
};

// How a note names a thinning: "thinning 2" (counted from 1, as a regime's messages count them).
std::string thinningName(std::size_t index);

}  // namespace radiata
