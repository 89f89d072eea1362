// What must hold for any reply line, whatever its bytes: how it is read from its line, split into
// the values of a one- and a three-value prompt and converted, taken as a text reply, and read by
// `valueOf`; and the bytes each prompt then writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radiata::fuzz {

// The first rule that the handling of the reply on the first line of `input` breaks, described;
// nothing when it keeps them all.
std::optional<std::string> brokenReplyRule(std::string_view input);

}  // namespace radiata::fuzz
