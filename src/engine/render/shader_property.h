#pragma once
// Shader property names as small integer ids ("_Color" -> id), so property
// blocks and materials store and compare ids instead of strings.
#include <cstdint>
#include <string_view>

namespace engine {

namespace ShaderProperty {
// FNV-1a of the name: stable across runs, usable in constant expressions.
constexpr uint32_t ToId(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}
constexpr uint32_t Color = ToId("_Color");
constexpr uint32_t EmissionColor = ToId("_EmissionColor");
}  // namespace ShaderProperty

}  // namespace engine
