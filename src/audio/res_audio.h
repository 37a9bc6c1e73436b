#pragma once
// Sound paths of the framework and of the game, as loaded by resource path.
// Every file named here is made by tools/soundgen during the build, except the
// puzzle sounds, which nothing plays.

struct ResAudio {
    // The menu and button sound the framework plays.
    static constexpr const char* GameMenu = "Audio/Comm/Game/GameMenu";

    // Declared by the framework; nothing in the app plays them.
    static constexpr const char* begin = "Audio/Comm/Puzzle/begin";
    static constexpr const char* click = "Audio/Comm/Puzzle/click";
    static constexpr const char* cool = "Audio/Comm/Puzzle/cool";
    static constexpr const char* excellent = "Audio/Comm/Puzzle/excellent";
    static constexpr const char* good = "Audio/Comm/Puzzle/good";
    static constexpr const char* hand = "Audio/Comm/Puzzle/hand";
    static constexpr const char* lose = "Audio/Comm/Puzzle/lose";
    static constexpr const char* newrecord = "Audio/Comm/Puzzle/newrecord";
    static constexpr const char* over1 = "Audio/Comm/Puzzle/over1";
    static constexpr const char* over2 = "Audio/Comm/Puzzle/over2";
    static constexpr const char* put = "Audio/Comm/Puzzle/put";
    static constexpr const char* score = "Audio/Comm/Puzzle/score";
    static constexpr const char* shake = "Audio/Comm/Puzzle/shake";
    static constexpr const char* xiao00 = "Audio/Comm/Puzzle/xiao00";
    static constexpr const char* xiao01 = "Audio/Comm/Puzzle/xiao01";
    static constexpr const char* xiao02 = "Audio/Comm/Puzzle/xiao02";
    static constexpr const char* xiao03 = "Audio/Comm/Puzzle/xiao03";
    static constexpr const char* xiao04 = "Audio/Comm/Puzzle/xiao04";
    static constexpr const char* xiao05 = "Audio/Comm/Puzzle/xiao05";
    static constexpr const char* xiao_polie = "Audio/Comm/Puzzle/xiao_polie";

    // The game's own clips, which the game resources load into their sound fields.
    static constexpr const char* sGameWin = "Audio/Game/sGameWin";
    static constexpr const char* sGameOver = "Audio/Game/sGameOver";
    static constexpr const char* sPlatBounce = "Audio/Game/sPlatBounce";
    static constexpr const char* sFireUp = "Audio/Game/sFireUp";
    static constexpr const char* sShake = "Audio/Game/sShake";
    static constexpr const char* sKeyAdd = "Audio/Game/sKeyAdd";
    static constexpr const char* sCoinAdd = "Audio/Game/sCoinAdd";
    static constexpr const char* sActorChg = "Audio/Game/sActorChg";
    static constexpr const char* sActorUnlock = "Audio/Game/sActorUnlock";
    static constexpr const char* sClipPlatDestruct = "Audio/Game/sClipPlatDestruct";
    static constexpr const char* sPlayerTouch = "Audio/Game/sPlayerTouch";
    static constexpr const char* music = "Audio/Game/music";
};
