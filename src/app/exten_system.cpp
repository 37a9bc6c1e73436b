/*
 * Unpacks 32-bit colours into float channels and reads integers from text without throwing.
 */
#include "app/exten_system.h"

#include <charconv>

engine::Color ExtenSystem::toColor(uint32_t rgba)
{
    // For 0xFF8000FF, shift 16 leaves 0x80 after the mask, and 128 / 255 gives a green of about
    // 0.502.
    const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

engine::Color ExtenSystem::toColor(int32_t rgba) { return toColor(static_cast<uint32_t>(rgba)); }

int ExtenSystem::ToInt(std::string_view src)
{
    const auto isBlank
        = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!src.empty() && isBlank(src.front())) src.remove_prefix(1);
    while (!src.empty() && isBlank(src.back())) src.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (src.size() > 1 && src.front() == '+' && src[1] != '-') src.remove_prefix(1);
    int value = 0;
    const char* end = src.data() + src.size();
    const auto [ptr, error] = std::from_chars(src.data(), end, value);
    // Both checks are needed: "99999999999" sets the error, while "12a" parses 12 without one but
    // stops before the end. Each gives 0.
    if (error != std::errc() || ptr != end) return 0;
    return value;
}
