// The run-time object of a character, or of a sprite or mark a fighter spawns. It has the
// layout of the character record, so a character read from the game file becomes one by copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/EngineConstants.h"

struct Afterimage {
    int x = kNone;
    int y = kNone;
    int facing = 0;
    int picture = kNone;
};

struct Rect4 {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The hit rectangles and their flags, in the order of both the character and the frame records.
struct HitRects {
    int attackRectOn[2] = {0, 0};
    Rect4 attackRect[2];
    int guardRectOn = 0;
    Rect4 guardRect;
    int upperHurtRectOn[2] = {0, 0};
    Rect4 upperHurtRect[2];
    int lowerHurtRectOn[2] = {0, 0};
    Rect4 lowerHurtRect[2];
    int pushRectOn = 0;
    Rect4 pushRect;
};
static_assert(sizeof(HitRects) == 40 * 4);

class Actor {
  public:
    static constexpr int kIntCount = 537;

    Actor() { Reset(); }
    // The game's defaults in every field.
    void Reset();
    // Copies the definition and motion fields of a character or template record and resets the
    // attack fields; screen position, shadow flag, afterimage state and hit-reaction flag stay.
    void CopyFrom(const Actor& source) { CopyFromBytes(&source); }
    template <typename Record>
    void CopyFromRecord(const Record& record) {
        static_assert(sizeof(Record) == kIntCount * 4, "a record with the character layout");
        CopyFromBytes(&record);
    }

    int kind;
    int coordMode;
    int groundLine;
    int groundY;
    int depthLayer;
    float x;
    float y;
    int screenX;
    int screenY;
    int velocityX;
    int velocityY;
    int gravityX;
    int gravityY;
    int offsetX;
    int offsetY;
    int stance;
    int controlMode;
    int hitConfirmed;
    int facing;
    int airborne;
    int ignoresTimeStop;
    int keepOnScreen;
    int picture;
    int shadowShown;
    int shadowPicture;
    int shadowX;
    int shadowY;
    int semiTransparent;
    int action;
    int frame;
    int wait;
    int stunTime;
    int lastAttackerSlot;
    int attackAttribute;
    int clashMarkAction;
    int guardMarkAction;
    int hitMarkAction;
    int unblockable;
    int attackLevel;
    int power;
    int powerX;
    int powerY;
    HitRects rects;
    int airAttack;
    int airGuard;
    int reserved84[2];
    int afterimageInterval;
    int afterimageTime;
    int afterimageCounter;
    int afterimageCount;
    int afterimageSemiTransparent;
    int afterimageOn;
    Afterimage afterimage[100];
    int neutralAction;
    int walkAction;
    int upJumpAction;
    int forwardJumpAction;
    int backJumpAction;
    int crouchMoveAction;
    int fallAction;
    int airNeutralAction;
    int airSideMoveAction;
    int airUpMoveAction;
    int airDownMoveAction;
    int airDiagonalUpMoveAction;
    int airDiagonalDownMoveAction;
    int hitActions[12];
    int hitImageActions[16];
    int startAction;
    int winAction;
    int airWinAction;
    int inHitReaction;

  private:
    void CopyFromBytes(const void* source);
};
static_assert(sizeof(Actor) == Actor::kIntCount * 4);

// A spawned actor whose picture has left this area is removed.
inline bool IsOutsidePlayArea(const Actor& a) {
    return a.screenX > 1280 || a.screenX < -1280 || a.screenY < -960 || a.screenY > 960;
}
static_assert(offsetof(Actor, rects) == 42 * 4);
static_assert(offsetof(Actor, afterimage) == 92 * 4);
static_assert(offsetof(Actor, neutralAction) == 492 * 4);
static_assert(offsetof(Actor, inHitReaction) == 536 * 4);
