// What must hold for any bytes that arrive as replies, however they are split between reads:
// read from a file or pipe as lines, decoded as the keys typed at a terminal, and typed into the
// line editor with its echo played onto a small screen.
//
// An input is a plan of how the bytes arrive, then the bytes:
//   byte 0      bit 0: the screen is 100 columns wide, not 80
//   byte 1      the prompt's length, 0 to 80 (modulo 81)
//   byte 2      the file reader's block size, 1 to 64 (modulo 64, plus 1)
//   byte 3      n, the number of piece bytes that follow (modulo 8, plus 1)
//   n bytes     the sizes of the pieces the bytes arrive in, used in turn: bits 0 to 4 and one
//               more, so 1 to 32; bit 7 set: if the piece ends with a lone ESC, the wait for the
//               rest of a key's sequence runs out before the next piece comes
//   the rest    the bytes (at most 32 KiB of them are used), with missing plan bytes taken as 0
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radiata::fuzz {

// The first rule that the bytes of `input`, arriving as its plan says, break, described; nothing
// when they keep them all:
// - the lines that the file reader gives, reading in blocks of the plan's size and in one block
//   that holds them all, and that the line gatherer gives, fed the plan's pieces, are the lines
//   of the bytes: split at each line feed, a carriage return right before it dropped, a last
//   line without one kept, each cut to its first 255 bytes;
// - the key decoder gives the same keys fed the plan's pieces as fed the bytes whole, except where
//   a piece ends with a lone ESC and no sequence goes on after it (the wait for more bytes ran
//   out, or the next piece starts with a byte other than "[" and "O"): there the ESC is the Esc
//   key and the next byte starts a key of its own. So an ESC and a printable character that
//   arrive in one read are Alt with that key, in two reads the Esc key and the character, and no
//   other cut changes a key;
// - those keys, typed into line editors one reply after another (a new prompt on the next line
//   after each Enter or Ctrl+C; at Ctrl+T, which the editor ignores, the program is stopped and
//   continued, and the reply is drawn afresh on the line after it), are echoed on a screen at
//   least 80 columns wide so that after every key it shows the prompt and the reply in their
//   columns, blanks elsewhere, and the cursor on the character it is before or right after the
//   reply; keys that only move the cursor or erase never beep, and Up, Down and refused keys
//   beep once.
std::optional<std::string> brokenInputLayerRule(std::string_view input);

}  // namespace radiata::fuzz
