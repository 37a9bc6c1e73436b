/*
 * Makes the gradient as a new nine-row texture and hands it to the image. Awake starts with plain
 * white and goes on to the two editor colours only with initOnAwake.
 */
#include "game/screen/gradient_background.h"

#include <vector>

namespace Zorbel {

void GradientBackground::Awake()
{
    if (engine::RawImage* image = backgroundImage.Get()) image->SetColor(engine::Color::White());
    backgroundTexture
        = engine::UITexture::Create(1, 9, std::vector<engine::Color>(9, engine::Color::White()), "GradientBackground");
    if (initOnAwake) SetColor(startColor, endColor);
}

void GradientBackground::SetColor(const engine::Color& color1, const engine::Color& color2)
{
    std::vector<engine::Color> rows(9);
    // Dividing by 8 and not 9 lets the last row reach the second colour exactly: row 0 is at 0,
    // row 4 at 0.5 and row 8 at 1.
    for (int k = 0; k < 9; ++k)
        rows[static_cast<size_t>(k)] = engine::Lerp(color1, color2, static_cast<float>(k) / 8.0f);
    // Textures are immutable once made: a new one per level start (9 pixels).
    backgroundTexture = engine::UITexture::Create(1, 9, std::move(rows), "GradientBackground");
    if (engine::RawImage* image = backgroundImage.Get()) image->SetTexture(backgroundTexture);
}

}  // namespace Zorbel
