#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// The model, in canvas units (screen pixels divided by the canvas scale factor):
//  - Anchors (anchorMin, anchorMax) are fractions of the parent's rectangle;
//    they span the anchor box. The size is the anchor box's size plus sizeDelta,
//    so with both anchors equal sizeDelta is the size itself.
//  - The reference point is the point of the anchor box at the pivot fraction.
//  - anchoredPosition IS the object's Transform local position x and y: the
//    pivot sits at reference point + local position. So tweens and helpers that
//    move or scale Transform local values move and scale the rectangle too,
//    and a local position of (0, -280) under centred anchors is 280 units
//    below the parent's centre. Local z is kept for the renderer only.
//  - Then the Transform's local rotation and local scale turn and scale the
//    rectangle about its pivot; the parent's placement applies on top.
//  - The own rectangle, rect(), is in the object's own space with the pivot at
//    the origin: (-size * pivot, size).
// The root canvas fills the screen and ignores its own Transform. An object in
// a UI tree without a RectTransform fills its parent (anchors 0..1, centred pivot).
// World values of the engine Transform (Position()) do not know about anchors;
// use the canvas corners and centre here for where a UI object really is.
#include <array>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    // The object's RectTransform, added if it has none.
    static RectTransform* Of(GameObject* object);

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Makes the rectangle `size` long along the axis with the present anchors and parent.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors at the parent's corners, no size difference: fills the parent.
    void Stretch();

    // Own rectangle (pivot at the origin), from the parent's present layout.
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Corners in canvas points ((0, 0) top left of the canvas, y down):
    // bottom left, top left, top right, bottom right, after every rotation and scale.
    std::array<Vector2, 4> CanvasCorners() const;
    Vector2 CanvasCenter() const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
