// The years of a long run, worked out ahead of the rows that show them.
//
// A year's stand values (basal area, stocking and top height) are five powers of its state, and
// nearly all of the time a long run takes; the chain of states from one year to the next needs
// only the states, and costs little. So the chain is worked out on the dialogue's own thread, a
// block of years at a time, and the stand values and row measures of each block on helper
// threads, while the rows of the years before are written. A year is given, or its failure
// raised, exactly as stepYear of the year before would give or raise it, at the same point of the
// run: nothing shows that it was worked out early, and a run ended part-way (a failure in a row, a
// break) leaves nothing behind.
#pragma once

#include <cstddef>
#include <memory>

#include "coefficients.h"
#include "projection.h"
#include "table.h"

namespace radiata {

class YearsAhead {
 public:
  struct Plan {
    int helpers;      // threads that work out stand values
    int blockYears;   // years in a block handed to a helper at a time
    int blocksAhead;  // blocks that are worked out ahead of the year taken
  };
  // The plan of a long run on this machine: a helper for each processor the program may run on
  // but the dialogue's own, at most four (with more the rows would not come faster), blocks of
  // 128 years, and up to two blocks for each helper and one more ahead of the rows. No helpers
  // where the program may run on two processors or fewer.
  static Plan planForThisMachine();

  // The run from `from`, one year at a time in `direction`, for as long as the year's age is
  // within `limit` (not above it forward, not below it back).
  YearsAhead(const CoefficientSet& c, const ProjectionSetUp& setUp, const ProjectedStand& from,
             Direction direction, Single limit, Plan plan);
  // The helpers leave the run once the block each is working on is done, and the years not taken
  // are dropped.
  ~YearsAhead();
  YearsAhead(const YearsAhead&) = delete;
  YearsAhead& operator=(const YearsAhead&) = delete;

  // A year of the run: its stand as stepYear gives it from the year before, and the measures of
  // its row.
  struct Year {
    ProjectedStand stand;
    RowMeasures measures;
  };
  // The next year within the limit, or the failure that stepYear would raise there, until the
  // next year is asked for. Asked for only while the next year's age is within the limit; after a
  // failure nothing more is asked.
  const Year& next();

 private:
  struct Block;
  struct Shared;
  class Helpers;

  bool within(Single age) const;
  // The next years of the chain of states into `block`, up to its size, the limit or a failure.
  void fillFromChain(Block& block);

  // What the helpers share with this thread, and the helpers, when this run has them.
  std::unique_ptr<Shared> shared_;
  Helpers* helpers_ = nullptr;
  const Single limit_;

  // The chain: the last year filled in, and whether it has reached the limit or a failure.
  ProjectedStand chainEnd_;
  bool chainOver_ = false;
  std::size_t filled_ = 0;  // blocks filled from the chain, in all
  std::size_t taken_ = 0;   // blocks whose years have all been taken
  std::size_t yearInBlock_ = 0;
  std::size_t ahead_ = 0;     // blocks that may be filled ahead of those taken
  bool blockUsedUp_ = false;  // the last year taken was the last of its block
};

}  // namespace radiata
