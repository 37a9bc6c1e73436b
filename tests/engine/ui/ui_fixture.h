/*
 * Gives UI tests a fresh scene, short helpers for building it and sending touches, and a record of
 * what the touches caused. A test adds images, attaches recorders to the objects it cares about,
 * and feeds pointer calls straight into the current event system. The recorders then append to the
 * fixture's one journal, which the test compares by position. Screen and event system are shared
 * by the whole process, so they are reset both before and after each test.
 */
#pragma once
// A clean engine plus a 720 x 1280 portrait canvas for UI tests, and a
// component that writes down every UI event it gets.
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "support/engine_fixture.h"

namespace uitest {

// Every event it receives, as "kind:object" lines in one shared journal.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Keeps the pointer without owning the journal, so the vector must outlive the component.
    explicit Recorder(std::vector<std::string>* journal)
        : journal_(journal)
    {
    }
    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begindrag", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("enddrag", e); }

private:
    // Pointer 0 gets no suffix, so single-touch tests read "down:name", while pointer 2 gives
    // "down:name#2".
    void Note(const char* kind, const engine::PointerEventData& e)
    {
        std::string line = std::string(kind) + ":" + gameObject()->name();
        if (e.pointerId != 0) line += "#" + std::to_string(e.pointerId);
        journal_->push_back(line);
    }
    std::vector<std::string>* journal_;
};

class UITest : public testsupport::EngineTest {
protected:
    // The base goes first, so the canvas is created in a clean engine and after the screen is back
    // at its default size. A derived SetUp must call this one before using the canvas pointers.
    void SetUp() override
    {
        testsupport::EngineTest::SetUp();
        engine::Screen::Reset();
        engine::EventSystem::Current().Reset();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    }
    // Undoes the setup in reverse, so that pressed pointers or a changed screen size do not reach
    // the next test.
    void TearDown() override
    {
        engine::EventSystem::Current().Reset();
        engine::Screen::Reset();
        testsupport::EngineTest::TearDown();
    }

    // An image of the given size whose centre sits at `offset` from the parent's centre (canvas units, y up).
    static engine::Image* AddImage(
        engine::GameObject* parent, const std::string& name, engine::Vector2 offset, engine::Vector2 size)
    {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        engine::RectTransform* rt = engine::RectTransform::Of(o);
        // The rectangle keeps its default centred anchors, which is why the offset counts from the
        // parent's centre: {10, -280} on the canvas ends up at (370, 920).
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        return o->AddComponent<engine::Image>();
    }
    // All recorders get the same journal, so the order of events across different objects is kept.
    Recorder* Record(engine::GameObject* o) { return o->AddComponent<Recorder>(&journal); }

    // Pointer input at canvas points ((0, 0) top left; the screen is the 720 x 1280 reference).
    static void Down(float x, float y, int id = 0) { engine::EventSystem::Current().PointerDown({x, y}, id); }
    static void Move(float x, float y, int id = 0) { engine::EventSystem::Current().PointerMove({x, y}, id); }
    static void Up(float x, float y, int id = 0) { engine::EventSystem::Current().PointerUp({x, y}, id); }
    // Sends press and release at one point with no move or frame between them, using pointer 0.
    static void Tap(float x, float y)
    {
        Down(x, y);
        Up(x, y);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    std::vector<std::string> journal;
};

}  // namespace uitest
