// The fighter's records. Each is a flat run of little-endian 32-bit integers
// (floats where noted) exactly as the work file and the game file hold it, so a
// record is read and written as raw bytes. Records hold no pointers: where a
// record has slots for children, the slots stay 0 and the owner keeps the
// children beside it.
//
// Both programs build records with defaults of their own: Reset() gives the
// editor's, ResetForGame() the game's. A record read from a file is read whole.
#pragma once

#include <cstdint>
#include <type_traits>

inline constexpr int32_t NONE = -32000;
inline constexpr int32_t STAGE_LEFT_WALL = 0;
inline constexpr int32_t STAGE_RIGHT_WALL = 640;
inline constexpr int32_t CEILING_HEIGHT = 600;
inline constexpr int32_t GROUND_Y_FRONT = 460;
inline constexpr int32_t GROUND_Y_BACK = 400;

// Limits of a fighter.
inline constexpr int MAX_CHARACTERS = 5;
inline constexpr int MAX_COUNTERS = 100;
inline constexpr int MAX_ACTIONS = 1024;
inline constexpr int MAX_FRAMES = 500;
inline constexpr int MAX_COMMANDS = 500;
inline constexpr int MAX_STEPS = 100;
inline constexpr int MAX_STATUS_OBJECTS = 10;
inline constexpr int MAX_CPU_PATTERNS = 1024;
inline constexpr int MAX_CPU_ITEMS = 100;
inline constexpr int AFTERIMAGE_RING = 100;

enum GroundLine : int32_t { LINE_FRONT = 0, LINE_BACK = 1 };

// A gauge reference: HP, MP, or counter n as GAUGE_FIRST_COUNTER + n.
enum GaugeRef : int32_t { GAUGE_HP = 0, GAUGE_MP = 1, GAUGE_FIRST_COUNTER = 2 };

// The facing of an actor, a command or a command result.
enum Facing : int32_t { FACING_RIGHT = 0, FACING_LEFT = 1 };

// The movement mode of an actor (its `airborne`) and the one a command asks for.
enum MovementMode : int32_t { MOVEMENT_GROUND = 0, MOVEMENT_AIR = 1 };

struct CRangeData {
    int32_t low;
    int32_t high;

    CRangeData() { Reset(); }
    void Reset() { low = 0, high = 10000; }
    void ResetForGame() { low = NONE, high = NONE; }

    // Whether a frame index lies in the range. A NONE end bounds nothing on its
    // side; each end is tested on its own.
    // Guard: a NONE low end no longer opens the whole range, so {NONE, 2} ends
    // at frame 2 instead of allowing every frame.
    bool Contains(int32_t index) const {
        return (low == NONE || index >= low) && (high == NONE || index <= high);
    }
};

struct CJumpTarget {
    int32_t action;
    int32_t frame;
    CRangeData frameRange;  // carried in files, never used for branching

    CJumpTarget() { Reset(); }
    void Reset() { action = NONE, frame = 0, frameRange.Reset(); }
    void ResetForGame() { action = NONE, frame = 0, frameRange.ResetForGame(); }
};

struct CBasicData {
    int32_t pictureCount = 0;
    int32_t soundCount = 0;
    int32_t maxHp = 0;
    int32_t maxMp = 0;
    int32_t initialHp = 0;
    int32_t initialMp = 0;
};

struct CCounter {
    int32_t initial = 0;
    int32_t maximum = 0;
    int32_t minimum = 0;
};

struct CCommandResult {
    int32_t level;
    int32_t crouchAction;
    int32_t standAction;
    int32_t airAction;
    int32_t facing;

    CCommandResult() { Reset(); }
    void Reset() { level = crouchAction = standAction = airAction = facing = NONE; }
};

struct CCommand {
    int32_t timeLimit;
    int32_t facing;
    int32_t movementState;
    int32_t filter[5];
    CCommandResult result;

    CCommand() { Reset(); }
    void Reset();
    void ResetForGame();
};

// The order of the inputs in every input block.
enum InputId : int32_t {
    INPUT_UP,
    INPUT_DOWN,
    INPUT_LEFT,
    INPUT_RIGHT,
    INPUT_UP_LEFT,
    INPUT_DOWN_LEFT,
    INPUT_UP_RIGHT,
    INPUT_DOWN_RIGHT,
    INPUT_BUTTON1,
    INPUT_BUTTON2,
    INPUT_BUTTON3,
    INPUT_BUTTON4,
    INPUT_BUTTON5,
    INPUT_BUTTON6,
    INPUT_BUTTON7,
    INPUT_BUTTON8,
    INPUT_COUNT
};

enum ButtonState : int32_t { BUTTON_NONE = 0, BUTTON_PRESSED = 1, BUTTON_HELD = 2, BUTTON_RELEASED = 3 };

struct CInputState {
    int32_t holdCount[INPUT_COUNT] = {};
    int32_t state[INPUT_COUNT] = {};
};

struct CCommandStep {
    CInputState mask;      // holdCount[k]: charge of k tested; state[k]: state of k tested
    CInputState required;  // minimum hold count and required ButtonState of each input
};

enum StatusObjectKind : int32_t {
    STATUS_BACKGROUND,
    STATUS_HBAR,
    STATUS_VBAR,
    STATUS_HCOUNTER,
    STATUS_VCOUNTER,
    STATUS_NUMBER,
    STATUS_KIND_COUNT
};

struct CStatusObject {
    int32_t kind;
    int32_t picture;
    int32_t digitPicture[10];
    int32_t count;
    int32_t x;
    int32_t y;
    int32_t source;

    CStatusObject() { Reset(); }
    void Reset();
    void ResetForGame();
};

struct CCpuPatternItem {
    int32_t action = NONE;
    int32_t frames = 0;
};

// Guard: the child counts and slots of a pattern and a block never hold
// pointers; whoever owns the record keeps its children beside it, writes these
// integers as 0 and ignores them on reading, so no file value is ever followed.
struct CCpuPattern {
    int32_t rectKind = 0;
    int32_t box[4] = {};
    int32_t itemCount = 0;  // the game's own bookkeeping; 0 in files
    int32_t rate = 0;
    int32_t items[MAX_CPU_ITEMS] = {};  // child slots of the file layout; always 0 here

    void Clear() { *this = CCpuPattern(); }
    // The item count and slots say nothing about what is attached: a pattern
    // read from a file starts with none.
    void ClearBookkeeping() {
        itemCount = 0;
        for (int32_t& slot : items) slot = 0;
    }
};

struct CCpuSettings {
    int32_t patternCount = 0;  // the game's own bookkeeping; 0 in files
    int32_t targetRule = 0;
    int32_t distance = 0;
    int32_t reserved3 = 0;
    int32_t lineMoveAction;
    int32_t highGuardAction;
    int32_t lowGuardAction;
    int32_t guardRate;
    int32_t reserved[96];
    int32_t patterns[MAX_CPU_PATTERNS] = {};  // child slots of the file layout; always 0 here

    // Guard: constructed cleared (ints 4-103 NONE as well); a block made but
    // never cleared would otherwise have held 0 in its action references.
    CCpuSettings() { Clear(); }
    // Ints 1-3 zero, ints 4-103 NONE, no patterns.
    // Guard: the pattern count goes back to 0 too, so a cleared block never
    // claims patterns it no longer has.
    void Clear();
    // The children slots say nothing about what is attached: a block read from a
    // file starts with none.
    void ClearBookkeeping();
};

struct CAfterimage {
    int32_t x = NONE;
    int32_t y = NONE;
    int32_t facing = 0;
    int32_t picture = NONE;
};

// When an action may be cancelled, and into what.
enum CancelState : int32_t { CANCEL_ANY_TIME = 0, CANCEL_AFTER_HIT = 1, CANCEL_NEVER = 2 };
enum CancelRule : int32_t {
    CANCEL_INTO_ANY = 0,
    CANCEL_INTO_HIGHER = 1,  // a higher level
    CANCEL_INTO_LOWER = 2,
    CANCEL_INTO_SAME = 3,
    CANCEL_INTO_LISTED = 4,  // only the action's cancelAction entries
};

struct CAction {
    int32_t level;
    int32_t cancelAction[3];
    CRangeData cancelFrames;
    int32_t conditionGauge;
    int32_t conditionCompare;
    int32_t conditionValue;
    CJumpTarget onLanding;
    CJumpTarget onClashWin;
    CJumpTarget onClashLose;
    CJumpTarget onHit;
    CJumpTarget onGuarded;
    CJumpTarget onGuard;
    CJumpTarget onWall;
    CJumpTarget onApex;
    int32_t wallBounce;
    int32_t wallTurn;
    int32_t centreStopX;
    int32_t centrePullX;
    int32_t bounce;
    int32_t bounceAbsorb;
    int32_t cancelState;
    int32_t cancelRule;
    int32_t centreStopY;
    int32_t centrePullY;

    CAction() { Reset(); }
    void Reset();
    void ResetForGame();
};

struct CRect4 {
    int32_t left, top, right, bottom;
};

// The hit rectangles of a picture frame, in the order both the character and the
// frame record keep them.
struct CHitRects {
    int32_t attackRectOn[2];
    CRect4 attackRect[2];
    int32_t guardRectOn;
    CRect4 guardRect;
    int32_t upperHurtRectOn[2];
    CRect4 upperHurtRect[2];
    int32_t lowerHurtRectOn[2];
    CRect4 lowerHurtRect[2];
    int32_t pushRectOn;
    CRect4 pushRect;
};

// The run-time codes of the character record (the game's actor).
enum ActorKind : int32_t { ACTOR_CHARACTER = 0, ACTOR_SPAWNED = 2 };  // sprites and marks are spawned
// Where a spawned actor is placed: at the given point, relative to the actor that spawned it, or
// relative to the main actor and carried along with it.
enum CoordMode : int32_t { COORD_ABSOLUTE = 0, COORD_RELATIVE = 1, COORD_CARRIED = 2 };
enum DepthLayer : int32_t { DEPTH_NEAR = 0, DEPTH_NORMAL = 1, DEPTH_FAR = 2 };
enum Stance : int32_t { STANCE_AIRBORNE = 0, STANCE_STANDING = 1, STANCE_CROUCHING = 2 };
// Free movement (the movement action follows the input), an action played to its end, or held
// by an opponent (the holder's frames set the action, which loops until released).
enum ControlMode : int32_t { CONTROL_FREE = 0, CONTROL_ACTION = 1, CONTROL_HELD = 2 };
// What an attack does to the one it hits; ATTACK_NONE attacks nothing.
enum AttackAttribute : int32_t {
    ATTACK_NONE = 0,
    ATTACK_STRONG = 1,
    ATTACK_WEAK = 2,
    ATTACK_LAUNCH = 3,  // thrown upward
    ATTACK_FALL_FORWARD = 4,
    ATTACK_BLOW_BACK = 5,
    ATTACK_THROW = 6,
    ATTACK_FLOAT = 7,
};
// The entries of a character's hitActions, in the record's order.
enum HitAction : int32_t {
    HIT_UPPER_STRONG,
    HIT_LOWER_STRONG,
    HIT_UPPER_WEAK,
    HIT_LOWER_WEAK,
    HIT_LAUNCH,
    HIT_FALL_FORWARD,
    HIT_BLOW_BACK,
    HIT_FLOAT,
    HIT_AIR_WEAK,
    HIT_AIR_STRONG,
    HIT_CROUCH_WEAK,
    HIT_CROUCH_STRONG,
};

struct CCharacter {
    int32_t kind;
    int32_t coordMode;
    int32_t groundLine;
    int32_t groundY;
    int32_t depthLayer;
    float x;
    float y;
    int32_t screenX;
    int32_t screenY;
    int32_t velocityX;
    int32_t velocityY;
    int32_t gravityX;
    int32_t gravityY;
    int32_t offsetX;
    int32_t offsetY;
    int32_t stance;
    int32_t controlMode;
    int32_t hitConfirmed;
    int32_t facing;
    int32_t airborne;
    int32_t ignoresTimeStop;
    int32_t keepOnScreen;
    int32_t picture;
    int32_t shadowShown;
    int32_t shadowPicture;
    int32_t shadowX;
    int32_t shadowY;
    int32_t semiTransparent;
    int32_t action;
    int32_t frame;
    int32_t wait;
    int32_t stunTime;
    int32_t lastAttackerSlot;
    int32_t attackAttribute;
    int32_t clashMarkAction;
    int32_t guardMarkAction;
    int32_t hitMarkAction;
    int32_t unblockable;
    int32_t attackLevel;
    int32_t power;
    int32_t powerX;
    int32_t powerY;
    CHitRects rects;  // ints 42-81
    int32_t airAttack;
    int32_t airGuard;
    int32_t reserved84[2];
    int32_t afterimageInterval;
    int32_t afterimageTime;
    int32_t afterimageCounter;
    int32_t afterimageCount;
    int32_t afterimageSemiTransparent;
    int32_t afterimageOn;
    CAfterimage afterimage[AFTERIMAGE_RING];
    int32_t neutralAction;
    int32_t walkAction;
    int32_t upJumpAction;
    int32_t forwardJumpAction;
    int32_t backJumpAction;
    int32_t crouchMoveAction;
    int32_t fallAction;
    int32_t airNeutralAction;
    int32_t airSideMoveAction;
    int32_t airUpMoveAction;
    int32_t airDownMoveAction;
    int32_t airDiagonalUpMoveAction;
    int32_t airDiagonalDownMoveAction;
    int32_t hitActions[12];
    int32_t hitImageActions[16];
    int32_t startAction;
    int32_t winAction;
    int32_t airWinAction;
    int32_t inHitReaction;

    CCharacter() { Reset(); }
    void Reset();
    void ResetForGame();

    // Makes this record a copy of a character or template record for a new actor:
    // the definition and motion fields are copied, the attack fields reset, and the
    // screen position, shadow flag, afterimage state and hit-reaction flag stay.
    void CopyFrom(const CCharacter& source);

    int32_t* Ints() { return reinterpret_cast<int32_t*>(this); }
    const int32_t* Ints() const { return reinterpret_cast<const int32_t*>(this); }
};

enum FrameKind : int32_t {
    FRAME_MOTION,
    FRAME_COUNTER,
    FRAME_ADD_SPRITE,
    FRAME_SOUND,
    FRAME_MOVIE,
    FRAME_AFTERIMAGE,
    FRAME_GOTO,
    FRAME_MP_CHECK,
    FRAME_HP_CHECK,
    FRAME_TIME_CHECK,
    FRAME_GAUGE,
    FRAME_TIMER,
    FRAME_CONTROL_ENEMY,
    FRAME_ENEMY_ACTION,
    FRAME_ENEMY_GAUGE,
    FRAME_RELEASE,
    FRAME_SCREEN_EFFECT,
    FRAME_LINE_CHECK,
    FRAME_DEATH,
    FRAME_POINT_MOVE,
    FRAME_LINE_MOVE,
    FRAME_CHARACTER_CHANGE,
    FRAME_DISTANCE_BRANCH,
    FRAME_SHADOW,
    FRAME_MUSIC_STOP,
    FRAME_MUSIC_PLAY,
    FRAME_RANDOM,
    FRAME_BACKGROUND_CHANGE,
    FRAME_KIND_COUNT
};

enum CompareOp : int32_t { COMPARE_EQUAL = 0, COMPARE_GREATER = 1, COMPARE_LESS = 2 };

// The codes of single frame kinds' integers.
// FRAME_COUNTER: what is done to the counter; a move takes from it and gives to destCounter.
enum CounterOp : int32_t { COUNTER_SET = 0, COUNTER_ADD = 1, COUNTER_SUB = 2, COUNTER_MOVE = 3 };
// FRAME_POINT_MOVE: pointFacing takes a Facing or turns the actor about.
inline constexpr int32_t POINT_TURN_ABOUT = 2;
// FRAME_ENEMY_ACTION: enemyReaction 0 plays the fall, 1 to 12 the hit action of that number.
inline constexpr int32_t REACTION_FALL = 0;
// FRAME_DISTANCE_BRANCH and a computer-play pattern's rectKind: which rectangle of another fighter
// the range or the trigger box is tested against.
enum RangeRectKind : int32_t { RANGE_HURT = 0, RANGE_PICTURE = 1, RANGE_ATTACK = 2, RANGE_GUARD = 3 };
// FRAME_BACKGROUND_CHANGE: what the battle draws behind the fighters.
enum Backdrop : int32_t { BACKDROP_STAGE = 0, BACKDROP_BLACK = 1, BACKDROP_WHITE = 2 };

// One frame of an action: one flat record in which every kind uses its own
// integers. The members below name each integer once, by the kind that owns it;
// kinds that borrow another kind's integers reach them through the accessors.
struct CActionFrame {
    int32_t kind;
    // FRAME_MOTION, ints 1-61
    int32_t picture;
    int32_t depthLayer;
    int32_t semiTransparent;
    int32_t wait;
    int32_t offsetX;
    int32_t offsetY;
    int32_t velocityX;
    int32_t velocityY;
    int32_t gravityX;
    int32_t gravityY;
    int32_t attackAttribute;
    int32_t clashMarkAction;
    int32_t guardMarkAction;
    int32_t hitMarkAction;
    int32_t unblockable;
    int32_t attackLevel;
    int32_t airAttack;
    int32_t airGuard;
    int32_t power;
    int32_t powerX;
    int32_t powerY;
    CHitRects rects;  // ints 22-61
    // FRAME_SOUND
    int32_t sound;
    // FRAME_ADD_SPRITE, ints 63-72
    int32_t spawnCoordMode;
    CJumpTarget spawnTarget;
    int32_t spawnInFront;
    int32_t spawnX;
    int32_t spawnY;
    int32_t ignoresTimeStop;
    int32_t keepOnScreen;  // also FRAME_POINT_MOVE
    // FRAME_COUNTER, ints 73-82
    int32_t counterOp;
    int32_t counter;
    int32_t destCounter;
    int32_t operand;
    int32_t branchCompare;
    int32_t branchValue;
    CJumpTarget counterTarget;
    // FRAME_AFTERIMAGE, ints 83-86
    int32_t afterimageInterval;
    int32_t afterimageTime;
    int32_t afterimageSemiTransparent;
    int32_t afterimageCount;
    // FRAME_MOVIE
    int32_t movie;
    // FRAME_GOTO
    CJumpTarget gotoTarget;
    // FRAME_LINE_CHECK, ints 92-99
    CJumpTarget frontLineTarget;
    CJumpTarget backLineTarget;
    // FRAME_MP_CHECK, FRAME_HP_CHECK, FRAME_TIME_CHECK, ints 100-117
    int32_t mpCompare;
    int32_t mpValue;
    CJumpTarget mpTarget;
    int32_t hpCompare;
    int32_t hpValue;
    CJumpTarget hpTarget;
    int32_t timeCompare;
    int32_t timeValue;
    CJumpTarget timeTarget;
    // FRAME_GAUGE (118, 119 also FRAME_ENEMY_GAUGE)
    int32_t mpDelta;
    int32_t hpDelta;
    int32_t mpMax;
    int32_t hpMax;
    // FRAME_TIMER
    int32_t timerOn;
    // FRAME_CONTROL_ENEMY and FRAME_ENEMY_ACTION, ints 123-132
    int32_t enemyX;
    int32_t enemyY;
    int32_t enemyImage;
    int32_t enemyInFront;
    int32_t enemyFacing;
    int32_t enemyVelocityX;
    int32_t enemyVelocityY;
    int32_t enemyGravityX;
    int32_t enemyGravityY;
    int32_t enemyReaction;
    // FRAME_SCREEN_EFFECT, ints 133-141
    int32_t stopDelay;
    int32_t stopTime;
    int32_t flashTime;
    int32_t flashInterval;
    int32_t flashColor;
    int32_t shakeSideways;
    int32_t shakeFixed;
    int32_t shakeSize;
    int32_t shakeTime;
    // FRAME_POINT_MOVE, ints 142-146
    int32_t pointRelative;
    int32_t pointX;
    int32_t pointY;
    int32_t pointFacing;  // also FRAME_DISTANCE_BRANCH's stance
    int32_t pointAirborne;
    // FRAME_CHARACTER_CHANGE
    int32_t character;
    int32_t characterAirborne;
    // FRAME_DISTANCE_BRANCH, ints 149-157
    int32_t rangeRectKind;
    CRect4 rangeRect;
    CJumpTarget rangeTarget;
    // FRAME_SHADOW
    int32_t shadowShown;
    int32_t shadowPicture;

    CActionFrame() { Reset(); }
    void Reset();
    void ResetForGame();

    // Borrowed integers.
    int32_t& backdrop() { return picture; }                         // FRAME_BACKGROUND_CHANGE
    int32_t& rangeStance() { return pointFacing; }                  // FRAME_DISTANCE_BRANCH
    int32_t& rangeHurtCheck() { return rects.upperHurtRectOn[0]; }  // FRAME_DISTANCE_BRANCH
    int32_t backdrop() const { return picture; }
    int32_t rangeStance() const { return pointFacing; }
    int32_t rangeHurtCheck() const { return rects.upperHurtRectOn[0]; }
    // FRAME_RANDOM keeps its ten choices at these integers.
    static constexpr int RANDOM_ACTION_INTS[10] = {1, 2, 4, 11, 12, 13, 14, 16, 19, 62};
    int32_t& randomAction(int i) { return Ints()[RANDOM_ACTION_INTS[i]]; }
    int32_t randomAction(int i) const { return Ints()[RANDOM_ACTION_INTS[i]]; }

    int32_t* Ints() { return reinterpret_cast<int32_t*>(this); }
    const int32_t* Ints() const { return reinterpret_cast<const int32_t*>(this); }
};

// The names the editor shows for the kinds; an unknown kind has an empty name.
const char* FrameKindName(int32_t kind);
const char* StatusObjectKindName(int32_t kind);

#define KYV_RECORD_SIZE(type, bytes)                                    \
    static_assert(sizeof(type) == (bytes), #type " has the file size"); \
    static_assert(std::is_standard_layout_v<type>, #type " is flat");   \
    static_assert(std::is_trivially_copyable_v<type>, #type " is copied as bytes")

KYV_RECORD_SIZE(CRangeData, 8);
KYV_RECORD_SIZE(CJumpTarget, 16);
KYV_RECORD_SIZE(CBasicData, 24);
KYV_RECORD_SIZE(CCounter, 12);
KYV_RECORD_SIZE(CCommandResult, 20);
KYV_RECORD_SIZE(CCommand, 52);
KYV_RECORD_SIZE(CInputState, 128);
KYV_RECORD_SIZE(CCommandStep, 256);
KYV_RECORD_SIZE(CStatusObject, 64);
KYV_RECORD_SIZE(CCpuPatternItem, 8);
KYV_RECORD_SIZE(CCpuPattern, 428);
KYV_RECORD_SIZE(CCpuSettings, 4512);
KYV_RECORD_SIZE(CAfterimage, 16);
KYV_RECORD_SIZE(CAction, 204);
KYV_RECORD_SIZE(CHitRects, 160);
KYV_RECORD_SIZE(CCharacter, 2148);
KYV_RECORD_SIZE(CActionFrame, 640);
#undef KYV_RECORD_SIZE
