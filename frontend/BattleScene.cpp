#include "frontend/BattleScene.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/Collisions.h"
#include "engine/Fighter.h"
#include "engine/Random.h"
#include "frontend/BattleDraw.h"
#include "frontend/MatchSetup.h"
#include "frontend/MenuFrame.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "frontend/WindowProc.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/FileSearch.h"
#include "platform/Input.h"
#include "platform/Timing.h"
#include "platform/Window.h"

int g_battleState = 0;
float g_battleStepTime = 0.0f;
float g_battleStateTime = 0.0f;
int g_battleCounter = 0;
int g_battleMenuIndex = 0;
int g_winnerPlayer = NONE;
int g_winnerTeam = 0;

Sprite g_teamMarkerSprites[MAX_FIGHTERS];
Sprite g_revealSprite;
Sprite g_stretchSprite;
Sprite g_winSprite;

Sound g_seChange;
Sound g_seSelect;
Sound g_seReady;
Sound g_seFight;
Sound g_seWin;
Sound g_winnerVoice;

namespace {

// Indexed by player slot. The first four stand in facing pairs at x 80 and 560, one pair per
// ground line; the next two share x 320 and differ in ground line and facing.
constexpr StartPosition START_POSITIONS[MAX_FIGHTERS] = {
    {80, 0, 0}, {560, 0, 1}, {80, 1, 0}, {560, 1, 1}, {320, 0, 0}, {320, 1, 1},
};

// The y values must stay 30 apart from 180 on, because DrawAfterBattleMenu computes the marker's
// place from the index and not from the entry.
constexpr MenuEntry MENU_MORE_PLAYERS[] = {
    {180, "PLAYERS SELECT", SCENE_PLAYERS_SELECT},
    {210, "BATTLE MODE", SCENE_BATTLE_MODE},
    {240, "CHARACTER SELECT", SCENE_CHARACTER_SELECT},
    {270, "TITLE", SCENE_TITLE},
};
// With two players the mode is always the battle royal: no entry to choose it.
constexpr MenuEntry MENU_TWO_PLAYERS[] = {
    {180, "PLAYERS SELECT", SCENE_PLAYERS_SELECT},
    {210, "CHARACTER SELECT", SCENE_CHARACTER_SELECT},
    {240, "TITLE", SCENE_TITLE},
};

// Changing state through here restarts the clock that StateTimePassed reads. g_battleCounter is
// left alone, so a state that counts with it needs it reset before it begins.
void SetState(int state) {
    g_battleState = state;
    g_battleStateTime = 0.0f;
}

// Adds the frame time to the state's clock; true once it has passed `seconds`.
bool StateTimePassed(float seconds) {
    // Call it once a frame at the most: each call adds the frame time again, and a second one
    // would make the state run out early.
    g_battleStateTime += g_frameTime;
    return g_battleStateTime > seconds;
}

// Skips empty slots only. A fighter passed to f may still have no main actor, so callbacks that
// use one test for it themselves.
template <typename F>
void ForEachFighter(F f) {
    const int players = PlayerSlots();
    for (int i = 0; i < players; ++i)
        if (Fighter* fighter = g_fighters[static_cast<size_t>(i)]) f(*fighter);
}

void TickAll() {
    ForEachFighter([](Fighter& f) { f.Tick(); });
}

void ControlAll() {
    // Each step is one reading: fighters on one device all see its presses.
    g_input.NextReading();
    ForEachFighter([](Fighter& f) { f.Control(); });
}

// One step as the hit stop makes it: the effects countdown, then `work` with whether the
// fighters are paused (the stop itself), and the stop's counters counted down after it; the
// work may have set them anew through a screen-effect frame.
template <typename Work>
void HitStopStep(Work work) {
    BattleEffects& e = g_battleEffects;
    e.CountDownScreenEffects();
    if (e.stopTime <= 0) {
        e.stopDelay = 0;
        work(false);
        return;
    }
    const bool paused = e.stopDelay <= 0;
    work(paused);
    int& counter = paused ? e.stopTime : e.stopDelay;
    // Guard: a screen-effect frame may set a counter to the smallest int; counting down from
    // there overflowed and the fight stayed frozen for about 2^31 steps.
    if (counter > std::numeric_limits<int>::min()) --counter;
}

// The opening: the fighters are only ticked.
void OpeningStep() {
    HitStopStep([](bool paused) {
        if (!paused) ReleaseStun();
        TickAll();
    });
}

void FightStep() {
    HitStopStep([](bool paused) {
        // The stop itself: the fighters are paused, nothing hits and no stun ends.
        if (!paused) {
            CheckCollisions(g_fighters);
            ReleaseStun();
        }
        ControlAll();
        TickAll();
    });
}

int ReadyLowerLimit() {
    // Where the slide of "READY?" ends: a text 200 pixels wide stops at -400, which puts it at x
    // 240. BattleStep holds the counter at this value and state 10 ends on reaching it, so both
    // must use the same limit.
    return -2 * g_fontAz3.TextWidth("READY?");
}

void EnterScene() {
    for (int t = 0; t < MAX_FIGHTERS; ++t) {
        std::string path = "data\\bmp\\team\\team_";
        // The file letter follows the team number: t = 2 loads team_c.bmp.
        path += static_cast<char>('a' + t);
        path += ".bmp";
        g_teamMarkerSprites[t].Load(path, 1);
    }
    g_seChange.Load("data\\wav\\se_change.wav", 1);
    g_seSelect.Load("data\\wav\\se_select.wav", 1);
    g_seReady.Load("data\\wav\\se_ready.wav", 1);
    g_seFight.Load("data\\wav\\se_fight.wav", 1);
    g_stretchSprite.Create(640, 480);
    g_revealSprite.Create(640, 480);
    // The cleared screen is grabbed as the black picture that DrawWipe lays over the last scene,
    // so the clear has to come before the grab.
    ClearScreen();
    g_revealSprite.Grab(0, 0, 640, 480);
    // Guard: the backdrop a previous battle ended with (black or white) would otherwise
    // stay for the whole of this one.
    g_backdropMode = 0;
    SetState(0);
    g_battleCounter = 0;
    g_battleMenuIndex = 0;
    g_battleStepTime = 0.0f;
}

// Loads and places every player's fighter, presenting the progress between them. False
// when a fighter could not be loaded: the game is ending.
bool LoadFighters() {
    // Loads all fighters within a single frame. The scene's usual present is not reached until the
    // end, so the progress has to be presented here before each load.
    for (int i = 0; i < PlayerSlots(); ++i) {
        DrawLoadingScreen(i);
        PresentScreen();
        auto* fighter = new Fighter();
        if (!fighter->LoadGameFile(g_fighterFolder[i])) {
            // Guard: a fighter without a main actor is never placed, and no one after it is
            // loaded; the message is up and the game is shutting down.
            delete fighter;
            DeleteFighters();
            return false;
        }
        // From here on the fighter belongs to g_fighters and is freed by DeleteFighters. Until
        // this line only the local pointer holds it, which is why the failure path deletes it
        // separately.
        g_fighters[static_cast<size_t>(i)] = fighter;
        fighter->LoadMedia(g_teamMarkerSprites);
        const StartPosition at = START_POSITIONS[i];
        fighter->Place(i, g_team[i], g_control[i], at.x, at.groundLine, at.facing, &g_input, &g_battleEffects,
                       &g_fighters);
        // This is the only tick before state 9, since the states in between run no fighter steps.
        fighter->Tick();
    }
    DrawLoadingScreen(PlayerSlots());
    return true;
}

void LoadBattleMusic() {
    // The two built-in tracks keep the list from being empty, so the modulo below never divides by
    // zero. They count towards MAX_PLAYLIST, which leaves room for 498 found files. With three
    // found files there are five entries, and a random 12 picks index 2, the first found file.
    std::vector<std::string> playlist = {"data\\wav\\music01.wav", "data\\wav\\music03.wav"};
    // Guard: a folder whose name ends in ".wav" is no track and is left out.
    for (const std::string& name : FindFiles("music\\*.wav")) {
        if (static_cast<int>(playlist.size()) >= MAX_PLAYLIST) break;
        playlist.push_back("music\\" + name);
    }
    const size_t pick = static_cast<size_t>(Rand()) % playlist.size();
    g_music.Load(playlist[pick], 1);
    g_music.ChangeVolume(g_battleVolume);
}

void NameWinnerAndTearDown() {
    g_winnerPlayer = NONE;
    g_winnerTeam = 0;
    // The loop doesn't stop at the first survivor, so the highest slot wins the name. That matters
    // little in a team battle, where the winner screen shows the team instead of the player.
    for (int i = 0; i < PlayerSlots(); ++i) {
        const Fighter* f = g_fighters[static_cast<size_t>(i)];
        if (f && f->mainActor) {
            g_winnerPlayer = i;
            g_winnerTeam = f->team;
        }
    }
    g_winSprite.Release();
    // Guard: a fight that nobody survived has no winner whose folder could give a picture
    // or a voice.
    const Fighter* winner =
        g_winnerPlayer == NONE ? nullptr : g_fighters[static_cast<size_t>(g_winnerPlayer)];
    // Only a battle royal uses the winner's own picture and voice. A team win, a draw or a missing
    // win.wav falls back to the common sound.
    if (g_battleMode == BATTLE_ROYAL && winner) {
        if (FileExistsInFolder(winner->folder, "bmp\\win.bmp"))
            g_winSprite.Load(winner->folder + "bmp\\win.bmp", 1);
        if (FileExistsInFolder(winner->folder, "wav\\win.wav"))
            g_winnerVoice.Load(winner->folder + "wav\\win.wav", 1);
        else
            g_winnerVoice.Load("data\\wav\\se_con.wav", 1);
    } else {
        g_winnerVoice.Load("data\\wav\\se_con.wav", 1);
    }
    // Ends the life of the fighter that winner points to; its folder must have been read before
    // this, and it must not be used below.
    DeleteFighters();
    g_snapshotSprite.Load("data\\bmp\\back02.bmp", 1);
    g_seWin.Load("data\\wav\\se_win.wav", 1);
    g_music.Stop();
    g_seWin.Play();
}

bool AnyFighterPlaysToItsEnd() {
    bool any = false;
    // controlMode 1 is what StartVictoryActions sets. Fighters without a main actor don't hold up
    // the scene, and if no one has such an action the wait ends at once.
    ForEachFighter([&](Fighter& f) { any = any || (f.mainActor && f.mainActor->controlMode == 1); });
    return any;
}

void ConfirmMenu() {
    g_seSelect.Play();
    g_revealSprite.Release();
    for (Sprite& marker : g_teamMarkerSprites) marker.Release();
    g_winSprite.Release();
    // The sound is heard while the game waits.
    WaitMs(500);
    // Releasing the sounds has to wait until after the pause, or the select sound would be cut
    // off.
    for (Sound* s : {&g_seSelect, &g_seChange, &g_seReady, &g_seFight, &g_seWin, &g_winnerVoice})
        s->Release();
    // The menu is still on the screen and becomes the snapshot, the picture a following scene can
    // wipe away from.
    g_snapshotSprite.Grab(0, 0, 640, 480);
    g_freshMusic = 1;
    g_sceneId = AfterBattleMenuEntry(g_battleMenuIndex).target;
    g_prevSceneId = 0;
}

void RunAfterBattleMenu() {
    DrawAfterBattleMenu();
    const int size = AfterBattleMenuSize();
    bool confirmed = false;
    HandleEverySlot(confirmed, [&](int, const InputState& state) {
        if (IsPressed(state, INPUT_BUTTON1)) {
            ConfirmMenu();
            confirmed = true;
            return;
        }
        if (IsPressed(state, INPUT_UP)) {
            g_seChange.Play();
            g_battleMenuIndex = (g_battleMenuIndex + size - 1) % size;
        }
        if (IsPressed(state, INPUT_DOWN)) {
            g_seChange.Play();
            g_battleMenuIndex = (g_battleMenuIndex + 1) % size;
        }
    });
}

// The state's own work of one frame: its drawing and the test that moves it on.
void RunStateWork() {
    switch (g_battleState) {
        case 0:
            DrawWipe();
            if (g_battleCounter >= 100) SetState(1);
            return;
        case 1:
            ClearScreen();
            if (StateTimePassed(0.5f)) SetState(2);
            return;
        case 2:
            if (!LoadFighters()) return;
            SetState(3);
            return;
        case 3:
        case 4:
        case 5:
            DrawLoadingScreen(PlayerSlots());
            if (StateTimePassed(0.5f)) {
                if (g_battleState == 3) g_battleCounter = 0;
                SetState(g_battleState + 1);
            }
            return;
        case 6:
            ClearScreen();
            if (StateTimePassed(0.1f)) {
                LoadBattleMusic();
                SetState(7);
            }
            return;
        case 7:
            ClearScreen();
            if (StateTimePassed(0.5f)) {
                g_music.Loop();
                g_battleCounter = 0;
                SetState(8);
            }
            return;
        case 8:
            ClearScreen();
            if (g_battleCounter < 100) return;
            SetState(9);
            // Leaving the black pause starts the battle picture's clock in the same frame.
            [[fallthrough]];
        case 9:
            DrawBattlePicture();
            if (StateTimePassed(1.5f)) {
                g_seReady.Play();
                g_battleCounter = 0;
                SetState(10);
            }
            return;
        case 10:
            DrawBattlePicture();
            DrawReady();
            if (g_battleCounter <= ReadyLowerLimit()) {
                g_seFight.Play();
                SetState(11);
            }
            return;
        case 11:
            DrawBattlePicture();
            DrawFight();
            if (StateTimePassed(1.0f)) {
                g_input.ClearStates();
                SetState(12);
            }
            return;
        case 12:
            DrawBattlePicture();
            if (FightIsOver()) SetState(13);
            return;
        case 13:
            DrawBattlePicture();
            if (StateTimePassed(3.0f)) {
                StartVictoryActions();
                SetState(14);
            }
            return;
        case 14:
            DrawBattlePicture();
            // Kept on purpose: a victory action that loops back to its first frame holds the
            // battle here until Escape or closing the window.
            if (!AnyFighterPlaysToItsEnd()) {
                NameWinnerAndTearDown();
                SetState(15);
            }
            return;
        case 15:
            DrawWinnerScreen();
            if (StateTimePassed(5.45f)) {
                g_music.Stop();
                g_winnerVoice.Play();
                SetState(16);
            }
            return;
        case 16:
            DrawWinnerScreen();
            if (AnySlotSkips()) SetState(17);
            return;
        case 17:
            g_snapshotSprite.Draw(0, 0, 0, 0, -1, -1);
            if (StateTimePassed(0.5f)) SetState(18);
            return;
        case 18:
            RunAfterBattleMenu();
            return;
        default:
            return;
    }
}

}  // namespace

StartPosition StartPositionOf(int slot) {
    // There is no range check: slot must be from 0 to MAX_FIGHTERS - 1.
    return START_POSITIONS[slot];
}

int AfterBattleMenuSize() {
    return g_playerCount > 2 ? static_cast<int>(std::size(MENU_MORE_PLAYERS))
                             : static_cast<int>(std::size(MENU_TWO_PLAYERS));
}

const MenuEntry& AfterBattleMenuEntry(int index) {
    // The index must be below AfterBattleMenuSize(), which chooses its table by the same test. The
    // reference points into a constant table and stays valid.
    return g_playerCount > 2 ? MENU_MORE_PLAYERS[index] : MENU_TWO_PLAYERS[index];
}

void ReleaseStun() {
    const int players = PlayerSlots();
    for (int i = 0; i < players; ++i) {
        Fighter* f = g_fighters[static_cast<size_t>(i)];
        if (!f || !f->mainActor || f->mainActor->lastAttackerSlot == NONE) continue;
        Actor& m = *f->mainActor;
        // Guard: a slot from the file outside the players counts as a slot without a fighter.
        const bool inRange = m.lastAttackerSlot >= 0 && m.lastAttackerSlot < players;
        const Fighter* attacker = inRange ? g_fighters[static_cast<size_t>(m.lastAttackerSlot)] : nullptr;
        // The stun lasts only while the attacker exists and its hit is still confirmed. Clearing
        // lastAttackerSlot as well makes the next pass skip this actor until another attacker is
        // noted.
        if (!attacker || !attacker->mainActor || attacker->mainActor->hitConfirmed == 0) {
            m.stunTime = 0;
            m.lastAttackerSlot = NONE;
        }
    }
}

bool FightIsOver() {
    bool first = true;
    int team = 0;
    bool oneTeam = true;
    ForEachFighter([&](Fighter& f) {
        if (!f.mainActor) return;
        // The first fighter still in play sets the team and the others are compared with it. With
        // nobody left the comparison never runs and the answer stays true.
        if (first)
            team = f.team, first = false;
        else if (f.team != team)
            oneTeam = false;
    });
    return oneTeam;
}

void StartVictoryActions() {
    ForEachFighter([](Fighter& f) {
        if (!f.mainActor) return;
        Actor& m = *f.mainActor;
        int action = NONE;
        // Stances 1 and 2 use the normal win action and stance 0 the one for the air. Another
        // stance, or an action of NONE, leaves the actor as it is.
        if (m.stance == 1 || m.stance == 2)
            action = m.winAction;
        else if (m.stance == 0)
            action = m.airWinAction;
        if (action == NONE) return;
        m.action = action;
        m.frame = 0;
        // AnyFighterPlaysToItsEnd watches this value, so state 14 lasts until it changes or the
        // actor is gone.
        m.controlMode = 1;
        m.wait = 0;
    });
}

void BattleStep() {
    switch (g_battleState) {
        case 0:
        case 8:
            // Capped at 100, the value that states 0 and 8 wait for.
            g_battleCounter = g_battleCounter + 2 > 100 ? 100 : g_battleCounter + 2;
            return;
        case 10:
            g_battleCounter -= 15;
            // Without this the 15-pixel steps could carry the text past its resting place within
            // one frame.
            if (g_battleCounter < ReadyLowerLimit()) g_battleCounter = ReadyLowerLimit();
            OpeningStep();
            return;
        case 9:
        case 11:
            OpeningStep();
            return;
        case 12:
        case 13:
        case 14:
            FightStep();
            return;
        default:
            return;
    }
}

void BattleScene() {
    // Guard: once the game has shut down (a fighter that would not load, Escape, closing)
    // no part of the battle runs again.
    if (g_quitState == 2) return;
    if (g_sceneEntered == 1) EnterScene();
    g_battleStepTime += g_frameTime;
    // A slow frame is made up with several steps: 0.05 seconds gives three of 0.015 and leaves
    // about 0.005 for the next frame.
    while (g_battleStepTime > BATTLE_STEP_TIME) {
        g_battleStepTime -= BATTLE_STEP_TIME;
        BattleStep();
    }
    // Runs after the steps, so the picture and the tests for the next state use the newest
    // positions.
    RunStateWork();
    // Tested again because the state's work can itself end the game, as when a fighter fails to
    // load; nothing is presented after that.
    if (g_quitState == 2) return;
    PresentScreen();
}

void RegisterBattleScene() {
    SetSceneFunction(SCENE_BATTLE, BattleScene);
}
