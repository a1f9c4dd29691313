/*
 * Paints each frame of a battle in a 640 by 480 space, from the globals that the battle scene
 * keeps. The scene's state picks the function to call, while its fixed steps move g_battleCounter,
 * which drives the wipe and the sliding text. The fight itself is drawn in full first and then,
 * with stretching on, a part of that finished picture is enlarged over the screen. Opening texts
 * are drawn after that, so the zoom does not touch them.
 */
#include "frontend/BattleDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Fighter.h"
#include "engine/Random.h"
#include "frontend/BattleScene.h"
#include "frontend/Settings.h"
#include "frontend/WindowProc.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"

namespace {

void DrawCentredText(BitmapFont& font, int y, const std::string& text) {
    font.Draw(320 - font.TextWidth(text) / 2, y, text);
}

// An empty slot gets a rectangle of four NONE values, which StretchView skips, so missing fighters
// do not widen the view.
ViewRect CurrentView() {
    CRect4 rects[MAX_FIGHTERS];
    const int players = PlayerSlots();
    for (int i = 0; i < players; ++i) {
        const Fighter* f = g_fighters[static_cast<size_t>(i)];
        rects[i] = f ? f->GetActorRect() : CRect4{NONE, NONE, NONE, NONE};
    }
    return StretchView(rects, players);
}

}  // namespace

// Returns the 4:3 part of the screen to enlarge. For one rectangle 200,300 to 440,400, the margins
// give 140,280 to 500,500; width decides, so the view is 360 by 270, and moving it up to end at
// 480 gives 140,210 to 500,480.
ViewRect StretchView(const CRect4* rects, int count) {
    // Guard: a fighter's own point-move frame may put it anywhere in the int range, where the
    // sums below overflowed and gave a wrapped view; they are taken in 64 bits.
    using Wide = std::int64_t;
    bool any = false;
    Wide left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        const CRect4& r = rects[i];
        if (r.left == NONE && r.top == NONE && r.right == NONE && r.bottom == NONE) continue;
        // The first real rectangle must replace the zeros, or the screen's top left corner would
        // always be part of the union.
        if (!any) {
            left = r.left, top = r.top, right = r.right, bottom = r.bottom;
            any = true;
            continue;
        }
        left = std::min<Wide>(left, r.left);
        top = std::min<Wide>(top, r.top);
        right = std::max<Wide>(right, r.right);
        bottom = std::max<Wide>(bottom, r.bottom);
    }
    if (!any) return ViewRect{};
    // Room for the shadows and the ground below the feet.
    left = std::max<Wide>(left - 60, 0);
    top = std::max<Wide>(top - 20, 0);
    right = std::min<Wide>(right + 60, 640);
    bottom = std::max<Wide>(bottom + 100, 480);
    const Wide w = right - left;
    const Wide h = bottom - top;
    // A view of at least 320 by 240 limits the enlargement to double size.
    const Wide w0 = std::max<Wide>(w, 320);
    const Wide h0 = std::max<Wide>(h, 240);
    Wide width = 0, height = 0, cx = 0, cy = 0;
    // The axis filling the larger share of the screen sets the size, and the other follows at 4:3,
    // so stretching does not distort the picture.
    if (static_cast<double>(h0) / 480 > static_cast<double>(w0) / 640) {
        height = std::min<Wide>(h0, 480);
        cy = top + h0 / 2;
        width = std::min<Wide>(height * 4 / 3, 640);
        cx = left + w / 2;
    } else {
        width = std::min<Wide>(w0, 640);
        cx = left + w0 / 2;
        height = std::min<Wide>(width * 3 / 4, 480);
        cy = top + h / 2;
    }
    // The centre moves, not the size. As the view is never larger than the screen, correcting one
    // edge cannot push the opposite one out.
    if (cx - width / 2 < 0) cx = width / 2;
    if (cx + width / 2 > 640) cx = 640 - width / 2;
    if (cy - height / 2 < 0) cy = height / 2;
    if (cy + height / 2 > 480) cy = 480 - height / 2;
    // Fitted on the screen, every side is a screen coordinate.
    return ViewRect{static_cast<int>(cx - width / 2), static_cast<int>(cy - height / 2),
                    static_cast<int>(cx + width / 2), static_cast<int>(cy + height / 2)};
}

void DrawWipe() {
    g_snapshotSprite.Draw(0, 0, 0, 0, -1, -1);
    // Covers the snapshot in 48 bands of 10 rows, each filling from its top: at counter 50 five
    // rows are covered, at 100 all ten.
    for (int y = 0; y <= 470; y += 10) g_revealSprite.Draw(0, y, 0, y, 640, g_battleCounter / 10);
}

void DrawLoadingScreen(int loaded) {
    ClearScreen();
    g_fontAz2.Draw(320 - g_fontAz2.TextWidth("PLEASE WAIT...") / 2, 240 - g_fontAz2.Height() / 2,
                   "PLEASE WAIT...");
    const int players = PlayerSlots();
    for (int k = 0; k < players; ++k) {
        // Boxes are 20 wide with gaps of 5, and the last ends at 605: two players give 560 and
        // 585.
        const int left = 610 - 25 * players + 25 * k;
        DrawRect(left, 450, left + 20, 480, k < loaded ? Rgb(0, 255, 0) : Rgb(0, 0, 0), Rgb(255, 255, 255),
                 1);
    }
}

void DrawBattlePicture() {
    const BattleEffects& e = g_battleEffects;
    // A flash replaces the whole picture, status displays included.
    if (e.flashOn) {
        FillScreen(static_cast<ColorRef>(e.flashColor));
        return;
    }
    ViewRect view;
    if (g_screenStretch == 1) view = CurrentView();
    // A shifted backdrop leaves a strip uncovered, which would otherwise keep the previous
    // picture.
    if (e.shakeOffset != 0) ClearScreen();
    switch (g_backdropMode) {
        case 0:
            if (e.shakeSideways != 0)
                g_stageSprite.Draw(e.shakeOffset, 0, 0, 0, -1, -1);
            else
                g_stageSprite.Draw(0, e.shakeOffset, 0, 0, -1, -1);
            break;
        case 1:
            ClearScreen();
            break;
        case 2:
            FillScreen(Rgb(255, 255, 255));
            break;
        default:
            break;
    }
    DrawFighterPasses(g_fighters);
    if (g_screenStretch == 1) {
        g_stretchSprite.GrabScreen();
        g_stretchSprite.DrawStretched(0, 0, view.left, view.top, view.right, view.bottom, 640, 480);
    }
    // After the stretch: the status displays are never zoomed.
    DrawFighterStatus(g_fighters);
}

void DrawReady() {
    // The counter starts at 0 and falls by 15 a step, so the text slides left from the right edge.
    g_fontAz3.Draw(640 + g_battleCounter, 240 - g_fontAz3.Height() / 2, "READY?");
}

void DrawFight() {
    // Fresh offsets on every drawn frame make the text tremble around the centre.
    const int y = 202 + Rand() % 15;
    const int x = 312 + Rand() % 15 - g_fontAz3.TextWidth("FIGHT*") / 2;
    g_fontAz3.Draw(x, y, "FIGHT*");
}

void DrawWinnerScreen() {
    g_snapshotSprite.Draw(0, 0, 0, 0, -1, -1);
    g_winSprite.DrawCentered();
    // The fighters are already deleted here, so the result comes only from the stored winner
    // globals.
    if (g_winnerPlayer == NONE) {
        // Guard: a fight nobody survived has no one to name.
        DrawCentredText(g_fontAz4, 235 - g_fontAz4.Height(), "DRAW");
        return;
    }
    DrawCentredText(g_fontAz4, 235 - g_fontAz4.Height(), "WINNER");
    char line[32];
    if (g_battleMode == TEAM_BATTLE)
        std::snprintf(line, sizeof line, "TEAM %c", 'A' + g_winnerTeam);
    else
        std::snprintf(line, sizeof line, "PLAYER %d", g_winnerPlayer + 1);
    DrawCentredText(g_fontAz4, 245, line);
}

void DrawAfterBattleMenu() {
    g_snapshotSprite.Draw(0, 0, 0, 0, -1, -1);
    const int size = AfterBattleMenuSize();
    for (int i = 0; i < size; ++i) {
        const MenuEntry& entry = AfterBattleMenuEntry(i);
        g_fontAz1.Draw(230, entry.y, entry.text);
    }
    // The marker assumes entries 30 apart starting at 180: index 2 puts it at 238, beside the
    // entry at 240.
    g_fontAz1.DrawSpaced(220, 178 + 30 * g_battleMenuIndex, 30, "*");
}
