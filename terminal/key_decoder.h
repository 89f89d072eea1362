// Keys from the bytes a terminal sends while a reply is typed: characters (one byte, or one whole
// UTF-8 character) and the editing keys, decoded from the sequences of xterm-compatible terminals,
// VTE, tmux and screen, rxvt and the Linux console. The keys come out the same however the bytes
// are split between reads.
//
// Sequences understood (ESC is byte 27, CSI is ESC [, SS3 is ESC O):
//   Enter        CR, or LF (an LF right after a CR belongs to it)
//   Backspace    DEL (127) or BS (8)
//   Tab          HT (9)
//   Ctrl+C       ETX (3)                      Ctrl+T   DC4 (20)
//   Esc          ESC followed by nothing within a short wait, or by a control byte
//   (refused)    ESC and a printable character in one read: Alt with that key
//   Up, Down     CSI A, CSI B, SS3 A, SS3 B
//   Right, Left  CSI C, CSI D, SS3 C, SS3 D
//   Home         CSI H, SS3 H, CSI 1 ~, CSI 7 ~
//   End          CSI F, SS3 F, CSI 4 ~, CSI 8 ~
//   Ins, Del     CSI 2 ~, CSI 3 ~
//   Ctrl+Left    CSI 1;5 D, SS3 d             Ctrl+Right   CSI 1;5 C, SS3 c
//   Ctrl+End     CSI 1;5 F, CSI 4;5 ~, CSI 8;5 ~, CSI 8 ^
//   F1 to F4     SS3 P to SS3 S, CSI P to CSI S (any parameters), CSI 11 ~ to CSI 14 ~,
//                CSI [ A to CSI [ D (Linux console)
//   F5 to F12    CSI 15 ~, CSI 17 ~ to CSI 21 ~, CSI 23 ~, CSI 24 ~, CSI [ E (Linux console F5);
//                with any modifier parameter, and rxvt's ^ and $ forms
// Any other CSI or SS3 sequence is read whole and becomes one refused key.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace radiata {

enum class KeyKind {
  character,  // the key's text holds it: a printable character or a control character to store
  enter,
  backspace,
  del,
  left,
  right,
  home,
  end,
  ctrlLeft,
  ctrlRight,
  ctrlEnd,
  escape,
  insert,
  tab,
  ctrlT,
  interrupt,    // Ctrl+C
  functionKey,  // F1 to F12
  up,
  down,
  refused,  // any other sequence, or bytes that make no character
};

struct Key {
  KeyKind kind = KeyKind::refused;
  std::string text;  // the bytes of a character key; empty for the others

  bool operator==(const Key&) const = default;
};

class KeyDecoder {
 public:
  // Takes the next bytes from the terminal.
  void feed(std::string_view bytes);

  // The next decoded key, in the order typed.
  std::optional<Key> nextKey();

  // Whether a key of this kind has been decoded and waits to be taken.
  bool holds(KeyKind kind) const;
  // Drops every decoded key that waits to be taken.
  void dropKeys() { keys_.clear(); }

  // Whether the bytes so far end with a lone ESC, which is the Esc key only if no sequence
  // follows it: the caller waits a little for more bytes, and calls `timeOut` if none come.
  bool awaitsEscape() const { return state_ == State::escape; }
  void timeOut();

 private:
  enum class State { ground, escape, csi, linuxFunction, ss3, utf8 };

  void feedByte(unsigned char byte);
  void feedGround(unsigned char byte);
  void emit(KeyKind kind, std::string text = {});
  void finishCsi(unsigned char finalByte);
  void finishSs3(unsigned char finalByte);

  State state_ = State::ground;
  std::string sequence_;       // parameter bytes of a CSI or SS3 sequence, or a character's bytes
  int continuationBytes_ = 0;  // still to come for the UTF-8 character in `sequence_`
  bool afterCarriageReturn_ = false;
  unsigned long feeds_ = 0;       // calls of feed so far
  unsigned long escapeFeed_ = 0;  // the call whose bytes held the last ESC
  std::deque<Key> keys_;
};

}  // namespace radiata
