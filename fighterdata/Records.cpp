/*
 * Fills the fighter's records with defaults and names the frame and status object kinds. The
 * constructors in the header run Reset, or Clear for the computer-play block, so a default-made
 * record starts with the editor's values. ResetForGame first runs Reset and then overwrites what
 * the game wants different, so a default changed in Reset also reaches the game unless it is set
 * again there. NONE marks "not set" in integers where 0 already has a meaning.
 */
#include "fighterdata/Records.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Fills ints [first, last] of a record.
void FillInts(int32_t* ints, int first, int last, int32_t value) {
    // `last` is inclusive, hence the + 1: 492 to 516 fills 25 integers.
    std::fill(ints + first, ints + last + 1, value);
}

}  // namespace

void CCommand::Reset() {
    timeLimit = 1;
    // NONE, because 0 would ask for FACING_RIGHT here and for MOVEMENT_GROUND below.
    facing = NONE;
    movementState = NONE;
    std::fill(std::begin(filter), std::end(filter), NONE);
    result.Reset();
}

void CCommand::ResetForGame() {
    Reset();
    timeLimit = 0;
}

void CStatusObject::Reset() {
    kind = 0;
    picture = 0;
    std::fill(std::begin(digitPicture), std::end(digitPicture), 0);
    count = x = y = source = 0;
}

void CStatusObject::ResetForGame() {
    Reset();
    picture = 100;
    std::fill(std::begin(digitPicture), std::end(digitPicture), 100);
}

void CCpuSettings::Clear() {
    targetRule = distance = reserved3 = 0;
    lineMoveAction = highGuardAction = lowGuardAction = guardRate = NONE;
    std::fill(std::begin(reserved), std::end(reserved), NONE);
    ClearBookkeeping();
}

// Clears int 0 and ints 104 to 1127; together with the fields Clear sets, this covers the whole
// block.
void CCpuSettings::ClearBookkeeping() {
    patternCount = 0;
    std::fill(std::begin(patterns), std::end(patterns), 0);
}

void CAction::Reset() {
    level = 0;
    std::fill(std::begin(cancelAction), std::end(cancelAction), NONE);
    cancelFrames.Reset();
    // 0 would name GAUGE_HP, and 0 in the comparison would mean COMPARE_EQUAL.
    conditionGauge = NONE;
    conditionCompare = NONE;
    conditionValue = 0;
    for (CJumpTarget* t :
         {&onLanding, &onClashWin, &onClashLose, &onHit, &onGuarded, &onGuard, &onWall, &onApex})
        t->Reset();
    wallBounce = wallTurn = 0;
    centreStopX = 1;
    centrePullX = 0;
    bounce = bounceAbsorb = 0;
    // CANCEL_NEVER, paired with CANCEL_INTO_ANY below.
    cancelState = 2;
    cancelRule = 0;
    centreStopY = 1;
    centrePullY = 0;
}

void CAction::ResetForGame() {
    Reset();
    // The range goes from {0, 10000} to {NONE, NONE}, which Contains treats as unbounded on both
    // sides.
    cancelFrames.ResetForGame();
    conditionValue = NONE;
    for (CJumpTarget* t :
         {&onLanding, &onClashWin, &onClashLose, &onHit, &onGuarded, &onGuard, &onWall, &onApex})
        t->ResetForGame();
}

void CCharacter::Reset() {
    int32_t* v = Ints();
    // Must come first: it zeroes the whole record, floats included, and the lines below set the
    // exceptions.
    FillInts(v, 0, 536, 0);
    x = 0.0f;
    y = 0.0f;
    kind = NONE;
    coordMode = 2;
    depthLayer = 1;
    stance = 1;
    keepOnScreen = 1;
    picture = NONE;
    shadowShown = 1;
    lastAttackerSlot = NONE;
    clashMarkAction = guardMarkAction = hitMarkAction = NONE;
    airGuard = 1;
    afterimageOn = 1;
    // The zero fill also wiped the ring's own defaults; this puts NONE back into x, y and picture.
    for (CAfterimage& a : afterimage) a = CAfterimage();
    FillInts(v, 492, 516, NONE);  // movement and hit-reaction actions
    // Kept on purpose: the air neutral action starts at 0, not NONE, so a
    // character whose neutral actions were never set falls back to action 0 in
    // the air; stored fighters rely on it.
    airNeutralAction = 0;
    // hitImageActions stay 0
    startAction = winAction = airWinAction = NONE;
}

void CCharacter::ResetForGame() {
    Reset();
    coordMode = 1;
    stance = NONE;
    action = NONE;
    airNeutralAction = NONE;
}

// The ranges are int positions with both ends included, so {0, 6} copies 7 integers, kind to y.
// Reordering members of CCharacter shifts what is copied, and the size check does not notice it.
void CCharacter::CopyFrom(const CCharacter& source) {
    // Integer ranges copied from the source; the rest is set or kept below.
    static constexpr int COPIED[][2] = {{0, 6}, {9, 22}, {24, 32}, {40, 85}, {492, 535}};
    const int32_t* from = source.Ints();
    int32_t* to = Ints();
    for (const auto& range : COPIED)
        std::memcpy(to + range[0], from + range[0], sizeof(int32_t) * (range[1] - range[0] + 1));
    // Ints 33 to 39 fall between two ranges and are set here. powerX and powerY, ints 40 and 41,
    // are still copied with the rectangles.
    attackAttribute = 0;
    unblockable = attackLevel = power = 0;
    clashMarkAction = guardMarkAction = hitMarkAction = NONE;
}

// Sets the integers of every kind, whatever kind the frame becomes. Borrowed integers therefore
// start with their owner's default: the first three choices of FRAME_RANDOM, ints 1, 2 and 4,
// start as 0, 1 and 1 from picture, depthLayer and wait.
void CActionFrame::Reset() {
    int32_t* v = Ints();
    FillInts(v, 0, 159, 0);
    kind = NONE;
    depthLayer = 1;
    wait = 1;
    clashMarkAction = guardMarkAction = hitMarkAction = NONE;
    airGuard = 1;
    spawnCoordMode = 2;
    for (CJumpTarget* t : {&spawnTarget, &counterTarget, &gotoTarget, &frontLineTarget, &backLineTarget,
                           &mpTarget, &hpTarget, &timeTarget, &rangeTarget})
        t->Reset();
    spawnInFront = 1;
    keepOnScreen = 1;
    counterOp = 1;
    branchCompare = NONE;
    afterimageInterval = 1;
    afterimageSemiTransparent = 1;
    mpCompare = hpCompare = timeCompare = 1;
    mpMax = hpMax = NONE;
    enemyX = enemyY = NONE;
    enemyVelocityX = enemyVelocityY = enemyGravityX = enemyGravityY = NONE;
    timerOn = 1;
    enemyInFront = 1;
    flashColor = 16777215;
    shakeSideways = shakeFixed = 1;
    pointRelative = 1;
    pointFacing = pointAirborne = NONE;
    shadowShown = 1;
}

void CActionFrame::ResetForGame() {
    Reset();
    picture = NONE;
    wait = NONE;
    velocityX = velocityY = gravityX = gravityY = NONE;
    // Also the integer that rangeHurtCheck() returns, so that starts at 1 too.
    rects.upperHurtRectOn[0] = rects.upperHurtRectOn[1] = 1;
    rects.pushRectOn = 1;
    sound = NONE;
    spawnCoordMode = 1;
    for (CJumpTarget* t : {&spawnTarget, &counterTarget, &gotoTarget, &frontLineTarget, &backLineTarget,
                           &mpTarget, &hpTarget, &timeTarget, &rangeTarget})
        t->ResetForGame();
    counterOp = NONE;
    counter = destCounter = operand = branchValue = NONE;
    movie = NONE;
    enemyImage = NONE;
    shadowPicture = NONE;
}

const char* FrameKindName(int32_t kind) {
    // Indexed by FrameKind, so the order must follow the enum. A kind added without a name leaves
    // a null pointer at the end of the table.
    static constexpr const char* NAMES[FRAME_KIND_COUNT] = {
        "動き",     "カウンター操作", "スプライト追加", "サウンド",       "ムービー",   "残像",
        "ＧＯＴＯ", "ＭＰチェック",   "ＨＰチェック",   "タイムチェック", "ゲージ操作", "タイマー操作",
        "敵を操作", "敵ｱｸｼｮﾝ操作",    "敵ｹﾞｰｼﾞ操作",    "相手の開放",     "画面効果",   "ラインチェック",
        "死亡",     "ポイント移動",   "ライン移動",     "キャラチェンジ", "間合い分岐", "影設定",
        "音楽停止", "音楽再生",       "ランダム",       "背景チェンジ"};
    // A frame fresh from Reset has kind NONE, which is negative, and gets the empty name.
    return kind >= 0 && kind < FRAME_KIND_COUNT ? NAMES[kind] : "";
}

const char* StatusObjectKindName(int32_t kind) {
    static constexpr const char* NAMES[STATUS_KIND_COUNT] = {"背景",    "横バー",  "縦バー",
                                                              "横ｶｳﾝﾀｰ", "縦ｶｳﾝﾀｰ", "ﾅﾝﾊﾞｰｶｳﾝﾀｰ"};
    return kind >= 0 && kind < STATUS_KIND_COUNT ? NAMES[kind] : "";
}
