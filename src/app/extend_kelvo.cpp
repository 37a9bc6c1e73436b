/*
 * Small edits to scene objects through their transform, parent and active flag. The overloads that
 * take components mostly unwrap them to their game objects and forward to one version that does
 * the work. Many helpers accept null and then do nothing or return a neutral value, but the
 * position and scale setters need a real object.
 */
#include "app/extend_kelvo.h"

#include "app/game_app.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using engine::Component;
using engine::GameObject;

void ExtendKelvo::SetText(engine::Text* ui, const std::string& text)
{
    if (ui) ui->SetText(text);
}

void ExtendKelvo::AddActor(GameObject* ui, GameObject* child, bool worldPositionStays)
{
    if (!ui || !child) return;
    engine::Transform* t = child->transform();
    // Done before the attach, which then keeps local values: the child lands on the parent's
    // origin in x and y and keeps its own depth.
    if (!worldPositionStays) t->SetLocalPosition({0, 0, t->LocalPosition().z});
    child->SetParent(ui, worldPositionStays);
    // Set last, so it overwrites whatever local scale the change of parent left behind.
    t->SetLocalScale({1, 1, 1});
}

void ExtendKelvo::AddActor(Component* ui, Component* child, bool worldPositionStays)
{
    AddActor(ui ? ui->gameObject() : nullptr, child ? child->gameObject() : nullptr, worldPositionStays);
}

void ExtendKelvo::AddActor(Component* ui, GameObject* child, bool worldPositionStays)
{
    AddActor(ui ? ui->gameObject() : nullptr, child, worldPositionStays);
}

void ExtendKelvo::AddActor(GameObject* ui, Component* child, bool worldPositionStays)
{
    AddActor(ui, child ? child->gameObject() : nullptr, worldPositionStays);
}

void ExtendKelvo::ClearActions(const Component* ui, bool complete)
{
    if (ui) engine::TweenManager::Instance().Kill(ui->InstanceId(), complete);
}

void ExtendKelvo::ClearChildren(GameObject* ui, bool cleanUp)
{
    if (!ui) return;
    // Runs backwards because each pass takes a child out of the list. Going up over A, B, C would
    // remove A, then find C at index 1 and leave B attached.
    for (int i = ui->ChildCount() - 1; i >= 0; --i) {
        GameObject* child = ui->GetChild(i);
        if (cleanUp)
            GameApp::Destroy(child);  // detaches, then destroys
        else
            child->SetParent(nullptr, true);
    }
}

void ExtendKelvo::ClearChildren(Component* ui, bool cleanUp)
{
    ClearChildren(ui ? ui->gameObject() : nullptr, cleanUp);
}

float ExtendKelvo::GetWidth(const Component* ui)
{
    if (!ui) return 0;
    const auto* rect = ui->gameObject()->GetComponent<engine::RectTransform>();
    return rect ? rect->width() : 0;
}

void ExtendKelvo::SetAlpha(engine::Graphic* ui, float alpha)
{
    if (!ui) return;
    // Reads the whole colour first so that only the alpha changes and the tint stays.
    engine::Color c = ui->color();
    c.a = alpha;
    ui->SetColor(c);
}

Component* ExtendKelvo::SetPosition(Component* ui, engine::Vector3 position)
{
    // Replaces all three coordinates, whereas the x, y overloads keep the current depth. ui must
    // not be null; it is returned so calls can be chained.
    ui->transform()->SetLocalPosition(position);
    return ui;
}

Component* ExtendKelvo::SetPosition(Component* ui, float x, float y)
{
    SetPosition(ui->gameObject(), x, y);
    return ui;
}

GameObject* ExtendKelvo::SetPosition(GameObject* ui, float x, float y)
{
    engine::Transform* t = ui->transform();
    t->SetLocalPosition({x, y, t->LocalPosition().z});
    return ui;
}

void ExtendKelvo::SetScale(Component* ui, float sxy) { ui->transform()->SetLocalScale({sxy, sxy, sxy}); }

void ExtendKelvo::SetScaleX(Component* ui, float sx)
{
    engine::Vector3 s = ui->transform()->LocalScale();
    s.x = sx;
    ui->transform()->SetLocalScale(s);
}

bool ExtendKelvo::IsVisible(const Component* ui) { return ui && ui->gameObject()->activeSelf(); }

void ExtendKelvo::SetVisible(Component* ui, bool visible)
{
    if (ui) ui->gameObject()->SetActive(visible);
}

void ExtendKelvo::SetVisible(GameObject* ui, bool visible)
{
    if (ui) ui->SetActive(visible);
}

void ExtendKelvo::SetZIndex(GameObject* ui, int index)
{
    // An object without a parent has no siblings to be ordered among, so it is left alone.
    if (!ui || !ui->parent()) return;
    // The count includes ui itself, so the last valid place is count - 1: among three siblings, 5
    // becomes 2 and -1 becomes 0.
    if (index < ui->parent()->ChildCount())
        ui->SetSiblingIndex(index < 0 ? 0 : index);
    else
        ui->SetSiblingIndex(ui->parent()->ChildCount() - 1);
}

void ExtendKelvo::SetZIndex(Component* ui, int index) { SetZIndex(ui ? ui->gameObject() : nullptr, index); }

// -1 stands for a null component.
int ExtendKelvo::GetZIndex(const Component* ui) { return ui ? ui->gameObject()->SiblingIndex() : -1; }
