#pragma once
// The lucky-skin offer, asked for by the win dialog on a lucky turn: a random
// skin the player neither owns nor has been offered, spinning behind a
// turning light flash. The video layout gives the skin for a rewarded advert;
// the buy layout sells it for 50 coins, with a second advert paying 50 coins
// towards it. The very first offer is always the video layout, later ones
// either at even odds. A skin is offered once in the life of the install,
// whatever the player does with the offer.
#include <vector>

#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Button;
}
class UITextView;

namespace Zorbel {

class DlgGameWin;

class DlgLuckyActor : public UIDialog, public IOnClickListener {
public:
    static constexpr int kPrice = 50;
    static constexpr int kWatchCoins = 50;
    // The flash turns this much per 3.75 s cycle, without end.
    static constexpr engine::Vector3 RotateVector{0, 0, -180};

    // Editor data.
    engine::Handle<UITextView> coin;  // balance; its background is where coins land
    engine::Handle<engine::GameObject> tmpActor;  // preview holder, on the "Actors" layer
    engine::Handle<engine::GameObject> tipPrice;
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Button> btnBuy;
    engine::Handle<engine::Button> btnWatch;  // child 1 is a coin icon
    engine::Handle<engine::GameObject> videoLay;
    engine::Handle<engine::GameObject> buyLay;
    engine::Handle<engine::Button> btnSkipVideo;
    engine::Handle<engine::Button> btnSkipBuy;
    engine::Handle<engine::GameObject> flyCoin;
    engine::Handle<engine::GameObject> flash;
    std::vector<engine::Handle<engine::GameObject>> keyListTop;  // child 0 of each is the filled key

    // Nothing opens when no skin is left to offer.
    static void ShowDlg(DlgGameWin* winDlg);
    static bool IsShow();
    static DlgLuckyActor* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void Dismiss() override;
    void OnClick(engine::GameObject* go) override;

    void SetActor();
    void KeysUpdate();
    void OnVideoOk();
    void OnWatchOk();
    void OnBtnBuy();
    void FlyCoin(engine::GameObject* item, int delta);
    int Recommended() const { return recommend; }

    DlgLuckyActor() = default;
    DlgLuckyActor(const DlgLuckyActor& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgLuckyActor> _dlg;
    int recommend = 0;
    engine::Handle<DlgGameWin> _winDlg;
    int _keyCurr = 1;
};

}  // namespace Zorbel
