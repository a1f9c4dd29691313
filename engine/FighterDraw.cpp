// The twelve draw passes of a fighter: shadows, spawned actors and the main actor by ground line
// and depth layer, with afterimages, blinking and the screen shake.
#include <algorithm>

#include "engine/Fighter.h"

void DrawFighterPasses(const FighterTable& table) {
    using Pass = void (Fighter::*)();
    static constexpr Pass PASSES[] = {
        &Fighter::DrawShadowBackLine,      &Fighter::DrawShadowFrontLine,
        &Fighter::DrawSpawnedBackLineFar,  &Fighter::DrawMainBackLineFar,
        &Fighter::DrawMainBackLineMiddle,  &Fighter::DrawMainBackLineNear,
        &Fighter::DrawSpawnedBackLineNear, &Fighter::DrawSpawnedFrontLineFar,
        &Fighter::DrawMainFrontLineFar,    &Fighter::DrawMainFrontLineMiddle,
        &Fighter::DrawMainFrontLineNear,   &Fighter::DrawSpawnedFrontLineNear,
    };
    const int players = PlayerSlots();
    for (Pass pass : PASSES) {
        for (int i = 0; i < players; ++i) {
            // Guard: a slot without a fighter is skipped.
            if (table[i]) (table[i]->*pass)();
        }
    }
}

void Fighter::DrawShadowBackLine() {
    DrawShadow(LINE_BACK);
}
void Fighter::DrawShadowFrontLine() {
    DrawShadow(LINE_FRONT);
}
void Fighter::DrawSpawnedBackLineFar() {
    DrawSpawnedPass(LINE_BACK, DEPTH_FAR);
}
void Fighter::DrawMainBackLineFar() {
    DrawMainPass(LINE_BACK, DEPTH_FAR);
}
void Fighter::DrawMainBackLineMiddle() {
    DrawMainPass(LINE_BACK, DEPTH_NORMAL);
}
void Fighter::DrawMainBackLineNear() {
    DrawMainPass(LINE_BACK, DEPTH_NEAR);
}
void Fighter::DrawSpawnedBackLineNear() {
    DrawSpawnedPass(LINE_BACK, DEPTH_NEAR);
}
void Fighter::DrawSpawnedFrontLineFar() {
    DrawSpawnedPass(LINE_FRONT, DEPTH_FAR);
}
void Fighter::DrawMainFrontLineFar() {
    DrawMainPass(LINE_FRONT, DEPTH_FAR);
}
void Fighter::DrawMainFrontLineMiddle() {
    DrawMainPass(LINE_FRONT, DEPTH_NORMAL);
}
void Fighter::DrawMainFrontLineNear() {
    DrawMainPass(LINE_FRONT, DEPTH_NEAR);
}
void Fighter::DrawSpawnedFrontLineNear() {
    DrawSpawnedPass(LINE_FRONT, DEPTH_NEAR);
}

// Spawned actors of the normal layer have no pass and are never drawn.
void Fighter::DrawSpawnedPass(int groundLine, int depthLayer) {
    for (int i = 0; i < spawnedCount; ++i) {
        const Actor* a = SpawnedAt(i);
        if (a && a->groundLine == groundLine && a->depthLayer == depthLayer) DrawSpawnedActor(i);
    }
}

void Fighter::DrawMainPass(int groundLine, int depthLayer) {
    if (mainActor && mainActor->groundLine == groundLine && mainActor->depthLayer == depthLayer) DrawActor();
}

void Fighter::DrawActor() {
    if (mainActor) DrawActorWithToggle(*mainActor, mainBlink);
}

void Fighter::DrawSpawnedActor(int i) {
    if (Actor* a = SpawnedAt(i)) DrawActorWithToggle(*a, spawnedBlink[static_cast<size_t>(i)]);
}

// The shadow, like a semi-transparent picture, shows in every other call.
void Fighter::DrawShadow(int groundLine) {
    const Actor* m = mainActor;
    if (!m || m->groundLine != groundLine || m->shadowShown == 0 || m->shadowPicture == NONE) return;
    if (shadowBlink == 0) {
        shadowBlink = 1;
        return;
    }
    shadowBlink = 0;
    const int half = PictureWidth(m->shadowPicture) / 2;
    const float left = m->x - static_cast<float>(half);
    const float x = m->facing == FACING_RIGHT ? left + static_cast<float>(m->shadowX)
                                              : left - static_cast<float>(m->shadowX);
    const std::int64_t y = std::int64_t{m->groundY} + m->shadowY - PictureHeight(m->shadowPicture);
    DrawShaken(m->shadowPicture, TruncToInt(x), y, m->facing);
}

void Fighter::DrawActorWithToggle(Actor& a, int& blink) {
    if (a.afterimageTime > 0) DrawAfterimages(a);
    if (a.semiTransparent != 0) {
        if (blink == 0) {
            blink = 1;
            return;
        }
        blink = 0;
    }
    DrawShaken(a.picture, a.screenX, a.screenY, a.facing);
}

// Records the actor into the ring every interval's drawn frame and draws the ring oldest first.
void Fighter::DrawAfterimages(Actor& a) {
    // Guard: a count of 0 or less records and draws nothing (the ring's walk would divide by it),
    // a count beyond the ring uses the whole ring, and an index outside the ring starts it again,
    // so no entry outside the ring is ever read or written.
    const int count = std::min(a.afterimageCount, AFTERIMAGE_RING);
    if (count > 0) {
        const int interval = a.afterimageInterval > 0 ? a.afterimageInterval : 1;
        if (a.afterimageCounter < 0 || a.afterimageCounter >= count) a.afterimageCounter = 0;
        if (a.afterimageTime % interval == 0) {
            a.afterimage[a.afterimageCounter] = CAfterimage{a.screenX, a.screenY, a.facing, a.picture};
            if (++a.afterimageCounter >= count) a.afterimageCounter = 0;
        }
        if (a.afterimageOn != 0) {
            for (int k = 0; k < count; ++k) {
                const CAfterimage& e = a.afterimage[(a.afterimageCounter + k) % count];
                if (e.picture != NONE) DrawShaken(e.picture, e.x, e.y, e.facing);
            }
            if (a.afterimageSemiTransparent == 1) a.afterimageOn = 0;
        } else {
            a.afterimageOn = 1;
        }
    }
    --a.afterimageTime;
}

void Fighter::DrawShaken(int picture, std::int64_t x, std::int64_t y, int facing) {
    // Guard: a number outside the fighter's pictures names none and draws nothing.
    if (picture < 0 || picture >= MAX_MEDIA) return;
    if (effects) {
        if (effects->shakeSideways != 0)
            x += effects->shakeOffset;
        else
            y += effects->shakeOffset;
    }
    Sprite& sprite = sprites[static_cast<size_t>(picture)];
    // Guard: positions and the shake can lie anywhere in the int range; a picture wholly off the
    // screen is not drawn, so no position beyond the int range reaches the drawing.
    if (!IsOnScreen(x, y, sprite.Width(), sprite.Height())) return;
    sprite.DrawAt(static_cast<int>(x), static_cast<int>(y), facing);
}

bool Fighter::IsOnScreen(std::int64_t x, std::int64_t y, int width, int height) {
    return width > 0 && height > 0 && x < SCREEN_WIDTH && x + width > 0 && y < SCREEN_HEIGHT &&
           y + height > 0;
}

CRect4 Fighter::GetActorRect() const {
    if (!mainActor) return CRect4{NONE, NONE, NONE, NONE};
    const Actor& m = *mainActor;
    return CRect4{m.screenX, m.screenY, SaturateToInt(std::int64_t{m.screenX} + PictureWidth(m.picture)),
                  SaturateToInt(std::int64_t{m.screenY} + PictureHeight(m.picture))};
}
