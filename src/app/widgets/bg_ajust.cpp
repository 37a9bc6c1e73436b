/*
 * Turns a background image, shows or hides a mark and compares the screen's shape with a standard
 * ratio. Awake measures the ratio once, so later size changes go unnoticed. Start finds the
 * children and resets both settings, so SetBankerView and SetTryMark belong after it.
 */
#include "app/widgets/bg_ajust.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

BGAjust* BGAjust::Self = nullptr;

bool Approximately(float a, float b)
{
    // For 0.5625 the tolerance is about 0.00000056, so 1080 x 1920 matches and 1080 x 1921 does
    // not. The tiny floor lets two zeros pass the strict comparison.
    const float tolerance
        = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

BGAjust::BGAjust() { Self = this; }

BGAjust::BGAjust(const BGAjust& other)
    : Component(other)
    , standardRatio(other.standardRatio)
{
    Self = this;
}

BGAjust::~BGAjust()
{
    // A newer instance may have taken over Self and must keep it.
    if (Self == this) Self = nullptr;
}

void BGAjust::Awake()
{
    const int h = engine::Screen::height();
    curRatio = h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 0;
}

void BGAjust::Start()
{
    if (engine::Transform* bg = transform()->Find("BG")) txtBg = bg->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* mark = transform()->Find("RoomTypeMark")) objTryMark = mark->gameObject();
    SetBankerView(false);
    SetTryMark(false);
}

void BGAjust::SetBankerView(bool flag)
{
    if (engine::Image* bg = txtBg.Get()) bg->transform()->SetLocalEulerAngles({0, 0, flag ? 180.0f : 0.0f});
}

void BGAjust::SetTryMark(bool show)
{
    if (engine::GameObject* mark = objTryMark.Get()) mark->SetActive(show);
}

bool BGAjust::IsNormalScreenRatio() const { return Approximately(curRatio, standardRatio); }

void BGAjust::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(txtBg);
    map.Remap(objTryMark);
}
