#pragma once
// Short messages over the screen. ToastUtil::show makes a toast from the
// template "App/AppComm/Prefabs/BaseToast" under the toast container, 280
// units below its centre; each toast fades in over 0.3 s, stays 1.5 s, fades
// out over 0.3 s and removes itself (2.1 s in all). A new toast does not
// remove the one before: `current` only names the last.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// The container object toasts are placed under.
class ToastMgr : public engine::Component {
public:
    static inline engine::Handle<ToastMgr> Instance;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

class UIToast : public engine::Component {
public:
    engine::Handle<engine::Text> label;
    // Fades the whole toast.
    engine::Handle<engine::CanvasGroup> canvas;

    void SetLabel(const std::string& text);
    // Detaches and destroys the toast's object; a failure is logged.
    void Destroy();

    // The fade-in, wait, fade-out cycle, ending in the toast's removal.
    void Start() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
};

class ToastUtil {
public:
    ToastUtil() = delete;
    static constexpr const char* kTemplate = "App/AppComm/Prefabs/BaseToast";

    // Nothing for an empty message.
    static void show(const std::string& msg);
    // Removes the last toast if it is still on screen; a failure is logged.
    static void Cancel();
    static UIToast* Current() { return current.Get(); }
    static void ResetStatics() { current.Reset(); }

private:
    static engine::Handle<UIToast> current;
};
