#include "reply_on_screen.h"

#include <vector>

#include "character_width.h"

namespace radiata::testing {
namespace {

constexpr int lineWidth = 80;

struct Expected {
  std::string text = " ";
  bool inverse = false;
};

// The characters of a reply as the line editor takes them: a byte below 0x80, or a lead byte
// with its continuation bytes.
std::vector<std::string> charactersOf(std::string_view reply) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < reply.size();) {
    std::size_t length = 1;
    while (i + length < reply.size() &&
           (static_cast<unsigned char>(reply[i + length]) & 0xc0) == 0x80) {
      ++length;
    }
    characters.emplace_back(reply.substr(i, length));
    i += length;
  }
  return characters;
}

std::string where(int row, int column) {
  return "line " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<std::string> replyMisshown(const FakeScreen& screen, const ReplyAt& at,
                                         std::string_view reply, std::size_t cursor) {
  // The columns from column 1 of the prompt's line on, 80 a line, as they should read.
  std::vector<Expected> columns;
  for (char c : at.prompt) columns.push_back({std::string(1, c)});
  const std::vector<std::string> characters = charactersOf(reply);
  if (cursor > characters.size()) return "the cursor is beyond the reply";
  int cursorPlace = -1;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::string& character = characters[i];
    const bool control = character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20;
    const int width = control ? 1 : columnsOf(character);
    if (width == 0) return "the reply holds a character that takes no column";
    int place = static_cast<int>(columns.size());
    if (place % lineWidth + width > lineWidth) {
      columns.resize(static_cast<std::size_t>((place / lineWidth + 1) * lineWidth));
      place = static_cast<int>(columns.size());
    }
    if (i == cursor) cursorPlace = place;
    if (control) {
      columns.push_back({std::string(1, static_cast<char>(character[0] + '@')), true});
    } else {
      columns.push_back({character});
      if (width == 2) columns.push_back({std::string()});
    }
  }
  const int end = static_cast<int>(columns.size());
  const int firstRow = at.promptRow - screen.scrolls();
  int cursorRow, cursorColumn;
  if (cursorPlace >= 0) {
    cursorRow = firstRow + cursorPlace / lineWidth;
    cursorColumn = cursorPlace % lineWidth + 1;
  } else if (end > 0 && end % lineWidth == 0) {
    // Right after a character in column 80: a terminal of 80 columns keeps the cursor in it.
    cursorRow = firstRow + end / lineWidth - 1;
    cursorColumn = std::min(lineWidth + 1, screen.width());
  } else {
    cursorRow = firstRow + end / lineWidth;
    cursorColumn = end % lineWidth + 1;
  }

  for (int row = std::max(firstRow, 1); row <= screen.height(); ++row) {
    for (int column = 1; column <= screen.width(); ++column) {
      const std::size_t place = static_cast<std::size_t>((row - firstRow) * lineWidth + column - 1);
      const Expected expected =
          column <= lineWidth && place < columns.size() ? columns[place] : Expected{};
      const std::string& shown = screen.cell(row, column);
      if (shown != expected.text) {
        return where(row, column) + " shows [" + shown + "], not [" + expected.text + "]";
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
