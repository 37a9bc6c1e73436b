#pragma once
// UTF-8 decoding for text measuring. Malformed bytes read as U+FFFD, one byte
// at a time, so broken text measures as replacement marks instead of failing.
#include <cstddef>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at `pos`; moves `pos` past it. `pos` must be before the end.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace engine
