#include "game/screen/camera_ajust.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/screen.h"

namespace Zorbel {

int CameraAjust::FieldOfViewFactor(int w, int h)
{
    if (w <= 0 || h <= 0) return 1;
    if (static_cast<float>(h) / static_cast<float>(w) > 720.0f / 1280.0f) {
        // Halfway values go to the even neighbour, as the rounding the game was tuned with does.
        const long n = std::lrint(1280.0f / static_cast<float>(w) * static_cast<float>(h));
        return static_cast<int>(n / 720);
    }
    return 1;
}

void CameraAjust::Start()
{
    if (auto* cam = gameObject()->GetComponent<engine::Camera>())
        cam->SetFieldOfView(cam->fieldOfView()
            * static_cast<float>(FieldOfViewFactor(engine::Screen::width(), engine::Screen::height())));
}

}  // namespace Zorbel
