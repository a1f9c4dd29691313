// A headless session on the demo game folder with a match set up as the menus leave it,
// entering the battle scene in its first frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Fighter.h"
#include "frontend/BattleScene.h"
#include "frontend/MatchSetup.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "frontend/WindowProc.h"
#include "platform/BitmapFont.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "tests/frontend/session.h"

namespace battle_test {

inline const char* const DEMO_FIGHTERS[] = {"Aoi", "Bram", "Chika"};

struct Match {
    int players = 2;
    int mode = BATTLE_ROYAL;
    std::vector<int> teams{};             // default: each player its own team
    std::vector<std::string> fighters{};  // default: the demo fighters in turn
    int stretch = 0;
    uint32_t frameMs = 16;
    uint32_t seed = 1;
};

// What the logo and the menus leave behind, then the switch into the battle scene.
inline void SetUpMatch(const Match& m) {
    g_fontAz1.Load("data\\bmp\\a-z1", 2);
    g_fontAz2.Load("data\\bmp\\a-z2", 1);
    g_fontSelect.Load("data\\bmp\\select", 0);
    g_fontAz3.Load("data\\bmp\\a-z3", 1);
    g_fontAz4.Load("data\\bmp\\a-z4", 2);
    g_snapshotSprite.Create(640, 480);
    g_stageSprite.Load("stage\\stage01.bmp", 1);
    g_playerCount = m.players;
    g_battleMode = m.mode;
    g_screenStretch = m.stretch;
    for (int i = 0; i < m.players; ++i) {
        const std::string name =
            m.fighters.empty() ? DEMO_FIGHTERS[i % 3] : m.fighters[static_cast<size_t>(i)];
        g_fighterFolder[i] = "fighter\\" + name + "\\";
        g_team[i] = m.teams.empty() ? i : m.teams[static_cast<size_t>(i)];
        g_control[i] = g_joystickCount + 2;
    }
    g_sceneId = SCENE_BATTLE;
    g_prevSceneId = SCENE_BATTLE;
    g_sceneEntered = 1;
    // The state a previous battle ended in is not this one's.
    g_battleState = NONE;
}

inline std::unique_ptr<session::HeadlessSession> StartBattle(const Match& m,
                                                             std::filesystem::path folder = KYV_DEMO_FOLDER) {
    session::SessionOptions options;
    options.gameFolder = folder;
    options.frameMs = m.frameMs;
    options.seed = m.seed;
    auto s = std::make_unique<session::HeadlessSession>(options);
    SetUpMatch(m);
    return s;
}

inline bool RunToState(session::HeadlessSession& s, int state, int limit) {
    return s.RunUntil([state] { return g_battleState == state; }, limit);
}

inline Fighter* At(int slot) {
    return g_fighters[static_cast<size_t>(slot)];
}

// Key numbers of key set 1.
inline int KeyUp() {
    return g_input.devices().keyMap[0][0];
}
inline int KeyDown() {
    return g_input.devices().keyMap[0][1];
}
inline int KeyButton1() {
    return g_input.devices().keyMap[0][4];
}

}  // namespace battle_test
