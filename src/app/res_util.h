#pragma once
// The cache of layout templates by resource path. Entries are added and never
// removed; a path without a template is remembered as empty, so it is not
// looked up again. (A template the resources have since dropped, as a test's
// reset does, is looked up anew.)
#include <map>
#include <string>

#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

class ResUtil {
public:
    ResUtil() = delete;

    // The template tree at path, or null when there is none.
    static engine::GameObject* GetTemplate(const std::string& path);
    // Forgets every entry (tests).
    static void Reset() { templates.clear(); }

private:
    struct Entry {
        engine::Handle<engine::GameObject> tree;
        bool found = false;
    };
    static std::map<std::string, Entry> templates;
};
