// UTF-8 to code points and back, for code that edits or lays out text letter by letter.
// A malformed byte decodes to U+FFFD and decoding goes on with the next byte.
//
//   std::u32string letters = utf8::decode("سنة");
//   std::string text = utf8::encode(letters);
#pragma once

#include <string>
#include <string_view>

namespace qv::engine::utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view code_points);

}  // namespace qv::engine::utf8
