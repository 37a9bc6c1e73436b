#pragma once
// What the scene set-up calls once so the screen framework works:
//  - RegisterAppTemplates: the framework's own layouts, made in code:
//    "App/AppComm/Prefabs/Dialog"    a full-screen image that dims the page and takes touches;
//    "App/AppComm/Prefabs/BaseToast" a rounded dark panel with a white label, faded by a
//                                    canvas group that starts transparent.
//  - ConnectAppFramework: the application root's links to the toast and the activity stack.
void RegisterAppTemplates();
void ConnectAppFramework();
