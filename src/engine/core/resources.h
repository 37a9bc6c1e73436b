#pragma once
// Resources by path.
//  - Files: the asset folder holds data and generated media
//    ("Audio/Comm/Game/GameMenu" is the file Audio/Comm/Game/GameMenu.ogg there).
//    It is $ZORBEL_ASSETS when set, else the first of <binary dir>/assets,
//    <binary dir>/../share/zorbel/assets that exists.
//  - Templates: object trees registered under a path ("App/AppComm/Prefabs/Dialog").
//    They live, inactive, under a hidden holder object and are cloned with Instantiate.
//    A template can be registered as a builder that makes the tree on first load.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Resources {
public:
    static const std::string& AssetRoot();
    static void SetAssetRoot(std::string root);
    // Full file path of an asset: root + "/" + path + extension.
    static std::string AssetPath(std::string_view path, std::string_view extension = "");
    static bool AssetExists(std::string_view path, std::string_view extension = "");

    using Builder = std::function<void(GameObject* root)>;
    // The builder fills the template's root object (already named after the path's last part).
    static void RegisterTemplate(const std::string& path, Builder builder);
    static bool HasTemplate(const std::string& path);
    // The template tree (inactive), or null when none is registered.
    static GameObject* Load(const std::string& path);
    // The (inactive) holder of the templates built so far, each a child of it; null before the first.
    static GameObject* BuiltTemplates();
    // Forgets every template (tests). The holder object is destroyed with the scene.
    static void Reset();

private:
    static GameObject* Holder();
};

}  // namespace engine
