/*
 * Lets the player pick a stage picture, or a random one, and loads it into g_stageSprite for the
 * battle. Entry lists the stages and composes the whole panel once; RunFrame then wipes in the
 * background, wipes the panel over it and ends in the selection, where each frame draws first and
 * handles the input slots after. One sprite serves first as the composed panel and later as the
 * preview of the chosen stage, so it has to be loaded again between the two uses. Choosing a stage
 * empties the list, after which no slot may be handled in that frame.
 */
#include "frontend/StageSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "frontend/FallingTitle.h"
#include "frontend/MenuFrame.h"
#include "frontend/Scenes.h"
#include "frontend/StageList.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"

// 0 to Count() - 1 is a stage and Count() itself is "RANDOM". The value outlives the scene, so
// Enter checks it against the new list.
int g_stageCursor = 0;

namespace {

constexpr int TITLE_TOP = 60;
constexpr int PREVIEW_WIDTH = 320;
constexpr int PREVIEW_HEIGHT = 240;
constexpr int LABEL_RIGHT = 495;
constexpr int LABEL_Y = 368;
constexpr int LABEL_PITCH = 15;
constexpr ColorRef WHITE = Rgb(255, 255, 255);

struct StageSelect {
    MenuFrame frame;
    Sprite wipePicture;
    // The chosen stage at 320 x 240; during the wipes the composed panel.
    Sprite preview;
    Sound seChange;
    Sound seSelect;
    std::vector<std::string> list;
    FallingTitle title;
};

// The state is built at the first call instead of during the program's static start-up.
StageSelect& Scene() {
    static StageSelect scene;
    return scene;
}

int Count() {
    return static_cast<int>(Scene().list.size());
}

bool OnStage() {
    return g_stageCursor >= 0 && g_stageCursor < Count();
}

// Needs the cursor on a stage, as the index into the list is not checked here.
void LoadPreview() {
    StageSelect& s = Scene();
    s.preview.Load(s.list[static_cast<size_t>(g_stageCursor)], 1);
    s.preview.Resize(PREVIEW_WIDTH, PREVIEW_HEIGHT);
}

void DrawFramedPreview() {
    Sprite& preview = Scene().preview;
    const int left = 320 - preview.Width() / 2;
    const int top = 240 - preview.Height() / 2;
    DrawRect(left, top, left + preview.Width(), top + preview.Height(), WHITE, WHITE, 5);
    preview.Draw(left, top, 0, 0, -1, -1);
}

// Four bars, each two pixels thick, enclose the area from (160, 120) to (480, 360), the place a
// 320 x 240 preview takes.
void DrawRandomFrame() {
    DrawRect(158, 118, 482, 120, WHITE, WHITE, 0);
    DrawRect(158, 360, 482, 362, WHITE, WHITE, 0);
    DrawRect(158, 120, 160, 360, WHITE, WHITE, 0);
    DrawRect(480, 120, 482, 360, WHITE, WHITE, 0);
    g_fontAz3.Draw(CenteredX(g_fontAz3, "?"), 255 - g_fontAz3.Height() / 2, "?");
}

// "STAGE 001" or "RANDOM", one letter every 15 pixels up to x = 495.
void DrawLabel() {
    char label[32];
    if (OnStage())
        std::snprintf(label, sizeof label, "STAGE %03d", g_stageCursor + 1);
    else
        std::snprintf(label, sizeof label, "RANDOM");
    const int length = static_cast<int>(std::char_traits<char>::length(label));
    // The label ends at the same x whatever its length: "STAGE 001" has 9 letters and starts at
    // 360, "RANDOM" has 6 and starts at 405.
    g_fontAz1.DrawSpaced(LABEL_RIGHT - LABEL_PITCH * length, LABEL_Y, LABEL_PITCH, label);
}

// "STAGE SELECT", centred as a whole.
void DrawTitle() {
    Scene().title.Draw(CenteredX(g_fontAz2, "STAGE SELECT"), TITLE_TOP, "STAGE SELECT");
}

// Clearing the list makes Count() 0 and OnStage() false. The music is not included, so callers
// that leave the scene release it themselves.
void ReleaseAll() {
    StageSelect& s = Scene();
    s.wipePicture.Release();
    s.preview.Release();
    s.seChange.Release();
    s.seSelect.Release();
    s.list.clear();
}

// Entry; false when there is no stage (the scene has then switched to the title).
bool Enter() {
    StageSelect& s = Scene();
    s.wipePicture.Load("data\\bmp\\back01.bmp", 1);
    s.seChange.Load("data\\wav\\se_change.wav", 1);
    s.seSelect.Load("data\\wav\\se_select.wav", 1);
    s.frame.Enter(PHASE_WIPE);

    s.list = ListStages();
    if (s.list.empty()) {
        ShowMessage("ステージＢＭＰがありません");
        // Guard: the scene's picture, sounds and music were kept after this exit, so every
        // visit without stages took table slots for good.
        ReleaseAll();
        g_music.Release();
        s.frame.SwitchTo(SCENE_TITLE);
        return false;
    }
    // "RANDOM" equals Count(), so it too goes back to the first stage on a new visit.
    if (g_stageCursor >= Count() || g_stageCursor < 0) g_stageCursor = 0;
    LoadPreview();

    s.wipePicture.Draw(0, 0, 0, 0, -1, -1);
    DrawFramedPreview();
    DrawLabel();
    // Grabs the composed panel from the back buffer into the sprite that was just drawn from. The
    // panel does not show early, because the first wipe draws over the back buffer before it is
    // presented.
    s.preview.Grab(0, 0, MENU_SCREEN_WIDTH, MENU_SCREEN_HEIGHT);
    return true;
}

void MoveCursor(int by) {
    StageSelect& s = Scene();
    s.seChange.Play();
    // The stages and "RANDOM" (the count) form one ring.
    g_stageCursor = (g_stageCursor + by + Count() + 1) % (Count() + 1);
    if (OnStage()) LoadPreview();
}

void Choose() {
    StageSelect& s = Scene();
    s.seSelect.Play();
    const int stage = OnStage() ? g_stageCursor : Rand() % Count();
    // The stage must be loaded before ReleaseAll, which clears the list that holds its path.
    g_stageSprite.Load(s.list[static_cast<size_t>(stage)], 1);
    ReleaseAll();
    g_music.Release();
    CaptureScreen();
    s.frame.SwitchTo(SCENE_BATTLE);
}

void HandleSlot(int, const InputState& input) {
    if (IsPressed(input, INPUT_UP) || IsPressed(input, INPUT_LEFT)) MoveCursor(-1);
    if (IsPressed(input, INPUT_DOWN) || IsPressed(input, INPUT_RIGHT)) MoveCursor(1);
    // Comes last, so a move in the same reading counts for the choice, and no move runs on the
    // emptied list.
    if (IsPressed(input, INPUT_BUTTON1)) Choose();
}

void RunSelection() {
    StageSelect& s = Scene();
    s.wipePicture.Draw(0, 0, 0, 0, -1, -1);
    if (OnStage())
        DrawFramedPreview();
    else
        DrawRandomFrame();
    DrawTitle();
    DrawLabel();
    // Once the stage is chosen the scene has let go of its list: no further slot is handled.
    HandleEverySlot(s.frame.left, HandleSlot);
}

void RunFrame() {
    StageSelect& s = Scene();
    const int steps = s.frame.StepSelect();
    switch (s.frame.phase) {
        case PHASE_WIPE:
            s.frame.WipeInto(g_snapshotSprite, s.wipePicture, PHASE_HOLD);
            break;
        case PHASE_HOLD:
            if (s.frame.Hold(s.wipePicture)) {
                s.title.Restart();
                // The first wipe leaves its count here; without the reset the panel wipe would
                // start part of the way through or end at once.
                s.frame.wipeCounter = 0;
                s.frame.phase = PHASE_PANEL_WIPE;
            }
            break;
        case PHASE_PANEL_WIPE:
            s.frame.WipeInto(s.wipePicture, s.preview, PHASE_PANEL_HOLD);
            break;
        case PHASE_PANEL_HOLD:
            if (s.frame.Hold(s.preview)) {
                // Replaces the composed panel, which is as large as the screen, by the 320 x 240
                // picture that DrawFramedPreview expects.
                LoadPreview();
                s.title.Restart();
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

void StageSelectScene() {
    // Without stages the frame ends at once: the title follows.
    if (g_sceneEntered && !Enter()) {
        PresentScreen();
        return;
    }
    RunFrame();
    PresentScreen();
}

void ReleaseStageSelect() {
    ReleaseAll();
}
