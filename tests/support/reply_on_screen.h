// Whether a screen shows a reply being typed as the user should see it: the prompt, then the
// reply's characters in their columns (a wide one over two, moved whole to the next line when it
// would reach past column 80; a control character as its letter in inverse video), blanks
// everywhere else below the prompt and right of column 80, and the cursor on the character it is
// before, or right after the reply. On a screen narrower than 80 columns each console line takes
// several of the screen's lines, as the screen wraps it, and a wide character that would reach
// past the screen's last column starts its next line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/fake_screen.h"

namespace radiata::testing {

// Where the reply stands: the prompt was written from column 1 of `promptRow` (1-based, before
// the screen scrolled) of a screen that was blank from there on.
struct ReplyAt {
  int promptRow;
  std::string_view prompt;  // one byte a column, at most 80
  // The lines looked at below the reply's own: down to this one, or to the screen's last line
  // when 0. Lines that nothing has been written to since they were blank can be left out.
  int lastRow = 0;
};

// The first difference between what `screen` shows and the reply with its cursor after `cursor`
// characters, described; nothing when it shows them right.
std::optional<std::string> replyMisshown(const FakeScreen& screen, const ReplyAt& at,
                                         std::string_view reply, std::size_t cursor);

}  // namespace radiata::testing
