/*
 * Finds files under the asset folder and builds object trees by path. The folder is searched for
 * once, on first use, unless SetAssetRoot came first. A template starts as a builder; Load runs it
 * on first request, under an inactive holder object, and later calls return the same tree. The
 * trees are held by Handle, so a destroyed tree reads as empty and is built again.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct TemplateEntry {
    Resources::Builder builder;
    Handle<GameObject> tree;
};

struct ResourceState {
    std::string root;
    bool rootSet = false;
    std::map<std::string, TemplateEntry, std::less<>> templates;
    Handle<GameObject> holder;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

std::string ExecutableDir()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string FindAssetRoot()
{
    // An empty variable counts as unset; a set one is taken as it is, without a check that the
    // folder exists.
    if (const char* env = std::getenv("ZORBEL_ASSETS"); env && *env) return env;
    const std::string dir = ExecutableDir();
    for (const std::string& candidate : {dir + "/assets", dir + "/../assets", dir + "/../share/zorbel/assets"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec))
            return std::filesystem::weakly_canonical(candidate, ec).string();
    }
    return dir + "/assets";
}

}  // namespace

const std::string& Resources::AssetRoot()
{
    ResourceState& s = State();
    if (!s.rootSet) {
        s.root = FindAssetRoot();
        s.rootSet = true;
    }
    return s.root;
}

void Resources::SetAssetRoot(std::string root)
{
    State().root = std::move(root);
    State().rootSet = true;
}

std::string Resources::AssetPath(std::string_view path, std::string_view extension)
{
    std::string full = AssetRoot();
    full += '/';
    full += path;
    full += extension;
    return full;
}

bool Resources::AssetExists(std::string_view path, std::string_view extension)
{
    std::error_code ec;
    return std::filesystem::exists(AssetPath(path, extension), ec);
}

GameObject* Resources::Holder()
{
    ResourceState& s = State();
    if (!s.holder) {
        GameObject* h = GameObject::Create("[templates]");
        h->SetActive(false);
        s.holder = h;
    }
    return s.holder.Get();
}

GameObject* Resources::BuiltTemplates() { return State().holder.Get(); }

void Resources::RegisterTemplate(const std::string& path, Builder builder)
{
    // Registering a path again drops the handle to a tree already built, so the next Load runs the
    // new builder.
    State().templates[path] = TemplateEntry{std::move(builder), {}};
}

bool Resources::HasTemplate(const std::string& path) { return State().templates.count(path) > 0; }

GameObject* Resources::Load(const std::string& path)
{
    ResourceState& s = State();
    auto it = s.templates.find(path);
    if (it == s.templates.end()) return nullptr;
    if (!it->second.tree) {
        const size_t slash = path.rfind('/');
        // The name is the part after the last slash: "App/AppComm/Prefabs/Dialog" gives "Dialog",
        // and a path without a slash is used whole.
        GameObject* root = GameObject::Create(slash == std::string::npos ? path : path.substr(slash + 1), Holder());
        it->second.builder(root);
        // Recorded only after the builder returns, so a builder must not load its own path: that
        // would start it again without end.
        it->second.tree = root;
    }
    return it->second.tree.Get();
}

void Resources::Reset()
{
    ResourceState& s = State();
    s.templates.clear();
    s.holder.Reset();
}

}  // namespace engine
