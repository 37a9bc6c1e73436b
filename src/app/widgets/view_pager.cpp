/*
 * Places pages in a row and shifts the whole row so that the chosen page lands at x = 0. Pages are
 * collected first with AddItem or in the editor, then OnAddItems attaches and positions them, and
 * SetCurrItem moves them afterwards. Pages are held by handles, so a destroyed one is skipped
 * while its slot in the row stays.
 */
#include "app/widgets/view_pager.h"

#include <algorithm>

#include "app/actions.h"
#include "app/event_trigger_listener.h"
#include "app/extend_kelvo.h"
#include "engine/core/scene.h"

void ViewPagerItem::OnCreate(engine::GameObject*) {}

void ViewPagerItem::OnSelected() { gameObject()->SetActive(true); }

void ViewPagerItem::OnDismiss() {}

float ViewPager::Width() const { return ExtendKelvo::GetWidth(this); }

ViewPagerItem* ViewPager::Page(int index) const
{
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)].Get();
}

void ViewPager::Start()
{
    // The listener holds a checked handle, so a touch after the pager is gone does nothing.
    const engine::Handle<ViewPager> self(this);
    EventTriggerListener::Get(gameObject())->onDown = [self](engine::PointerEventData&) {
        if (ViewPager* pager = self.Get())
            for (const auto& item : pager->items) ExtendKelvo::ClearActions(item.Get(), true);
    };
}

void ViewPager::AddItem(ViewPagerItem* item) { items.emplace_back(item); }

void ViewPager::OnAddItems(engine::GameObject* go)
{
    gameObject()->SetActive(true);
    const float width = Width();
    for (size_t i = 0; i < items.size(); ++i) {
        ViewPagerItem* item = items[i].Get();
        if (!item) continue;
        // A page that already has a parent, such as one placed in the editor, stays where it is in
        // the hierarchy.
        if (!item->gameObject()->parent()) ExtendKelvo::AddActor(this, item, true);
        // Runs again for every live page on each OnAddItems call, so an override must cope with
        // repeats.
        item->OnCreate(go);
        ExtendKelvo::SetPosition(item, width * static_cast<float>(i), 0);
    }
    if (ViewPagerItem* first = Page(0)) first->OnSelected();
}

void ViewPager::SetCurrItem(int index, bool smooth)
{
    // The order matters for an empty list: this gives -1 and the next line raises it to 0.
    index = std::min(index, static_cast<int>(items.size()) - 1);
    index = std::max(index, 0);
    const float width = Width();
    for (size_t i = 0; i < items.size(); ++i) {
        ViewPagerItem* item = items[i].Get();
        if (!item) continue;
        // The subtraction is signed because pages before the chosen one get negative positions.
        // With width 300 and index 1, pages 0, 1 and 2 go to -300, 0 and 300.
        const float x = width * static_cast<float>(static_cast<int>(i) - index);
        if (smooth) {
            Actions::moveToX(item, x, 0.5f);
        } else {
            engine::Vector3 p = item->transform()->LocalPosition();
            p.x = x;
            item->transform()->SetLocalPosition(p);
        }
    }
    // Choosing the current page again moves the row but does not call OnSelected. During
    // OnSelected, CurrIndex() still gives the previous page.
    if (index != currIndex_)
        if (ViewPagerItem* page = Page(index)) page->OnSelected();
    currIndex_ = index;
}

float ViewPager::GetContentWidth() const { return Width() * static_cast<float>(items.size()); }

void ViewPager::OnDismiss()
{
    for (const auto& item : items)
        if (ViewPagerItem* page = item.Get()) page->OnDismiss();
}

void ViewPager::RemapReferences(const engine::CloneMap& map)
{
    // Points a cloned pager's handles at the pages cloned with it.
    for (auto& item : items) map.Remap(item);
}
