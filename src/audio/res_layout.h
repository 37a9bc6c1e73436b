#pragma once
// Layout template paths of the screen framework.

struct ResLayout {
    static constexpr const char* BaseToast = "App/AppComm/Prefabs/BaseToast";  // the toast
    static constexpr const char* Dialog = "App/AppComm/Prefabs/Dialog";  // the dialog root
    // Declared by the framework; nothing in the app loads them.
    static constexpr const char* DlgCommTip = "App/AppComm/Prefabs/DlgCommTip";
    static constexpr const char* DlgLoadingbar = "App/AppComm/Prefabs/DlgLoadingbar";
};
