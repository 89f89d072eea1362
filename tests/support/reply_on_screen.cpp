#include "tests/support/reply_on_screen.h"

#include <algorithm>
#include <vector>

#include "tests/support/character_widths.h"

namespace radiata::testing {
namespace {

constexpr int lineWidth = 80;

struct Expected {
  std::string_view text = " ";
  bool inverse = false;
};

// The letters that stand for the control characters 0 to 31.
constexpr std::string_view controlLetters = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";

// The length of the character at the start of `text`, as the line editor takes characters: a byte
// below 0x80, or a lead byte with its continuation bytes.
std::size_t characterLength(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
    ++length;
  }
  return length;
}

// Whether two short texts are the same, byte by byte.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

std::string where(int row, int column) {
  return "line " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<std::string> replyMisshown(const FakeScreen& screen, const ReplyAt& at,
                                         std::string_view reply, std::size_t cursor) {
  // The columns from column 1 of the prompt's line on, 80 a line, as they should read.
  std::vector<Expected> columns;
  columns.reserve(at.prompt.size() + 2 * reply.size() + lineWidth);
  for (const char& c : at.prompt) columns.push_back({std::string_view(&c, 1)});
  int cursorPlace = -1;
  std::size_t index = 0;
  for (std::size_t i = 0; i < reply.size(); ++index) {
    const std::string_view character = reply.substr(i, characterLength(reply.substr(i)));
    i += character.size();
    const unsigned char first = static_cast<unsigned char>(character[0]);
    const bool control = character.size() == 1 && first < 0x20;
    const int width = control ? 1 : screenColumnsOf(character);
    if (width == 0) return "the reply holds a character that takes no column";
    int place = static_cast<int>(columns.size());
    if (place % lineWidth + width > lineWidth) {
      columns.resize(static_cast<std::size_t>((place / lineWidth + 1) * lineWidth));
      place = static_cast<int>(columns.size());
    }
    if (index == cursor) cursorPlace = place;
    if (control) {
      columns.push_back({controlLetters.substr(first, 1), true});
    } else {
      columns.push_back({character});
      if (width == 2) columns.push_back({std::string_view()});
    }
  }
  if (cursor > index) return "the cursor is beyond the reply";
  const int end = static_cast<int>(columns.size());

  // The window's cells, `width` a window line: each console line starts a window line of its own
  // and runs on across as many as it needs; a wide character that would reach past the window's
  // last column starts the next window line, and the cell it leaves is blank.
  const int width = std::min(lineWidth, screen.width());
  std::vector<Expected> cells;
  std::vector<int> cellOf(columns.size());
  int lineStart = 0, cell = 0;
  for (int place = 0; place < end; ++place) {
    if (place > 0 && place % lineWidth == 0) {
      lineStart += (cell - lineStart + width - 1) / width * width;
      cell = lineStart;
    }
    const std::size_t p = static_cast<std::size_t>(place);
    const bool wide =
        p + 1 < columns.size() && columns[p + 1].text.empty() && !columns[p].text.empty();
    if (wide && (cell - lineStart) % width == width - 1) ++cell;
    cellOf[p] = cell;
    cells.resize(static_cast<std::size_t>(cell) + 1);
    cells[static_cast<std::size_t>(cell)] = columns[p];
    ++cell;
  }
  const auto rowOf = [&](int c) { return c / width; };
  const int firstRow = at.promptRow - screen.scrolls();
  int cursorRow, cursorColumn;
  if (cursorPlace >= 0) {
    const int c = cellOf[static_cast<std::size_t>(cursorPlace)];
    cursorRow = firstRow + rowOf(c);
    cursorColumn = c % width + 1;
  } else if (end == 0) {
    cursorRow = firstRow;
    cursorColumn = 1;
  } else {
    // Right after the last cell, on its line: a terminal keeps the cursor in its last column
    // after a character written there.
    const int last = cellOf[static_cast<std::size_t>(end - 1)];
    cursorRow = firstRow + rowOf(last);
    cursorColumn = std::min(last % width + 2, screen.width());
  }

  const int replyRow = firstRow + (end > 0 ? rowOf(cellOf[static_cast<std::size_t>(end - 1)]) : 0);
  const int lastRow =
      at.lastRow > 0 ? std::min(std::max(at.lastRow, replyRow), screen.height()) : screen.height();
  for (int row = std::max(firstRow, 1); row <= lastRow; ++row) {
    for (int column = 1; column <= screen.width(); ++column) {
      const std::size_t c = static_cast<std::size_t>((row - firstRow) * width + column - 1);
      const Expected expected = column <= width && c < cells.size() ? cells[c] : Expected{};
      const std::string& shown = screen.cell(row, column);
      if (!same(shown, expected.text)) {
        return where(row, column) + " shows [" + shown + "], not [" + std::string(expected.text) +
               "]";
      }
      if (!expected.text.empty() && screen.isInverse(row, column) != expected.inverse) {
        return where(row, column) + (expected.inverse ? " is not" : " is") + " in inverse video";
      }
    }
  }
  if (screen.row() != cursorRow || screen.column() != cursorColumn) {
    return "the cursor stands at " + where(screen.row(), screen.column()) + ", not at " +
           where(cursorRow, cursorColumn);
  }
  return std::nullopt;
}

}  // namespace radiata::testing
