// Decoding the bytes of a terminal into keys.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace radiata {
namespace {

std::vector<Key> keysOf(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (std::optional<Key> key = decoder.nextKey()) keys.push_back(*key);
  return keys;
}

// Decodes the bytes in one piece, and lets the wait for a sequence after a final lone ESC run out.
std::vector<Key> decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  if (decoder.awaitsEscape()) decoder.timeOut();
  return keysOf(decoder);
}

Key key(KeyKind kind) { return {kind, {}}; }
Key character(std::string text) { return {KeyKind::character, std::move(text)}; }

std::string describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& k : keys) {
    text += "[" + std::to_string(static_cast<int>(k.kind));
    if (!k.text.empty()) text += " '" + k.text + "'";
    text += "]";
  }
  return text;
}

TEST(KeyDecoder, DecodesTheKeysOfCommonTerminals) {
  struct Case {
    const char* bytes;
    KeyKind kind;
  };
  const Case cases[] = {
      {"\r", KeyKind::enter},
      {"\n", KeyKind::enter},
      {"\x7f", KeyKind::backspace},
      {"\x08", KeyKind::backspace},
      {"\t", KeyKind::tab},
      {"\x03", KeyKind::interrupt},
      {"\x14", KeyKind::ctrlT},
      {"\x1b", KeyKind::escape},
      {"\x1b[A", KeyKind::up},
      {"\x1bOA", KeyKind::up},
      {"\x1b[B", KeyKind::down},
      {"\x1bOB", KeyKind::down},
      {"\x1b[C", KeyKind::right},
      {"\x1bOC", KeyKind::right},
      {"\x1b[D", KeyKind::left},
      {"\x1bOD", KeyKind::left},
      {"\x1b[H", KeyKind::home},
      {"\x1bOH", KeyKind::home},
      {"\x1b[1~", KeyKind::home},
      {"\x1b[7~", KeyKind::home},
      {"\x1b[F", KeyKind::end},
      {"\x1bOF", KeyKind::end},
      {"\x1b[4~", KeyKind::end},
      {"\x1b[8~", KeyKind::end},
      {"\x1b[2~", KeyKind::insert},
      {"\x1b[3~", KeyKind::del},
      {"\x1b[1;5D", KeyKind::ctrlLeft},
      {"\x1b[1;5C", KeyKind::ctrlRight},
      {"\x1bOd", KeyKind::ctrlLeft},
      {"\x1bOc", KeyKind::ctrlRight},
      {"\x1b[1;5F", KeyKind::ctrlEnd},
      {"\x1b[8^", KeyKind::ctrlEnd},
      {"\x1b[4;5~", KeyKind::ctrlEnd},
      {"\x1bOP", KeyKind::functionKey},
      {"\x1bOS", KeyKind::functionKey},
      {"\x1b[11~", KeyKind::functionKey},
      {"\x1b[15~", KeyKind::functionKey},
      {"\x1b[17~", KeyKind::functionKey},
      {"\x1b[21~", KeyKind::functionKey},
      {"\x1b[24~", KeyKind::functionKey},
      {"\x1b[1;2P", KeyKind::functionKey},
      {"\x1b[15;5~", KeyKind::functionKey},
      {"\x1b[[A", KeyKind::functionKey},
      {"\x1b[[E", KeyKind::functionKey},
      {"\x1b[5~", KeyKind::refused},
      {"\x1b[1;2D", KeyKind::refused},
      {"\x1b[1;5H", KeyKind::refused},
      {"\x1b[?25h", KeyKind::refused},
      {"\x1b[200~", KeyKind::refused},
      {"\x1bOx", KeyKind::refused},
      {"\x1b[16~", KeyKind::refused},
      {"\x1b[1;5A", KeyKind::refused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(decode(c.bytes)), describe({key(c.kind)}))
        << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, TakesCharactersWholeAndRefusesBrokenOnes) {
  struct Case {
    const char* bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"a1 ,", {character("a"), character("1"), character(" "), character(",")}},
      {"\x01\x1a\x1c", {character("\x01"), character("\x1a"), character("\x1c")}},
      {"\xc3\xa9", {character("\xc3\xa9")}},
      {"\xe2\x82\xac", {character("\xe2\x82\xac")}},
      {"\xf0\x9f\x8c\xb2", {character("\xf0\x9f\x8c\xb2")}},
      // A character cut short is refused, and the byte that cut it is read afresh.
      {"\xe2\x82x", {key(KeyKind::refused), character("x")}},
      {"\xc3\r", {key(KeyKind::refused), key(KeyKind::enter)}},
      // Bytes that start no character, and overlong or surrogate forms.
      {"\x80", {key(KeyKind::refused)}},
      {"\xff", {key(KeyKind::refused)}},
      {"\xc0\xaf", {key(KeyKind::refused), key(KeyKind::refused)}},
      {"\xed\xa0\x80", {key(KeyKind::refused), key(KeyKind::refused), key(KeyKind::refused)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys))
        << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, SeparatesKeysThatFollowEachOther) {
  struct Case {
    const char* bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      // A CR LF line end is one Enter; two CRs or two LFs are two.
      {"a\r\nb", {character("a"), key(KeyKind::enter), character("b")}},
      {"\r\r", {key(KeyKind::enter), key(KeyKind::enter)}},
      {"\n\n", {key(KeyKind::enter), key(KeyKind::enter)}},
      // Esc followed by a control byte is Esc and that key; followed at once by a character it is
      // Alt with that character, refused whole.
      {"\x1b\r", {key(KeyKind::escape), key(KeyKind::enter)}},
      {"\x1b\x1b", {key(KeyKind::escape), key(KeyKind::escape)}},
      {"\x1bxy", {key(KeyKind::refused), character("y")}},
      {"\x1b"
       "1",
       {key(KeyKind::refused)}},
      // rxvt's shifted keys end with "$": each is one refused key, and the key after it stays.
      {"\x1b[8$z", {key(KeyKind::refused), character("z")}},
      {"\x1b[7$z", {key(KeyKind::refused), character("z")}},
      {"\x1b[3$z", {key(KeyKind::refused), character("z")}},
      {"\x1b[23$z", {key(KeyKind::functionKey), character("z")}},
      {"\x1b\x1b[D", {key(KeyKind::escape), key(KeyKind::left)}},
      // A sequence broken off by a byte that cannot continue it is refused, and the byte kept.
      {"\x1b[1\r", {key(KeyKind::refused), key(KeyKind::enter)}},
      {"\x1bO\x7f", {key(KeyKind::refused), key(KeyKind::backspace)}},
      // An unknown sequence is read whole: none of its bytes become characters.
      {"\x1b[38;5;1xy", {key(KeyKind::refused), character("y")}},
      {"\x1b[[Zq", {key(KeyKind::refused), character("q")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys))
        << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, GivesTheSameKeysHoweverTheBytesAreSplit) {
  const std::string typed =
      "25,30\r\nab\x1b[D\x1b[2~\xc3\xa9\x1bOH\x1b[1;5C\x1b[[B\x1b[3~\x1b[99~z\x01\r";
  const std::vector<Key> whole = decode(typed);
  for (std::size_t piece = 1; piece <= 4; ++piece) {
    KeyDecoder decoder;
    for (std::size_t i = 0; i < typed.size(); i += piece) decoder.feed(typed.substr(i, piece));
    EXPECT_EQ(describe(keysOf(decoder)), describe(whole)) << "in pieces of " << piece;
  }
  EXPECT_EQ(whole.size(), 19u);
}

// Alt with a key comes as ESC and the key in one read; Esc typed before a key comes in a read of
// its own, and the key in the next one.
TEST(KeyDecoder, AltWithAKeyIsRefusedWhileEscBeforeAKeyIsEsc) {
  KeyDecoder alt;
  alt.feed(
      "ab\x1b"
      "c");
  EXPECT_EQ(describe(keysOf(alt)),
            describe({character("a"), character("b"), key(KeyKind::refused)}));
  KeyDecoder typed;
  typed.feed("ab\x1b");
  typed.feed("c");
  EXPECT_EQ(describe(keysOf(typed)),
            describe({character("a"), character("b"), key(KeyKind::escape), character("c")}));
}

TEST(KeyDecoder, ALoneEscIsTheEscKeyOnlyOnceTheWaitRunsOut) {
  KeyDecoder decoder;
  decoder.feed("a\x1b");
  EXPECT_EQ(describe(keysOf(decoder)), describe({character("a")}));
  EXPECT_TRUE(decoder.awaitsEscape());
  decoder.feed("[");
  EXPECT_FALSE(decoder.awaitsEscape());
  decoder.feed("D\x1b");
  decoder.timeOut();
  EXPECT_EQ(describe(keysOf(decoder)), describe({key(KeyKind::left), key(KeyKind::escape)}));
  EXPECT_FALSE(decoder.awaitsEscape());
}

}  // namespace
}  // namespace radiata
