#pragma once
// The root of a UI tree: it fills the screen, and everything under it is laid
// out in canvas units (screen pixels / scale factor). The scale factor comes
// from a CanvasScaler on the same object when there is an enabled one, else
// from the canvas's own constant factor (1 by default).
//
// Draw order: root canvases by sorting order (lower first), equal orders in
// scene order; inside a canvas, hierarchy order (parents before children,
// earlier siblings first). A nested canvas is laid out as an ordinary rectangle;
// with overrideSorting set, its subtree draws with its own sorting order.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    // Root canvases at this sorting order or above are drawn over everything,
    // the 3D previews that sit over the interface included (a full-screen
    // advert, say). Negative orders are drawn behind the 3D scene.
    static constexpr int kOverlaySortingOrder = 1000;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    float scaleFactor() const;
    // The factor used without a scaler; values that are not above 0 are refused with a log line.
    void SetScaleFactor(float factor);
    // Screen size in canvas units.
    Vector2 size() const;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The root canvas this one is under (itself for a root).
    const Canvas* rootCanvas() const;
    // Place among the active root canvases, drawn first to last; -1 when not one of them.
    int renderOrder() const;

    // Screen pixels ((0, 0) top left) <-> canvas points ((0, 0) top left, canvas units).
    Vector2 ScreenToCanvasPoint(Vector2 screen) const { return screen / scaleFactor(); }
    Vector2 CanvasPointToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    // Active root canvases of the scene, drawn first to last.
    static std::vector<Canvas*> RootCanvases();
    // The same into `out` (cleared first): a list kept from frame to frame allocates nothing.
    static void RootCanvases(std::vector<Canvas*>& out);
    // The first of them (the game's user-interface root); null when there is none.
    static Canvas* Main();
    // The root canvas above or on the object; null outside any.
    static const Canvas* RootOf(const GameObject& object);

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};

// Canvas points of the main canvas <-> screen pixels (scale 1 without a canvas).
Vector2 CanvasToScreen(Vector2 canvasPoint);
Vector2 ScreenToCanvas(Vector2 screenPoint);

}  // namespace engine
