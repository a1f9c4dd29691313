/*
 * Lets the players choose their fighters one after another with a single shared cursor. The entry
 * frame loads everything and composes the finished panel once into a sprite, so that two wipes can
 * bring it in; after the second hold the panel is drawn live and the cursor answers to input. The
 * state lives in one static object that outlasts a visit, so entry has to reset it and an exit has
 * to release what it holds. The results go out through g_fighterFolder, and through g_team when no
 * teams are to be picked.
 */
#include "frontend/CharacterSelectScene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Fighter.h"
#include "engine/Random.h"
#include "frontend/FallingTitle.h"
#include "frontend/FighterList.h"
#include "frontend/MatchSetup.h"
#include "frontend/MenuFrame.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/FileSearch.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"

namespace {

// The two wipes: back01 over the last screen, then the composed panel over back01.
constexpr int DIRECTIONS = 4;  // up, down, left, right: the hold timers of a slot
constexpr int TITLE_TOP = 20;
constexpr unsigned NOT_FOUND_WAIT_MS = 1000;
constexpr int INFO_CENTRE_X = 462;

struct CharacterSelect {
    MenuFrame frame;
    Sprite wipePicture;
    Sprite panel;
    Sprite name;
    Sprite image;
    Sprite explanation;
    // Holds the faces of the current page only; a page turn loads them anew.
    std::array<Sprite, FIGHTERS_PER_PAGE> faces;
    Sound seChange;
    Sound seSelect;
    Sound seBack;
    Sound seNg;

    std::vector<std::string> list;
    // Not reset between players: the next one starts where the last one chose.
    FighterCursor at;
    int player = 0;
    FallingTitle title;
    bool explanationShown = false;
    // One row per input slot, so a direction held on one slot does not speed up the repeat of
    // another.
    std::array<std::array<float, DIRECTIONS>, INPUT_SLOT_COUNT> holdTimers{};
};

CharacterSelect& Scene() {
    static CharacterSelect scene;
    return scene;
}

// Zero once Leave or ShowNotFound has cleared the list. Signed, to compare with the cursor
// directly.
int Count() {
    return static_cast<int>(Scene().list.size());
}

// Guard: only a cursor below the count names a fighter; the cells past it are "RANDOM".
const std::string* FighterUnderCursor() {
    CharacterSelect& s = Scene();
    if (s.at.cursor < 0 || s.at.cursor >= Count()) return nullptr;
    return &s.list[static_cast<size_t>(s.at.cursor)];
}

// Releases first, so that a fighter without this file shows nothing instead of the picture of the
// one before.
void LoadIfPresent(Sprite& sprite, const std::string& folder, const char* file) {
    sprite.Release();
    if (FileFoundIn(folder, file)) sprite.Load(folder + file, 1);
}

// With 50 fighters, page 1 loads indexes 42 to 49 into the first eight faces; the rest stay empty
// and DrawCells puts "?" there.
void LoadFaces() {
    CharacterSelect& s = Scene();
    for (int k = 0; k < FIGHTERS_PER_PAGE; ++k) {
        Sprite& face = s.faces[static_cast<size_t>(k)];
        face.Release();
        const int index = FIGHTERS_PER_PAGE * s.at.page + k;
        if (index < Count()) face.Load(s.list[static_cast<size_t>(index)] + "bmp\\face.bmp", 1);
    }
}

void HideInfo() {
    Scene().name.Release();
    Scene().image.Release();
}

void LoadInfo() {
    HideInfo();
    const std::string* folder = FighterUnderCursor();
    if (!folder) return;
    LoadIfPresent(Scene().name, *folder, "bmp\\name.bmp");
    LoadIfPresent(Scene().image, *folder, "bmp\\image.bmp");
}

void ClearHoldTimers() {
    for (auto& slot : Scene().holdTimers) slot.fill(0.0f);
}

// Cells run row by row: cell 8 is column 2 of row 1, so CellX gives 106 and CellY 136.
int CellX(int k) {
    return 16 + 45 * (k % PAGE_COLUMNS);
}

int CellY(int k) {
    return 81 + 55 * (k / PAGE_COLUMNS);
}

std::string TitleText() {
    const CharacterSelect& s = Scene();
    char text[48];
    std::snprintf(text, sizeof text, "SELECT PLAYER %d%s", s.player + 1,
                  IsComputerPlayer(s.player) ? " CPU" : "");
    return text;
}

void DrawTitle() {
    Scene().title.Draw(20, TITLE_TOP, TitleText());
}

// "RANDOM" depends on the cursor alone, so it stays visible while HideInfo has taken the pictures
// away.
void DrawInfo() {
    CharacterSelect& s = Scene();
    s.image.Draw(INFO_CENTRE_X - s.image.Width() / 2, 80, 0, 0, -1, -1);
    s.name.Draw(INFO_CENTRE_X - s.name.Width() / 2, 416, 0, 0, -1, -1);
    if (s.at.cursor >= Count())
        g_fontAz2.Draw(INFO_CENTRE_X - g_fontAz2.TextWidth("RANDOM") / 2, 419, "RANDOM");
}

void DrawCells() {
    CharacterSelect& s = Scene();
    for (int k = 0; k < FIGHTERS_PER_PAGE; ++k) {
        if (FIGHTERS_PER_PAGE * s.at.page + k < Count())
            s.faces[static_cast<size_t>(k)].Draw(CellX(k), CellY(k), 0, 0, -1, -1);
        else
            g_fontAz2.Draw(CellX(k) + 10, CellY(k) + 5, "?");
    }
}

void DrawMarker() {
    const CharacterSelect& s = Scene();
    char text[16];
    if (IsComputerPlayer(s.player))
        std::snprintf(text, sizeof text, "CPU");
    else
        std::snprintf(text, sizeof text, "%dP", s.player + 1);
    // The cursor counts over all pages, the cell within one: cursor 50 on page 1 is cell 8. Its
    // marker ends at x 148 and y 188, which is 42 and 52 pixels from the cell's upper left corner.
    const int k = s.at.cursor - FIGHTERS_PER_PAGE * s.at.page;
    const int right = 58 + 45 * (k % PAGE_COLUMNS);
    const int bottom = 133 + 55 * (k / PAGE_COLUMNS);
    g_fontSelect.Draw(right - g_fontSelect.TextWidth(text), bottom - g_fontSelect.Height(), text);
}

// The panel is the background and goes first. Enter leaves the title out, because a title baked
// into the panel would stand still under the falling one.
void DrawSelection(bool withTitle) {
    Scene().panel.Draw(0, 0, 0, 0, -1, -1);
    if (withTitle) DrawTitle();
    DrawInfo();
    DrawCells();
    DrawMarker();
}

void ReleasePictures() {
    CharacterSelect& s = Scene();
    s.panel.Release();
    s.wipePicture.Release();
    for (Sprite& face : s.faces) face.Release();
    s.name.Release();
    s.image.Release();
    s.explanation.Release();
}

void ReleaseSounds() {
    CharacterSelect& s = Scene();
    s.seChange.Release();
    s.seSelect.Release();
    s.seBack.Release();
    s.seNg.Release();
}

// The whole-screen message when no fighter is installed; back to the title.
void ShowNotFound() {
    CharacterSelect& s = Scene();
    g_music.Stop();
    s.seNg.Play();
    ClearScreen();
    g_fontAz2.Draw(CenteredX(g_fontAz2, "CHARACTER"), 235 - g_fontAz2.Height(), "CHARACTER");
    DrawCentered(g_fontAz2, 245, "NOT FOUND");
    PresentScreen();
    WaitMs(NOT_FOUND_WAIT_MS);
    s.list.clear();
    CaptureScreen();
    // Sets frame.left, by which CharacterSelectScene knows to skip RunFrame after Enter.
    s.frame.SwitchTo(SCENE_TITLE);
    WaitMs(NOT_FOUND_WAIT_MS);
    // Guard: the scene's pictures, sounds and music were kept after this exit, so every
    // visit without fighters took table slots for good.
    ReleasePictures();
    ReleaseSounds();
    g_music.Release();
}

void Enter() {
    CharacterSelect& s = Scene();
    s.panel.Load("data\\bmp\\back03.bmp", 1);
    s.wipePicture.Load("data\\bmp\\back01.bmp", 1);
    g_music.Load("data\\wav\\music03.wav", 1);
    s.seChange.Load("data\\wav\\se_change.wav", 1);
    s.seSelect.Load("data\\wav\\se_select.wav", 1);
    s.seBack.Load("data\\wav\\se_back.wav", 1);
    s.seNg.Load("data\\wav\\se_ng.wav", 1);
    g_music.Loop();
    // Clears frame.left, so it has to come before ShowNotFound, which sets it.
    s.frame.Enter(PHASE_WIPE);
    s.explanationShown = false;
    // LoadFaces and LoadInfo read the cursor and page, so these are reset before the loading
    // below.
    s.at = FighterCursor{};
    s.player = 0;

    s.list = ListFighters();
    if (s.list.empty()) {
        // Guard: no first fighter is read from the empty list and no panel is composed; the
        // entry's last wait still runs, so the message stands as long as the entry lasts.
        ShowNotFound();
    } else {
        LoadFaces();
        LoadInfo();
        // Drawn to the screen only to be grabbed into the panel. The snapshot of the last screen
        // then covers it again, and the first wipe starts from there.
        DrawSelection(false);
        s.panel.Grab(0, 0, MENU_SCREEN_WIDTH, MENU_SCREEN_HEIGHT);
        g_snapshotSprite.Draw(0, 0, 0, 0, -1, -1);
    }
    WaitMs(MENU_LEAVE_WAIT_MS);
}

// One step of the cursor in a direction; a page turn brings the new page's faces.
void StepCursor(int direction) {
    CharacterSelect& s = Scene();
    bool turned = false;
    // With 50 fighters, right from cursor 5 goes to 42 on page 1, and right from 47 wraps to 0 on
    // page 0. With a single page the wrap also reports a turn, and the same faces are loaded
    // again. Up and down never turn the page.
    switch (direction) {
        case INPUT_UP:
            turned = StepUp(s.at);
            break;
        case INPUT_DOWN:
            turned = StepDown(s.at);
            break;
        case INPUT_RIGHT:
            turned = StepRight(s.at, Count());
            break;
        default:
            turned = StepLeft(s.at, Count());
            break;
    }
    if (turned) LoadFaces();
}

// Leaves for the next scene or back; everything the scene loaded is let go.
void Leave(int target, int freshMusic) {
    // g_music stays loaded here, unlike in ShowNotFound.
    CharacterSelect& s = Scene();
    s.list.clear();
    WaitMs(MENU_LEAVE_WAIT_MS);
    ReleasePictures();
    ReleaseSounds();
    g_freshMusic = freshMusic;
    // Releasing the sprites does not redraw the screen, so the copy still shows the selection for
    // the next scene to wipe over.
    CaptureScreen();
    s.frame.SwitchTo(target);
}

void Choose() {
    CharacterSelect& s = Scene();
    s.seSelect.Play();
    const std::string* folder = FighterUnderCursor();
    // A cursor past the list draws its fighter here, once, so the stored folder is a real one. The
    // modulo needs a list that is not empty; Enter leaves for the title when it is.
    g_fighterFolder[s.player] = folder ? *folder : s.list[static_cast<size_t>(Rand() % Count())];
    if (s.player + 1 < g_playerCount) {
        ++s.player;
        s.title.Restart();
        return;
    }
    if (g_battleMode == TEAM_BATTLE) {
        Leave(SCENE_TEAM_SELECT, 0);
        return;
    }
    // Outside a team battle each slot is a team of its own, so a fight that ends when one team
    // remains runs until one fighter or none is left.
    for (int i = 0; i < MAX_FIGHTERS; ++i) g_team[i] = i;
    Leave(SCENE_STAGE_SELECT, 0);
}

// Only the first player leaves the scene this way. For the others the previous player chooses
// again, and the folder stored for that player stays until then.
void GoBack() {
    CharacterSelect& s = Scene();
    s.seBack.Play();
    if (s.player > 0) {
        --s.player;
        s.title.Restart();
        return;
    }
    Leave(g_playerCount > 2 ? SCENE_BATTLE_MODE : SCENE_PLAYERS_SELECT, 1);
}

// Does nothing on a "RANDOM" cell or when the fighter has no such picture. The flag stops
// RunSelection from drawing the selection over it.
void ShowExplanation() {
    CharacterSelect& s = Scene();
    const std::string* folder = FighterUnderCursor();
    if (!folder || !FileFoundIn(*folder, "bmp\\exp.bmp")) return;
    s.explanation.Load(*folder + "bmp\\exp.bmp", 1);
    s.explanation.DrawCentered();
    PresentScreen();
    s.explanationShown = true;
}

// The order matters: the cursor steps come first, then the info for the cell it ended on, and
// Choose or GoBack last, because they may release the list and pictures used before them.
void HandleSlot(int slot, const InputState& input) {
    CharacterSelect& s = Scene();
    auto& timers = s.holdTimers[static_cast<size_t>(slot)];
    static constexpr int ORDER[DIRECTIONS] = {INPUT_UP, INPUT_DOWN, INPUT_RIGHT, INPUT_LEFT};
    bool released = false;
    for (int d = 0; d < DIRECTIONS; ++d) {
        const int direction = ORDER[d];
        // Hidden while a direction is down and loaded again on its release, so running across the
        // cells does not read two bitmaps from disk at every step.
        if (IsPressed(input, direction) || IsHeld(input, direction)) HideInfo();
        // The timer is picked by the place in ORDER, not by the input constant.
        const int steps = RepeatSteps(timers[static_cast<size_t>(d)], input, direction);
        for (int i = 0; i < steps; ++i) {
            s.seChange.Play();
            StepCursor(direction);
        }
        if (input.state[direction] == BUTTON_RELEASED) released = true;
    }
    if (released) LoadInfo();
    if (IsPressed(input, INPUT_BUTTON3)) ShowExplanation();
    // Button 1 wins when both arrive in the same frame.
    if (IsPressed(input, INPUT_BUTTON1))
        Choose();
    else if (IsPressed(input, INPUT_BUTTON2))
        GoBack();
}

void RunSelection() {
    CharacterSelect& s = Scene();
    // The early return keeps the press that closes the explanation from also choosing a fighter or
    // going back.
    if (s.explanationShown) {
        // The explanation stays on the screen until button 1, 2 or 3 of any slot.
        for (int slot = 0; slot < MenuSlotCount(); ++slot) {
            const InputState input = ReadMenuSlot(slot);
            if (IsPressed(input, INPUT_BUTTON1) || IsPressed(input, INPUT_BUTTON2) ||
                IsPressed(input, INPUT_BUTTON3))
                s.explanationShown = false;
        }
        return;
    }
    DrawSelection(true);
    // Guard: once the scene has switched, a later slot would work on the freed list and pictures.
    HandleEverySlot(s.frame.left, HandleSlot);
}

// The phases only move forward: wipe, hold, panel wipe, panel hold, selection. This function is
// local to the file and separate from the frame loop's RunFrame.
void RunFrame() {
    CharacterSelect& s = Scene();
    const int steps = s.frame.StepSelect();
    switch (s.frame.phase) {
        case PHASE_WIPE:
            s.frame.WipeInto(g_snapshotSprite, s.wipePicture, PHASE_HOLD);
            break;
        case PHASE_HOLD:
            if (s.frame.Hold(s.wipePicture)) {
                ClearHoldTimers();
                s.explanationShown = false;
                s.title.Restart();
                // WipeInto leaves the counter where the first wipe ended; without this the panel
                // would appear at once instead of wiping in.
                s.frame.wipeCounter = 0;
                s.at = FighterCursor{};
                s.frame.phase = PHASE_PANEL_WIPE;
            }
            break;
        case PHASE_PANEL_WIPE:
            s.frame.WipeInto(s.wipePicture, s.panel, PHASE_PANEL_HOLD);
            break;
        case PHASE_PANEL_HOLD:
            if (s.frame.Hold(s.panel)) {
                ClearHoldTimers();
                // The sprite still holds the composed selection. The bare background replaces it,
                // or the first fighter's pictures would show through behind those of later ones.
                s.panel.Load("data\\bmp\\back03.bmp", 1);
                s.explanationShown = false;
                s.title.Restart();
                s.at = FighterCursor{};
                s.frame.phase = PHASE_SELECT;
            }
            break;
        default:
            s.title.Fall(steps);
            RunSelection();
            break;
    }
}

}  // namespace

// The entry frame also runs the first wipe frame, except when no fighter was found: the pictures
// are then already released and RunFrame would have nothing to draw.
void CharacterSelectScene() {
    if (g_sceneEntered) {
        Enter();
        if (Scene().frame.left) {
            // The message stays on the screen until the title wipes in over it.
            PresentScreen();
            return;
        }
    }
    RunFrame();
    PresentScreen();
}

// g_music is not among the things released here.
void ReleaseCharacterSelect() {
    ReleasePictures();
    ReleaseSounds();
    Scene().list.clear();
}
