/*
 * Swaps one image between two sprites, looking that image up when the handle is empty, and
 * redirects image handles after an object is cloned.
 */
#include "app/toggle_image.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"

void ToggleImage::SetOpen(bool isOpen)
{
    if (!img) img = gameObject()->GetComponent<engine::Image>();
    if (engine::Image* image = img.Get()) image->SetSprite(isOpen ? open : close);
}

void ToggleImage::RemapReferences(const engine::CloneMap& map) { map.Remap(img); }

void HoleImage::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(ico);
    map.Remap(mask);
    map.Remap(gray);
}
