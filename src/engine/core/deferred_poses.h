#pragma once
// Placements written only when someone looks. A component that moves many
// objects along a path nobody collides with (a broken ring's flying parts)
// may keep its latest steps and write them into the transforms later: the
// renderer settles every waiting owner before it draws, and an owner settles
// its own whenever it, or code it hands the objects to, reads them (the end
// of a flight, a reset). Headless runs that draw nothing skip the writes.
//
// An owner joins the list when it starts to keep steps and leaves it when it
// settles or goes away; the list holds a checked handle next to the owner.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class PoseOwner {
public:
    // Writes every kept step into the transforms.
    virtual void SettlePoses() = 0;

protected:
    // The list makes room for every owner there is when it is made, so that
    // joining it (during play) never allocates.
    PoseOwner();
    PoseOwner(const PoseOwner&);
    PoseOwner& operator=(const PoseOwner&) = delete;
    ~PoseOwner();

private:
    friend class DeferredPoses;
    int deferredSlot_ = -1;
};

class DeferredPoses {
public:
    // `owner` (a component, `self`) keeps steps from now on. Joining twice is one entry.
    static void Join(Component* self, PoseOwner* owner);
    // It keeps none any more (it settled, or is going away).
    static void Leave(PoseOwner* owner);
    // Every waiting owner writes its steps; before anything is drawn.
    static void SettleAll();
    static int Waiting();
};

}  // namespace engine
