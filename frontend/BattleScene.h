// The battle scene: loading the fighters, the opening, the fight in fixed steps, the
// winner screen and the after-battle menu.
#pragma once

#include "engine/EngineConstants.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"

// The fight advances in steps of this many seconds, whatever the display rate.
inline constexpr float BATTLE_STEP_TIME = 0.015f;
inline constexpr int BATTLE_LAST_STATE = 18;
inline constexpr int MAX_PLAYLIST = 500;

// The scene's state, 0 to 18.
extern int g_battleState;
// Frame time not yet consumed by steps.
extern float g_battleStepTime;
// Time spent in the current state.
extern float g_battleStateTime;
// Progress of the wipe and the black pause (0 to 100), and the offset of "READY?".
extern int g_battleCounter;
extern int g_battleMenuIndex;
// The winner's slot (NONE when nobody was left) and its team.
extern int g_winnerPlayer;
extern int g_winnerTeam;

extern Sprite g_teamMarkerSprites[MAX_FIGHTERS];
extern Sprite g_revealSprite;
extern Sprite g_stretchSprite;
extern Sprite g_winSprite;

// The scene function of SCENE_BATTLE, one call per frame.
void BattleScene();
// Puts the battle scene in the scene table.
void RegisterBattleScene();

// The parts of a frame, reachable one by one for tests.
void BattleStep();
// Ends each stun whose attacker is no longer in its hitting action.
void ReleaseStun();
// True when every fighter still in play is of one team (also when one or none is left).
bool FightIsOver();
void StartVictoryActions();
// The slot the fighters are placed at: x, ground line and facing.
struct StartPosition {
    int x;
    int groundLine;
    int facing;
};
StartPosition StartPositionOf(int slot);

// The zoom camera's view from the union of the fighters' picture rectangles.
struct ViewRect {
    int left = 0;
    int top = 0;
    int right = 640;
    int bottom = 480;
    bool operator==(const ViewRect&) const = default;
};
ViewRect StretchView(const CRect4* rects, int count);

// The after-battle menu: its entries for the current player count.
struct MenuEntry {
    int y;
    const char* text;
    int target;
};
int AfterBattleMenuSize();
const MenuEntry& AfterBattleMenuEntry(int index);
