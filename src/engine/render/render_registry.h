#pragma once
// The enabled renderers, cameras and particle systems, so the renderer walks
// flat lists instead of the whole scene every frame. A component adds itself
// when enabled and removes itself when disabled (which the engine always runs
// before a destroy), so the raw pointers here never outlive their targets.
// Removal swaps with the last entry: the lists are unordered; the renderer
// sorts what it draws.
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
public:
    static const std::vector<T*>& All() { return List(); }
    static void Add(T* item, int& slot)
    {
        if (slot >= 0) return;
        slot = static_cast<int>(List().size());
        List().push_back(item);
    }
    static void Remove(T* item, int& slot)
    {
        auto& list = List();
        if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != item) {
            slot = -1;
            return;
        }
        T* last = list.back();
        list[slot] = last;
        SlotOf(last) = slot;
        list.pop_back();
        slot = -1;
    }

private:
    static std::vector<T*>& List()
    {
        static std::vector<T*> list;
        return list;
    }
    static int& SlotOf(T* item) { return item->registrySlot_; }
};

}  // namespace engine
