#pragma once
// Per-renderer overrides of material properties. A block is a small value
// with fixed storage: setting a colour never allocates, copying it is a copy
// of a few floats. Renderers keep their own copy (SetPropertyBlock copies in,
// GetPropertyBlock copies out), as the component engines do.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/types.h"
#include "engine/render/shader_property.h"

namespace engine {

class MaterialPropertyBlock {
public:
    static constexpr int kCapacity = 4;

    // Sets or replaces a colour; beyond kCapacity distinct names the set is ignored.
    void SetColor(std::string_view name, const Color& color) { SetColor(ShaderProperty::ToId(name), color); }
    void SetColor(uint32_t id, const Color& color);
    // The colour, or clear (0,0,0,0) when the block has none by that name.
    Color GetColor(std::string_view name) const { return GetColor(ShaderProperty::ToId(name)); }
    Color GetColor(uint32_t id) const;
    bool HasColor(std::string_view name) const { return HasColor(ShaderProperty::ToId(name)); }
    bool HasColor(uint32_t id) const;

    void Clear() { count_ = 0; }
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }

    bool operator==(const MaterialPropertyBlock& other) const;

private:
    struct Entry {
        uint32_t id = 0;
        Color color;
    };
    std::array<Entry, kCapacity> entries_{};
    int count_ = 0;
};

}  // namespace engine
