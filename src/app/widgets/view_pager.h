#pragma once
// A paging container: its pages sit side by side, one pager width apart, and
// SetCurrItem slides the chosen one into view. A touch on the pager completes
// any slide still running; dragging does not move the pages.
#include <vector>

#include "engine/core/component.h"

// A page of a ViewPager; subclasses fill it.
class ViewPagerItem : public engine::Component {
public:
    virtual void OnCreate(engine::GameObject* go);
    // Shows the page.
    virtual void OnSelected();
    virtual void OnDismiss();

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

class ViewPager : public engine::Component {
public:
    // Editor data: the pages in order.
    std::vector<engine::Handle<ViewPagerItem>> items;

    int CurrIndex() const { return currIndex_; }
    void AddItem(ViewPagerItem* item);
    // Lays the pages out (page i at i pager widths) and selects page 0.
    void OnAddItems(engine::GameObject* go);
    // index is clamped to the pages; smooth slides over 0.5 s.
    void SetCurrItem(int index, bool smooth);
    float GetContentWidth() const;
    virtual void OnDismiss();

    void Start() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float Width() const;
    ViewPagerItem* Page(int index) const;

    int currIndex_ = 0;
};
