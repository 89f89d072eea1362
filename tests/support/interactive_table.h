// The interactive program's table rows and removal reports, as text: made from yield rows, and
// picked out of the program's output.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "yield_table/yield_row.h"

namespace radiata::testing {

// The table row of a yield row: age, top height, stocking, basal area, mean diameter and volume in
// the interactive table's row template.
std::string tableRowText(const YieldRow& row);

// The lines of `output` (CR LF or LF line ends) laid out as table rows: six numbers in the row
// template's fields, blanks between them.
std::vector<std::string> tableRowsIn(std::string_view output);

// The four numbers of a removal report, each as the free format writes it (" 276", "-5").
struct RemovalTexts {
  std::string stocking;
  std::string basalArea;
  std::string meanDbh;
  std::string volume;
  bool operator==(const RemovalTexts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RemovalTexts& texts);

// What a yield row's removed values look like in a removal report, rounded as it rounds them; the
// mean diameter empty when there is none.
RemovalTexts removalTextsOf(const RemovedValues& removed);

// The removal reports of `output`, in order: the numbers after "Stocking:", "Basal area:",
// "Mean dbh:" and "Volume:".
std::vector<RemovalTexts> removalReportsIn(std::string_view output);

}  // namespace radiata::testing
