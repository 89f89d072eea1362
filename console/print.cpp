#include "console/print.h"

#include <algorithm>

#include "arithmetic/failure.h"
#include "formats/free_format.h"

namespace radiata {
namespace {

constexpr int zoneWidth = 14;

// An item of `length` characters that does not fit in the rest of the line starts a new one,
// unless the cursor is at the start of a line already (a longer item then wraps). To a file the
// column runs on past 81, and then no item fits.
void fitItem(Console& console, std::size_t length) {
  const long room = lineWidth + 1 - console.column();
  if (console.column() > 1 && static_cast<long>(length) > room) console.endLine();
}

// A number item: its text and the blank that follows it, kept together on one line.
void printNumberText(Console& console, const std::string& text) {
  fitItem(console, text.size() + 1);
  console.writeChars(text);
  console.writeChar(' ');
}

}  // namespace

void printText(Console& console, std::string_view text) {
  if (text.empty()) return;
  fitItem(console, text.size());
  console.writeChars(text);
}

void printLine(Console& console, std::string_view text) {
  printText(console, text);
  console.endLine();
}

void printNumber(Console& console, Single value) { printNumberText(console, formatFree(value)); }

void printNumber(Console& console, Work value) { printNumber(console, store(value)); }

void printWhole(Console& console, long value) { printNumberText(console, formatWhole(value)); }

void nextZone(Console& console) {
  const int used = console.column() - 1;
  const int blanks = zoneWidth - used % zoneWidth;
  if (used + blanks + zoneWidth <= lineWidth) {
    console.writeBlanks(blanks);
  } else if (used > 0) {
    console.endLine();
  }
}

void tabTo(Console& console, int n) {
  const int target = (std::max(n, 1) - 1) % lineWidth + 1;
  if (console.column() > target) {
    console.endLine();
    console.writeBlanks(target - 1);
  } else {
    console.writeBlanks(target - console.column());
  }
}

void spaces(Console& console, int n) {
  if (n > 0) console.writeBlanks(n % lineWidth);
}

std::string repeatChar(int n, std::string_view s) {
  if (n < 0 || s.empty()) fail(error::illegalFunctionCall);
  return std::string(static_cast<std::size_t>(n), s.front());
}

}  // namespace radiata
