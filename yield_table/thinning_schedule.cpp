/*
 * Tracks one state per rule, at the same index as the rule. The constructor sorts rules into
 * pending, overdue or passed against the starting stand; dueAt then hands out one rule per call
 * and marks it taken, so repeated calls at one age yield further rules until none is due. Rules
 * still pending or overdue at the end get a closing note.
 */
#include "yield_table/thinning_schedule.h"

#include "yield_table/run_notes.h"

namespace radiata {
namespace {

bool byAge(const ThinningRule& rule) { return rule.trigger == ThinningRule::Trigger::age; }

// Why a rule's time lies before the stand's start, or nothing when it does not.
std::optional<std::string> passedAt(const ThinningRule& rule, const Stand& start) {
  if (byAge(rule)) {
    // The two triggers treat equality differently: an age rule at 12 stays pending for a start at
    // age 12, but a height rule at 14 m has passed if the start is 14 m tall.
    if (rule.at >= start.age) return std::nullopt;
    return "age " + ageText(rule.at) + " lies before the start at age " + ageText(start.age);
  }
  if (start.topHeight < rule.at) return std::nullopt;
  return "top height " + figureText(rule.at) + " m reached before the start (" +
         figureText(start.topHeight) + " m at age " + ageText(start.age) + ")";
}

}  // namespace

std::string thinningName(std::size_t index) { return "thinning " + std::to_string(index + 1); }

// The rules are held by reference, so the caller's vector must outlive the schedule and keep its
// size.
ThinningSchedule::ThinningSchedule(const std::vector<ThinningRule>& rules, const Stand& start,
                                   std::vector<std::string>& notes)
    : rules_(rules), states_(rules.size(), State::pending) {
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const std::optional<std::string> why = passedAt(rules_[i], start);
    if (!why) continue;
    if (rules_[i].applyIfPassed) {
      states_[i] = State::overdue;
      notes.push_back(thinningName(i) + " overdue: " + *why + ", done from the start");
    } else {
      states_[i] = State::passed;
      notes.push_back(thinningName(i) + " passed: " + *why);
    }
  }
}

std::optional<std::size_t> ThinningSchedule::dueAt(const Stand& s) {
  // Takes the lowest-indexed rule that meets the test, marking it before returning so that no
  // later call yields it again.
  const auto take = [&](const auto& due) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      if (due(i)) {
        states_[i] = State::taken;
        return i;
      }
    }
    return std::nullopt;
  };
  const auto pending = [&](std::size_t i) { return states_[i] == State::pending; };
  const auto byThisAge = [&](std::size_t i) {
    // The match is exact: a rule at 12.5 is not due at age 12 or 13.
    return pending(i) && byAge(rules_[i]) && rules_[i].at == s.age;
  };
  const auto overdue = [&](std::size_t i) { return states_[i] == State::overdue; };
  const auto heightReached = [&](std::size_t i) {
    return pending(i) && !byAge(rules_[i]) && s.topHeight >= rules_[i].at;
  };
  // An age rule goes first because it matches at this age alone, while an overdue rule stays due
  // on later calls.
  if (const std::optional<std::size_t> i = take(byThisAge)) return i;
  if (const std::optional<std::size_t> i = take(overdue)) return i;
  return take(heightReached);
}

void ThinningSchedule::noteUnreached(const Stand& last, std::vector<std::string>& notes) const {
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    // Passed rules already got their note in the constructor.
    if (states_[i] != State::pending && states_[i] != State::overdue) continue;
    const ThinningRule& rule = rules_[i];
    notes.push_back(
        thinningName(i) + " not reached: " +
        (byAge(rule) ? "age " + ageText(rule.at) : "top height " + figureText(rule.at) + " m") +
        " by the last age " + ageText(last.age) +
        (byAge(rule) ? "" : " (" + figureText(last.topHeight) + " m)"));
  }
}

}  // namespace radiata
