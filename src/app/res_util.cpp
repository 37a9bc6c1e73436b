/*
 * Loads layout templates on first request and answers later ones from a static map.
 */
#include "app/res_util.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/static_resets.h"

namespace {
const engine::StaticReset kReset("ResUtil", [] { ResUtil::Reset(); });
}  // namespace

std::map<std::string, ResUtil::Entry> ResUtil::templates;

engine::GameObject* ResUtil::GetTemplate(const std::string& path)
{
    auto it = templates.find(path);
    // A known miss returns its empty handle, and a live tree returns itself. A tree that was found
    // but has since died falls through to a new load.
    if (it != templates.end() && (!it->second.found || it->second.tree)) return it->second.tree.Get();
    engine::GameObject* tree = engine::Resources::Load(path);
    templates[path] = Entry{tree, tree != nullptr};
    return tree;
}
