// A thinning reports the stand before it less the residual stand.
#include <cmath>

#include "tests/fuzz/meaning_rules.h"

namespace radiata::fuzz {
namespace {

const ValueRange pi = exactly(3.14159f);
// The single-precision 0.1, about 0.1000000015, and not the double 0.1; results rounded to tenths
// are scaled back with it.
const ValueRange tenth = exactly(0.1f);

// Indices into a row's values and field texts, so the order must stay that of the fields in the
// table row.
enum Field { age, topHeight, stocking, basalArea, meanDiameter, volume };

std::string at(const Exchange& x) {
  return "the thinning answered on output line " + std::to_string(x.promptLine + 1);
}

// The number printed after `label` in the removal report, or nothing when the report stops
// before it; `cut` tells whether the report stops right after the label.
struct Item {
  std::optional<ValueRange> value;
  bool cut = false;
};

// An absent label gives neither a value nor cut, which tells a report that stopped earlier from
// one that stopped at this very number.
Item itemAfter(std::string_view text, std::string_view label) {
  const std::size_t at = text.find(label);
  if (at == std::string_view::npos) return {};
  std::size_t i = at + label.size();
  if (i < text.size() && text[i] == '\n') ++i;
  if (i == text.size()) return {std::nullopt, true};
  // The search starts one character on because the number may begin with a blank: "Stocking: 120"
  // and a line end yield " 120". With no blank or line end left, end is npos and substr takes the
  // rest.
  const std::size_t end = text.find_first_of(" \n", i + 1);
  return {freeRange(text.substr(i, end - i))};
}

// The removed trees' mean diameter: it can be worked out when the stems and the basal area
// removed go the same way, and fails when no stems are removed (error 11, or 6 when no basal
// area is removed either) and when they go opposite ways (error 5).
std::optional<std::string> brokenMeanDiameterFailure(int error, const ValueRange& stems,
                                                     const ValueRange& basalArea) {
  const bool noStems = stems.low == 0 && stems.high == 0;
  const bool noBasalArea = basalArea.low == 0 && basalArea.high == 0;
  // Holds only if both ranges lie wholly on the same side of zero; when one touches zero the signs
  // are uncertain and error 5 is accepted.
  const bool sameWay =
      (stems.low > 0 && basalArea.low > 0) || (stems.high < 0 && basalArea.high < 0);
  if (error == 11 && !noStems) return "a division by zero with stems removed";
  if (error == 6 && !(noStems && (noBasalArea || std::abs(basalArea.low) > 1e28))) {
    return "an overflow where stems and basal area removed give a mean diameter";
  }
  if (error == 5 && sameWay) return "the root of a negative number where removals go one way";
  return std::nullopt;
}

// The report lines, "REMOVED IN THINNING:" to the empty line before the header, and the residual
// stand's row after the header.
std::optional<std::string> brokenRemoval(const Exchange& x, double givenStocking,
                                         double givenBasalArea) {
  const auto& r = x.response;
  if (r.size() < 2 || r[0] != "" || r[1] != "REMOVED IN THINNING:") {
    return at(x) + ": the removal report is not printed";
  }
  std::string text;
  std::size_t j = 2;
  bool cut = false;  // by a failure in the report
  for (; j < r.size() && r[j] != ""; ++j) {
    // The failing line adds only what was printed before the failure, and no line feed, so a label
    // at the very end makes itemAfter report cut.
    cut = x.report && j + 1 == r.size();
    text += cut ? x.report->before : r[j];
    if (cut) break;
    text += '\n';
  }
  const Item stems = itemAfter(text, "Stocking:"), basalAreaItem = itemAfter(text, "Basal area:"),
             diameter = itemAfter(text, "Mean dbh:"), volumeItem = itemAfter(text, "Volume:");
  // The failure is taken as the mean diameter's only if the text ends right after its label and
  // both removals it depends on were read.
  if (x.report && diameter.cut && stems.value && basalAreaItem.value) {
    if (auto broken =
            brokenMeanDiameterFailure(x.report->error, *stems.value, *basalAreaItem.value)) {
      return at(x) + ": " + *broken;
    }
  }
  if (stems.value && basalAreaItem.value && diameter.value) {
    const ValueRange &s = *stems.value, &ba = *basalAreaItem.value;
    // Opposite signs put a negative number under the root, so no diameter can be printed for them;
    // ranges that touch zero prove nothing.
    if ((s.low > 0 && ba.high < 0) || (s.high < 0 && ba.low > 0)) {
      return at(x) + ": a mean diameter of removed stems and basal area that go opposite ways";
    }
  }

  const std::optional<Row>& before = x.rowBefore;
  // After the empty line at j come two header lines, then the row: with report lines at 2 to 5, j
  // is 6 and the row is at 9.
  const std::size_t residualAt = j + 3;
  if (cut || j + 1 >= r.size()) return std::nullopt;
  if (r[j + 1] != headerTitles || (j + 2 < r.size() && r[j + 2] != headerUnits)) {
    return at(x) + ": the header does not follow the removal report";
  }
  // The residual stand's row, unless its mean diameter or its volume failed.
  if (residualAt >= r.size() || !before || (x.report && residualAt + 1 == r.size())) {
    return std::nullopt;
  }
  const std::optional<Row>& residual = x.rows[residualAt];
  if (!residual) return at(x) + ": the residual stand's row does not follow the header";
  if (residual->fields.text[age] != before->fields.text[age] ||
      residual->fields.text[topHeight] != before->fields.text[topHeight]) {
    return at(x) + ": the thinning changes the age or the top height: [" +
           std::string(residual->text) + "]";
  }
  const auto& a = residual->values;
  // Zero or less means that the value was not given, so the row is not held to it.
  if (givenStocking > 0 && !(a[stocking] && a[stocking]->meets(exactly(givenStocking)))) {
    return at(x) + ": the residual stocking given does not stand";
  }
  if (givenBasalArea > 0 && !(a[basalArea] && a[basalArea]->meets(exactly(givenBasalArea)))) {
    return at(x) + ": the residual basal area given does not stand";
  }
  const auto& b = before->values;
  const struct {
    const char* name;
    const Item& item;
    Field field;
    double scale;
  } removals[] = {{"stocking", stems, stocking, 1},
                  {"basal area", basalAreaItem, basalArea, 10},
                  {"volume", volumeItem, volume, 1}};
  for (const auto& removal : removals) {
    if (!removal.item.value || !b[removal.field] || !a[removal.field]) continue;
    // Basal area is rounded to tenths, the others to whole numbers: 30.2 less 20 is 10.2, times 10
    // is 102, and 102 tenths are 10.2 again.
    ValueRange expected =
        roundedHalfUp((*b[removal.field] - *a[removal.field]) * exactly(removal.scale));
    if (removal.scale != 1) expected = expected * tenth;
    if (!removal.item.value->meets(expected)) {
      return at(x) + ": the " + removal.name +
             " removed is not the one before less the residual one: [" + std::string(before->text) +
             "] then [" + std::string(residual->text) + "]";
    }
  }
  if (diameter.value && b[stocking] && a[stocking] && b[basalArea] && a[basalArea]) {
    const ValueRange stemsRemoved = *b[stocking] - *a[stocking];
    const ValueRange basalAreaRemoved = *b[basalArea] - *a[basalArea];
    // The stems removed are the divisor, so their range must be clear of zero. For 100 stems and a
    // basal area of 3.14159 the ratio is 0.01 and its root 0.1; times 2000 that is 200, and in
    // tenths 20.
    if (stemsRemoved.low > 0 || stemsRemoved.high < 0) {
      const ValueRange ratio = basalAreaRemoved / (stemsRemoved * pi);
      if (ratio.low >= 0 &&
          !diameter.value->meets(roundedHalfUp(sqrt(ratio) * exactly(2000)) * tenth)) {
        return at(x) +
               ": the mean diameter removed is not the one of the stems and basal area "
               "removed: [" +
               std::string(before->text) + "] then [" + std::string(residual->text) + "]";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenThinningRule(const Story& story) {
  double residualStocking = 0;
  for (const Exchange& x : story.exchanges) {
    if (!x.reply || x.refused) continue;
    // Kept until the basal area reply that completes the pair. Refused replies are skipped above,
    // so the accepted one counts.
    if (x.prompt == Prompt::residualStocking) residualStocking = numbersOf(*x.reply)[0];
    if (x.prompt != Prompt::residualBasalArea) continue;
    const double residualBasalArea = numbersOf(*x.reply)[0];
    const auto& r = x.response;
    if (residualStocking <= 0 && residualBasalArea <= 0) {
      const std::string_view asked[] = {"At least one of these is needed.",
                                        "Press <ENTER> if unknown:"};
      // A closed response must be exactly these two lines, so the loop goes on to the second even
      // if fewer were printed, and a third is rejected. An open one may stop after a matching
      // beginning.
      for (std::size_t j = 0; j < r.size() || (!x.open && j < 2); ++j) {
        if (j >= 2 || j >= r.size() || r[j] != asked[j]) {
          return at(x) + ": neither residual value is given, but they are not asked for again";
        }
      }
      continue;
    }
    if (x.report && r.size() == 1 && x.report->before.empty()) continue;  // the response failed
    // Output that stops before the report's title gives nothing to judge, and brokenRemoval would
    // take it for a missing report.
    if (x.open && r.size() < 2) continue;
    if (auto broken = brokenRemoval(x, residualStocking, residualBasalArea)) return broken;
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
