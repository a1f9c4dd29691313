#include "frontend/TeamSelectScene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/Fighter.h"
#include "engine/Random.h"
#include "frontend/FallingTitle.h"
#include "frontend/MatchSetup.h"
#include "frontend/MenuFrame.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"

namespace {

constexpr int TITLE_TOP = 20;
constexpr int TEAMS = 6;
// Once everyone has decided, the scene waits this long before it goes on.
constexpr float FINAL_WAIT_SECONDS = 1.0f;
constexpr int NO_LEAD = -1;

struct TeamSelect {
    MenuFrame frame;
    Sprite wipePicture;
    Sprite panel;
    std::array<Sprite, MAX_FIGHTERS> faces;
    Sound seChange;
    Sound seSelect;
    Sound seBack;

    std::array<int, MAX_FIGHTERS> decided{};
    // The computer players in player order, and which of them is being set.
    std::vector<int> computers;
    int computerCursor = 0;
    // The human player whose device sets the computer players' teams, or NO_LEAD.
    // Guard: this was always player 1, so with player 1 played by the computer the chain
    // never began and the scene could not end; it is the first human player now.
    int lead = NO_LEAD;
    std::array<float, MAX_FIGHTERS> leftTimers{};
    std::array<float, MAX_FIGHTERS> rightTimers{};
    FallingTitle title;
};

TeamSelect& Scene() {
    static TeamSelect scene;
    return scene;
}

int RowY(int player) {
    return 136 + 55 * player;
}

int ColumnX(int team) {
    return 163 + 45 * team;
}

void ClearHoldTimers() {
    Scene().leftTimers.fill(0.0f);
    Scene().rightTimers.fill(0.0f);
}

// The lower part of back01 below the players' rows, and above it the top of back04.
void DrawBackground() {
    TeamSelect& s = Scene();
    const int rowsBottom = RowY(g_playerCount);
    s.wipePicture.Draw(0, rowsBottom, 0, rowsBottom, -1, -1);
    s.panel.Draw(0, 0, 0, 0, MENU_SCREEN_WIDTH, rowsBottom);
}

void DrawColumnHeads() {
    for (int t = 0; t < TEAMS; ++t) {
        char letter[2] = {static_cast<char>('A' + t), 0};
        g_fontAz2.DrawSpaced(185 + 45 * t, 86, 44, letter);
    }
    g_fontAz2.DrawSpaced(455, 86, 44, "?");
}

void DrawPlayers() {
    TeamSelect& s = Scene();
    for (int i = 0; i < g_playerCount; ++i) {
        const int x = ColumnX(g_team[i]);
        const int y = RowY(i);
        s.faces[static_cast<size_t>(i)].Draw(x, y, 0, 0, -1, -1);
        char label[16];
        if (s.decided[static_cast<size_t>(i)])
            std::snprintf(label, sizeof label, "E");
        else if (IsComputerPlayer(i))
            std::snprintf(label, sizeof label, "CPU");
        else
            std::snprintf(label, sizeof label, "%dP", i + 1);
        g_fontSelect.Draw(x + 42 - g_fontSelect.TextWidth(label), y + 52 - g_fontSelect.Height(), label);
    }
}

// "TEAM SELECT", centred as a whole.
void DrawTitle() {
    Scene().title.Draw(CenteredX(g_fontAz2, "TEAM SELECT"), TITLE_TOP, "TEAM SELECT");
}

void ComposePanel() {
    TeamSelect& s = Scene();
    DrawBackground();
    s.panel.Grab(0, 0, MENU_SCREEN_WIDTH, MENU_SCREEN_HEIGHT);
}

void ReleaseAll() {
    TeamSelect& s = Scene();
    s.wipePicture.Release();
    s.panel.Release();
    for (Sprite& face : s.faces) face.Release();
    s.seChange.Release();
    s.seSelect.Release();
    s.seBack.Release();
}

void Enter() {
    TeamSelect& s = Scene();
    s.wipePicture.Load("data\\bmp\\back01.bmp", 1);
    s.panel.Load("data\\bmp\\back04.bmp", 1);
    s.seChange.Load("data\\wav\\se_change.wav", 1);
    s.seSelect.Load("data\\wav\\se_select.wav", 1);
    s.seBack.Load("data\\wav\\se_back.wav", 1);
    s.frame.Enter(PHASE_WIPE);
    s.computerCursor = 0;

    s.computers.clear();
    s.lead = NO_LEAD;
    for (int i = 0; i < g_playerCount; ++i) {
        if (IsComputerPlayer(i))
            s.computers.push_back(i);
        else if (s.lead == NO_LEAD)
            s.lead = i;
    }
    for (int i = 0; i < MAX_FIGHTERS; ++i) {
        g_team[i] = TEAM_UNDECIDED;
        s.decided[static_cast<size_t>(i)] = i >= g_playerCount ? 1 : 0;
    }
    for (int i = 0; i < g_playerCount; ++i)
        s.faces[static_cast<size_t>(i)].Load(g_fighterFolder[i] + "bmp\\face.bmp", 1);

    ComposePanel();
    DrawColumnHeads();
    DrawPlayers();
    s.panel.Grab(0, 0, MENU_SCREEN_WIDTH, MENU_SCREEN_HEIGHT);
}

// Left and right move an undecided player's face between the columns, with the hold repeat.
void MoveTeam(int player, const InputState& input) {
    TeamSelect& s = Scene();
    const size_t p = static_cast<size_t>(player);
    for (int i = RepeatSteps(s.rightTimers[p], input, INPUT_RIGHT); i > 0; --i) {
        s.seChange.Play();
        g_team[player] = std::min(g_team[player] + 1, TEAM_UNDECIDED);
    }
    for (int i = RepeatSteps(s.leftTimers[p], input, INPUT_LEFT); i > 0; --i) {
        s.seChange.Play();
        g_team[player] = std::max(g_team[player] - 1, 0);
    }
}

void HandleHuman(int player) {
    TeamSelect& s = Scene();
    int& decided = s.decided[static_cast<size_t>(player)];
    // Once decided, the lead's device serves the computer players.
    if (player == s.lead && decided) return;
    const InputState input = ReadMenuSlot(g_control[player]);
    if (!decided) MoveTeam(player, input);
    if (!decided && IsPressed(input, INPUT_BUTTON1)) {
        s.seSelect.Play();
        decided = 1;
    } else if (decided && IsPressed(input, INPUT_BUTTON2)) {
        s.seBack.Play();
        decided = 0;
    }
}

// Guard: with no human player there is no device to set the computer players' teams,
// and the scene could never end; any slot sets them then.
InputState ReadAnySlot() {
    InputState merged;
    for (int slot = 0; slot < MenuSlotCount(); ++slot) {
        const InputState one = ReadMenuSlot(slot);
        for (int k = 0; k < INPUT_COUNT; ++k) {
            if (one.state[k] == BUTTON_PRESSED || merged.state[k] == BUTTON_NONE)
                merged.state[k] = one.state[k];
            merged.holdCount[k] = std::max(merged.holdCount[k], one.holdCount[k]);
        }
    }
    return merged;
}

// The chain as it stood when the frame began.
struct ChainAtStart {
    bool leadDecided;
    int cursor;
};

void HandleComputer(int player, int position, ChainAtStart chain) {
    TeamSelect& s = Scene();
    // Kept on purpose: one press takes one step of the chain. Every reader of a device in a frame
    // sees the same reading, so the lead's deciding press, or the press that decided the computer
    // player before, would otherwise decide this one too in the same frame.
    if (!chain.leadDecided || position != chain.cursor) return;
    const InputState input = s.lead != NO_LEAD ? ReadMenuSlot(g_control[s.lead]) : ReadAnySlot();
    int& decided = s.decided[static_cast<size_t>(player)];
    const bool last = position + 1 == static_cast<int>(s.computers.size());
    if (!decided) MoveTeam(player, input);
    if (!decided && IsPressed(input, INPUT_BUTTON1)) {
        s.seSelect.Play();
        decided = 1;
        if (!last) ++s.computerCursor;
    } else if (IsPressed(input, INPUT_BUTTON2)) {
        s.seBack.Play();
        if (!(decided && last)) {
            // One step back along the chain: the previous computer player, or the lead.
            if (s.computerCursor > 0) {
                --s.computerCursor;
                s.decided[static_cast<size_t>(s.computers[static_cast<size_t>(s.computerCursor)])] = 0;
            } else if (s.lead != NO_LEAD) {
                s.decided[static_cast<size_t>(s.lead)] = 0;
            }
        }
        decided = 0;
    }
}

bool EveryoneDecided() {
    const auto& decided = Scene().decided;
    return std::all_of(decided.begin(), decided.end(), [](int d) { return d != 0; });
}

void Finish() {
    TeamSelect& s = Scene();
    for (int i = 0; i < g_playerCount; ++i)
        if (g_team[i] == TEAM_UNDECIDED) g_team[i] = Rand() % TEAMS;
    ReleaseAll();
    CaptureScreen();
    s.frame.SwitchTo(SCENE_STAGE_SELECT);
}

void RunSelection() {
    TeamSelect& s = Scene();
    s.panel.Draw(0, 0, 0, 0, -1, -1);
    DrawTitle();
    DrawColumnHeads();
    DrawPlayers();
    const ChainAtStart chain{s.lead == NO_LEAD || s.decided[static_cast<size_t>(s.lead)] != 0,
                             s.computerCursor};
    for (int i = 0; i < g_playerCount; ++i) {
        if (!IsComputerPlayer(i)) {
            HandleHuman(i);
            continue;
        }
        const auto at = std::find(s.computers.begin(), s.computers.end(), i);
        HandleComputer(i, static_cast<int>(at - s.computers.begin()), chain);
    }
    // Kept on purpose: the wait is not started again when a decision is taken back meanwhile.
    if (!EveryoneDecided()) return;
    s.frame.holdTimer += g_frameTime;
    if (s.frame.holdTimer > FINAL_WAIT_SECONDS) Finish();
}

void RunFrame() {
    TeamSelect& s = Scene();
    const int steps = s.frame.StepSelect();
    switch (s.frame.phase) {
        case PHASE_WIPE:
            s.frame.WipeInto(g_snapshotSprite, s.wipePicture, PHASE_HOLD);
            break;
        case PHASE_HOLD:
            if (s.frame.Hold(s.wipePicture)) {
                ClearHoldTimers();
                s.title.Restart();
                s.frame.wipeCounter = 0;
                s.frame.phase = PHASE_PANEL_WIPE;
            }
            break;
        case PHASE_PANEL_WIPE:
            s.frame.WipeInto(s.wipePicture, s.panel, PHASE_PANEL_HOLD);
            break;
        case PHASE_PANEL_HOLD:
            if (s.frame.Hold(s.panel)) {
                ClearHoldTimers();
                s.panel.Load("data\\bmp\\back04.bmp", 1);
                ComposePanel();
                DrawColumnHeads();
                DrawPlayers();
                s.title.Restart();
                // The final second is counted from the start of the selection.
                s.frame.holdTimer = 0.0f;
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

void TeamSelectScene() {
    if (g_sceneEntered) Enter();
    RunFrame();
    PresentScreen();
}

void ReleaseTeamSelect() {
    ReleaseAll();
}
