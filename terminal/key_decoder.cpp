#include "terminal/key_decoder.h"

#include <vector>

namespace radiata {
namespace {

constexpr unsigned char esc = 0x1b;

// The numbers of a CSI or SS3 sequence's parameters, separated by ';'; an empty one is 0.
// Nothing when the parameters hold anything else (a private marker, a sub-parameter).
std::optional<std::vector<int>> parametersOf(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() > 9999) return std::nullopt;
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

bool isFunctionKeyNumber(int n) {
  return (n >= 11 && n <= 15) || (n >= 17 && n <= 21) || n == 23 || n == 24;
}

// A cursor key with a modifier: plain (no modifier, or 1) or with Ctrl (5).
enum class Modifier { none, ctrl, other };

Modifier modifierOf(const std::vector<int>& parameters) {
  if (parameters.size() < 2) return Modifier::none;
  if (parameters.size() > 2) return Modifier::other;
  switch (parameters[1]) {
    case 0:
    case 1:
      return Modifier::none;
    case 5:
      return Modifier::ctrl;
    default:
      return Modifier::other;
  }
}

// The key of a cursor-key final byte (A, B, C, D, H, F), plain or with Ctrl.
KeyKind cursorKey(unsigned char finalByte, Modifier modifier) {
  if (modifier == Modifier::none) {
    switch (finalByte) {
      case 'A':
        return KeyKind::up;
      case 'B':
        return KeyKind::down;
      case 'C':
        return KeyKind::right;
      case 'D':
        return KeyKind::left;
      case 'H':
        return KeyKind::home;
      case 'F':
        return KeyKind::end;
    }
  } else if (modifier == Modifier::ctrl) {
    switch (finalByte) {
      case 'C':
        return KeyKind::ctrlRight;
      case 'D':
        return KeyKind::ctrlLeft;
      case 'F':
        return KeyKind::ctrlEnd;
    }
  }
  return KeyKind::refused;
}

bool isCursorFinal(unsigned char b) {
  return b == 'A' || b == 'B' || b == 'C' || b == 'D' || b == 'H' || b == 'F';
}

bool isF1ToF4Final(unsigned char b) { return b >= 'P' && b <= 'S'; }

// The key of a "CSI n ~" sequence (and rxvt's "CSI n ^" with Ctrl, "CSI n $" with Shift).
KeyKind tildeKey(const std::vector<int>& parameters, unsigned char finalByte) {
  const int n = parameters[0];
  if (isFunctionKeyNumber(n)) return KeyKind::functionKey;
  const Modifier modifier = finalByte == '^'   ? Modifier::ctrl
                            : finalByte == '$' ? Modifier::other
                                               : modifierOf(parameters);
  if (modifier == Modifier::ctrl) return n == 4 || n == 8 ? KeyKind::ctrlEnd : KeyKind::refused;
  if (modifier == Modifier::other) return KeyKind::refused;
  switch (n) {
    case 1:
    case 7:
      return KeyKind::home;
    case 4:
    case 8:
      return KeyKind::end;
    case 2:
      return KeyKind::insert;
    case 3:
      return KeyKind::del;
  }
  return KeyKind::refused;
}

// The number of continuation bytes after a UTF-8 lead byte, and the range of the first of them
// (which rules out overlong forms, surrogates and values beyond U+10FFFF); -1 for a byte that
// cannot start a character.
struct Utf8Lead {
  int continuationBytes;
  unsigned char firstLow, firstHigh;
};

Utf8Lead utf8Lead(unsigned char b) {
  if (b >= 0xc2 && b <= 0xdf) return {1, 0x80, 0xbf};
  if (b == 0xe0) return {2, 0xa0, 0xbf};
  if (b == 0xed) return {2, 0x80, 0x9f};
  if (b >= 0xe1 && b <= 0xef) return {2, 0x80, 0xbf};
  if (b == 0xf0) return {3, 0x90, 0xbf};
  if (b >= 0xf1 && b <= 0xf3) return {3, 0x80, 0xbf};
  if (b == 0xf4) return {3, 0x80, 0x8f};
  return {-1, 0, 0};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  ++feeds_;
  for (char c : bytes) feedByte(static_cast<unsigned char>(c));
}

std::optional<Key> KeyDecoder::nextKey() {
  if (keys_.empty()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool KeyDecoder::holds(KeyKind kind) const {
  for (const Key& key : keys_) {
    if (key.kind == kind) return true;
  }
  return false;
}

void KeyDecoder::timeOut() {
  if (state_ != State::escape) return;
  state_ = State::ground;
  emit(KeyKind::escape);
}

void KeyDecoder::emit(KeyKind kind, std::string text) { keys_.push_back({kind, std::move(text)}); }

void KeyDecoder::feedByte(unsigned char byte) {
  const bool isParameter = byte >= 0x20 && byte <= 0x3f;  // parameters and intermediates
  const bool isFinal = byte >= 0x40 && byte <= 0x7e;
  switch (state_) {
    case State::ground:
      feedGround(byte);
      return;

    case State::escape:
      sequence_.clear();
      if (byte == '[') {
        state_ = State::csi;
      } else if (byte == 'O') {
        state_ = State::ss3;
      } else if (byte >= 0x20 && byte <= 0x7e && escapeFeed_ == feeds_) {
        // Alt with a character key: the terminal sends ESC and the character at once, in one
        // read. Refused as a whole, so that it neither erases the reply as Esc would nor stores
        // the character. Esc and then a character typed after it come in reads of their own.
        state_ = State::ground;
        emit(KeyKind::refused);
      } else {
        // An Esc typed on its own, closely followed by another key.
        state_ = State::ground;
        emit(KeyKind::escape);
        feedGround(byte);
      }
      return;

    case State::csi:
      if (byte == '[' && sequence_.empty()) {
        state_ = State::linuxFunction;
      } else if (byte == '$') {
        // rxvt ends its shifted editing and function keys with "$" (CSI 8 $ is Shift+End), where
        // other terminals would have an intermediate byte.
        state_ = State::ground;
        finishCsi(byte);
      } else if (isParameter) {
        if (sequence_.size() < 32) sequence_.push_back(static_cast<char>(byte));
      } else if (isFinal) {
        state_ = State::ground;
        finishCsi(byte);
      } else {
        // Not part of a sequence: the sequence so far is refused, and the byte is a key.
        state_ = State::ground;
        emit(KeyKind::refused);
        feedGround(byte);
      }
      return;

    case State::linuxFunction:
      state_ = State::ground;
      if (byte >= 'A' && byte <= 'E') {
        emit(KeyKind::functionKey);
      } else if (isFinal) {
        emit(KeyKind::refused);
      } else {
        emit(KeyKind::refused);
        feedGround(byte);
      }
      return;

    case State::ss3:
      if (byte >= '0' && byte <= '9' && sequence_.size() < 8) {
        sequence_.push_back(static_cast<char>(byte));
      } else if (isFinal) {
        state_ = State::ground;
        finishSs3(byte);
      } else {
        state_ = State::ground;
        emit(KeyKind::refused);
        feedGround(byte);
      }
      return;

    case State::utf8: {
      const Utf8Lead lead = utf8Lead(static_cast<unsigned char>(sequence_[0]));
      const bool first = sequence_.size() == 1;
      const unsigned char low = first ? lead.firstLow : 0x80;
      const unsigned char high = first ? lead.firstHigh : 0xbf;
      if (byte < low || byte > high) {
        // A character cut short: refused whole, and the byte starts afresh.
        state_ = State::ground;
        emit(KeyKind::refused);
        feedGround(byte);
        return;
      }
      sequence_.push_back(static_cast<char>(byte));
      if (--continuationBytes_ == 0) {
        state_ = State::ground;
        emit(KeyKind::character, sequence_);
      }
      return;
    }
  }
}

void KeyDecoder::feedGround(unsigned char byte) {
  const bool wasAfterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = false;
  switch (byte) {
    case 0x03:
      emit(KeyKind::interrupt);
      return;
    case 0x08:
    case 0x7f:
      emit(KeyKind::backspace);
      return;
    case 0x09:
      emit(KeyKind::tab);
      return;
    case 0x0d:
      afterCarriageReturn_ = true;
      emit(KeyKind::enter);
      return;
    case 0x0a:
      if (!wasAfterCarriageReturn) emit(KeyKind::enter);
      return;
    case 0x14:
      emit(KeyKind::ctrlT);
      return;
    case esc:
      state_ = State::escape;
      escapeFeed_ = feeds_;
      return;
  }
  if (byte < 0x80) {
    emit(KeyKind::character, std::string(1, static_cast<char>(byte)));
    return;
  }
  const Utf8Lead lead = utf8Lead(byte);
  if (lead.continuationBytes < 0) {
    emit(KeyKind::refused);
    return;
  }
  state_ = State::utf8;
  sequence_.assign(1, static_cast<char>(byte));
  continuationBytes_ = lead.continuationBytes;
}

void KeyDecoder::finishCsi(unsigned char finalByte) {
  const std::optional<std::vector<int>> parameters = parametersOf(sequence_);
  if (!parameters) {
    emit(KeyKind::refused);
  } else if (isCursorFinal(finalByte)) {
    const int first = (*parameters)[0];
    emit(first <= 1 ? cursorKey(finalByte, modifierOf(*parameters)) : KeyKind::refused);
  } else if (isF1ToF4Final(finalByte)) {
    emit(KeyKind::functionKey);
  } else if (finalByte == '~' || finalByte == '^' || finalByte == '$') {
    emit(tildeKey(*parameters, finalByte));
  } else {
    emit(KeyKind::refused);
  }
}

void KeyDecoder::finishSs3(unsigned char finalByte) {
  // Some terminals put a modifier number between SS3 and the final byte.
  const Modifier modifier = sequence_.empty()                      ? Modifier::none
                            : sequence_ == "5"                     ? Modifier::ctrl
                            : sequence_ == "1" || sequence_ == "0" ? Modifier::none
                                                                   : Modifier::other;
  if (isF1ToF4Final(finalByte)) {
    emit(KeyKind::functionKey);
  } else if (isCursorFinal(finalByte)) {
    emit(cursorKey(finalByte, modifier));
  } else if (modifier == Modifier::none && finalByte == 'd') {
    emit(KeyKind::ctrlLeft);  // rxvt
  } else if (modifier == Modifier::none && finalByte == 'c') {
    emit(KeyKind::ctrlRight);  // rxvt
  } else {
    emit(KeyKind::refused);
  }
}

}  // namespace radiata
