/*
 * Looks pictures up in lists filled in the editor, by name or by a number counting from 1. Both
 * registries share one name search, and a failed search gives an empty sprite, not an error.
 */
#include "app/widgets/res_helper.h"

namespace {

std::string_view BaseName(std::string_view assetName)
{
    const size_t slash = assetName.rfind('/');
    return slash == std::string_view::npos ? assetName : assetName.substr(slash + 1);
}

}  // namespace

engine::Sprite FindPictureByName(const std::vector<engine::Sprite>& pictures, std::string_view name)
{
    // List order decides: an earlier match on the last part of a name wins over a later match on
    // the full name.
    for (const engine::Sprite& picture : pictures)
        if (!picture.IsEmpty() && (picture.name == name || BaseName(picture.name) == name)) return picture;
    return {};
}

engine::Sprite ResHelperApp::GetTexture(std::string_view name) const { return FindPictureByName(texture, name); }

engine::Sprite ResHelperApp::GetVip(int level) const
{
    if (level < 1 || vip.empty()) return {};
    // With 10 entries, level 1 gives index 0, level 10 gives 9 and level 12 also gives 9.
    const size_t index = static_cast<size_t>(level) > vip.size() ? vip.size() - 1 : static_cast<size_t>(level - 1);
    return vip[index];
}

void ResHelperApp::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

engine::Sprite ResHelperGame::GetTexture(std::string_view name) const { return FindPictureByName(texture, name); }

engine::Sprite ResHelperGame::GetMinChip(int index) const
{
    if (index >= 1 && static_cast<size_t>(index) <= minChip.size()) return minChip[static_cast<size_t>(index - 1)];
    // With fewer than three chips there is no fallback entry and the result is empty.
    return minChip.size() >= 3 ? minChip[2] : engine::Sprite{};
}

void ResHelperGame::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}
