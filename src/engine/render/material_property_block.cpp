/*
 * Keeps colours in the first count_ entries of a small array, searched in order by id. SetColor
 * replaces before it adds, so each id occurs at most once.
 */
#include "engine/render/material_property_block.h"

namespace engine {

void MaterialPropertyBlock::SetColor(uint32_t id, const Color& color)
{
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id) {
            entries_[i].color = color;
            return;
        }
    // Checked after the search, so a full block still accepts new colours for ids it holds.
    if (count_ == kCapacity) return;
    entries_[count_++] = {id, color};
}

Color MaterialPropertyBlock::GetColor(uint32_t id) const
{
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id) return entries_[i].color;
    return Color::Clear();
}

bool MaterialPropertyBlock::HasColor(uint32_t id) const
{
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id) return true;
    return false;
}

bool MaterialPropertyBlock::operator==(const MaterialPropertyBlock& other) const
{
    // With equal counts and distinct ids, checking one direction is enough, and the order of
    // setting doesn't matter.
    if (count_ != other.count_) return false;
    for (int i = 0; i < count_; ++i)
        if (!other.HasColor(entries_[i].id) || !(other.GetColor(entries_[i].id) == entries_[i].color)) return false;
    return true;
}

}  // namespace engine
