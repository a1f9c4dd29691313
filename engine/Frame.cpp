/*
 * Turns action frame records into frame objects and back by copying a fixed choice of the record's
 * integers for each kind. The position lists are built at compile time from the layout of
 * CActionFrame, and ForKind hands a frame's constructor the list of its kind. MakeFrame picks the
 * class by the record's kind, then Load packs the listed integers into the object; Store spreads
 * them back. Both must walk the same list in the same order, or values land in the wrong fields.
 */
#include "engine/Frame.h"

#include <cassert>
#include <cstddef>

namespace {

// Both ends are included: Run<3, 5>() gives {3, 4, 5}.
template <int First, int Last>
constexpr std::array<std::uint8_t, Last - First + 1> Run() {
    std::array<std::uint8_t, Last - First + 1> run{};
    for (int i = First; i <= Last; ++i) run[i - First] = static_cast<std::uint8_t>(i);
    return run;
}

template <std::size_t A, std::size_t B>
constexpr std::array<std::uint8_t, A + B> Join(const std::array<std::uint8_t, A>& a,
                                               const std::array<std::uint8_t, B>& b) {
    std::array<std::uint8_t, A + B> joined{};
    for (std::size_t i = 0; i < A; ++i) joined[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) joined[A + i] = b[i];
    return joined;
}

// The position of a record member, and of the last integer of a member that spans several.
#define KYV_AT(member) static_cast<int>(offsetof(CActionFrame, member) / 4)
// The end offset divided by 4 is one past the member, hence the minus 1: a 16-byte member at byte
// 40 starts at integer 10 and ends at 56 / 4 - 1 = 13.
#define KYV_LAST(member) \
    static_cast<int>((offsetof(CActionFrame, member) + sizeof(CActionFrame::member)) / 4 - 1)

// A run keeps every integer between its two ends, so it depends on the declaration order in
// CActionFrame: a member inserted inside a run joins that kind.
constexpr auto MOTION = Run<KYV_AT(picture), KYV_LAST(rects)>();
constexpr auto COUNTER = Run<KYV_AT(counterOp), KYV_LAST(counterTarget)>();
constexpr auto ADD_SPRITE = Run<KYV_AT(spawnCoordMode), KYV_AT(keepOnScreen)>();
// Brace initialisation accepts a constant only if it fits the byte, so a position above 255 would
// not compile here; Run casts and would wrap it.
constexpr std::array<std::uint8_t, 1> SOUND = {KYV_AT(sound)};
constexpr std::array<std::uint8_t, 1> MOVIE = {KYV_AT(movie)};
constexpr auto AFTERIMAGE = Run<KYV_AT(afterimageInterval), KYV_AT(afterimageCount)>();
constexpr auto GOTO = Run<KYV_AT(gotoTarget), KYV_LAST(gotoTarget)>();
constexpr auto MP_CHECK = Run<KYV_AT(mpCompare), KYV_LAST(mpTarget)>();
constexpr auto HP_CHECK = Run<KYV_AT(hpCompare), KYV_LAST(hpTarget)>();
constexpr auto TIME_CHECK = Run<KYV_AT(timeCompare), KYV_LAST(timeTarget)>();
constexpr auto GAUGE = Run<KYV_AT(mpDelta), KYV_AT(hpMax)>();
constexpr std::array<std::uint8_t, 1> TIMER = {KYV_AT(timerOn)};
constexpr auto CONTROL_ENEMY = Run<KYV_AT(enemyX), KYV_AT(enemyGravityY)>();
// Shares enemyX and enemyGravityY with CONTROL_ENEMY: kinds may use the same integer, since a
// record has one kind at a time.
constexpr std::array<std::uint8_t, 8> ENEMY_ACTION = {
    KYV_AT(enemyX),         KYV_AT(enemyY),        KYV_AT(enemyFacing),   KYV_AT(enemyVelocityX),
    KYV_AT(enemyVelocityY), KYV_AT(enemyGravityX), KYV_AT(enemyGravityY), KYV_AT(enemyReaction)};
constexpr std::array<std::uint8_t, 2> ENEMY_GAUGE = {KYV_AT(mpDelta), KYV_AT(hpDelta)};
constexpr auto SCREEN_EFFECT = Run<KYV_AT(stopDelay), KYV_AT(shakeTime)>();
constexpr auto LINE_CHECK = Run<KYV_AT(frontLineTarget), KYV_LAST(backLineTarget)>();
constexpr std::array<std::uint8_t, 6> POINT_MOVE = {KYV_AT(pointRelative), KYV_AT(pointX),
                                                    KYV_AT(pointY),        KYV_AT(pointFacing),
                                                    KYV_AT(pointAirborne), KYV_AT(keepOnScreen)};
constexpr std::array<std::uint8_t, 2> CHARACTER_CHANGE = {KYV_AT(character), KYV_AT(characterAirborne)};
// The distance branch borrows the point move's facing for its stance and the first upper hurt
// rectangle's flag for its hurt check.
constexpr auto DISTANCE_BRANCH =
    Join(Run<KYV_AT(rangeRectKind), KYV_LAST(rangeTarget)>(),
         std::array<std::uint8_t, 2>{KYV_AT(pointFacing), KYV_AT(rects.upperHurtRectOn[0])});
constexpr std::array<std::uint8_t, 2> SHADOW = {KYV_AT(shadowShown), KYV_AT(shadowPicture)};
// The ten positions come from the record's own table, so they need not be adjacent.
constexpr auto RANDOM = [] {
    std::array<std::uint8_t, 10> positions{};
    for (int i = 0; i < 10; ++i)
        positions[i] = static_cast<std::uint8_t>(CActionFrame::RANDOM_ACTION_INTS[i]);
    return positions;
}();
constexpr std::array<std::uint8_t, 1> BACKGROUND = {KYV_AT(picture)};

#undef KYV_AT
#undef KYV_LAST

}  // namespace

// The lists have static storage, so a frame can hold the span without copying it. An unknown kind
// gets an empty span too.
std::span<const std::uint8_t> frame_positions::ForKind(int frameKind) {
    switch (frameKind) {
        case FRAME_MOTION:
            return MOTION;
        case FRAME_COUNTER:
            return COUNTER;
        case FRAME_ADD_SPRITE:
            return ADD_SPRITE;
        case FRAME_SOUND:
            return SOUND;
        case FRAME_MOVIE:
            return MOVIE;
        case FRAME_AFTERIMAGE:
            return AFTERIMAGE;
        case FRAME_GOTO:
            return GOTO;
        case FRAME_MP_CHECK:
            return MP_CHECK;
        case FRAME_HP_CHECK:
            return HP_CHECK;
        case FRAME_TIME_CHECK:
            return TIME_CHECK;
        case FRAME_GAUGE:
            return GAUGE;
        case FRAME_TIMER:
            return TIMER;
        case FRAME_CONTROL_ENEMY:
            return CONTROL_ENEMY;
        case FRAME_ENEMY_ACTION:
            return ENEMY_ACTION;
        case FRAME_ENEMY_GAUGE:
            return ENEMY_GAUGE;
        case FRAME_SCREEN_EFFECT:
            return SCREEN_EFFECT;
        case FRAME_LINE_CHECK:
            return LINE_CHECK;
        case FRAME_POINT_MOVE:
            return POINT_MOVE;
        case FRAME_CHARACTER_CHANGE:
            return CHARACTER_CHANGE;
        case FRAME_DISTANCE_BRANCH:
            return DISTANCE_BRANCH;
        case FRAME_SHADOW:
            return SHADOW;
        case FRAME_RANDOM:
            return RANDOM;
        case FRAME_BACKGROUND_CHANGE:
            return BACKGROUND;
        default:
            return {};  // release, death, line move, music stop and play keep nothing
    }
}

TableFrame::TableFrame(int frameKind, std::span<const std::uint8_t> positions) : positions_(positions) {
    kind = frameKind;
    // Load fills values_ up to the length of the list, so the longest list must fit its 61 places.
    assert(positions.size() <= values_.size());
}

// Integers outside the list keep what the record held, so the caller sets them by the record it
// passes in.
void TableFrame::Store(CActionFrame& record) const {
    record.kind = kind;
    std::int32_t* ints = record.Ints();
    for (std::size_t i = 0; i < positions_.size(); ++i) ints[positions_[i]] = values_[i];
}

// values_[i] belongs to positions_[i]: for FRAME_ENEMY_GAUGE, mpDelta goes to values_[0] and
// hpDelta to values_[1].
void TableFrame::Load(const CActionFrame& record) {
    const std::int32_t* ints = record.Ints();
    for (std::size_t i = 0; i < positions_.size(); ++i) values_[i] = ints[positions_[i]];
}

// Built on the first call and shared afterwards; copy it to get a record that can be changed.
const CActionFrame& GameDefaultFrame() {
    static const CActionFrame defaults = [] {
        CActionFrame r;
        r.ResetForGame();
        return r;
    }();
    return defaults;
}

namespace {

// The frame classes, each at the index of its kind.
template <typename... Classes>
struct FrameClasses {
    using Maker = std::unique_ptr<Frame> (*)();
    // The unary plus turns each captureless lambda into a plain function pointer, so makers of
    // different classes fit one array.
    static constexpr std::array<Maker, sizeof...(Classes)> MAKERS = {
        +[]() -> std::unique_ptr<Frame> { return std::make_unique<Classes>(); }...};
    // Compares from left to right and stops at the first mismatch: with MpCheckFrame and
    // HpCheckFrame swapped, place 7 would hold a KIND of 8.
    static constexpr bool InKindOrder() {
        int index = 0;
        return ((Classes::KIND == index++) && ...);
    }
};

using AllFrameClasses =
    FrameClasses<MotionFrame, CounterFrame, AddSpriteFrame, SoundFrame, MovieFrame, AfterimageFrame,
                 GotoFrame, MpCheckFrame, HpCheckFrame, TimeCheckFrame, GaugeFrame, TimerFrame,
                 ControlEnemyFrame, EnemyActionFrame, EnemyGaugeFrame, ReleaseFrame, ScreenEffectFrame,
                 LineCheckFrame, DeathFrame, PointMoveFrame, LineMoveFrame, CharacterChangeFrame,
                 DistanceBranchFrame, ShadowFrame, MusicStopFrame, MusicPlayFrame, RandomFrame,
                 BackgroundChangeFrame>;
// MAKERS is indexed by kind, so a class out of place would load a record under the wrong kind. A
// new kind needs its class in this list, and its positions in ForKind if it has fields.
static_assert(AllFrameClasses::MAKERS.size() == FRAME_KIND_COUNT && AllFrameClasses::InKindOrder(),
              "one frame class per kind, in kind order");

// An empty frame object of the kind; null for an unknown kind.
std::unique_ptr<Frame> NewFrameOfKind(int kind) {
    if (kind < 0 || kind >= FRAME_KIND_COUNT) return nullptr;
    return AllFrameClasses::MAKERS[kind]();
}

}  // namespace

// The constructor sets the kind and the position list, so Load must come after it; an unknown kind
// skips Load and passes the null on.
std::unique_ptr<Frame> MakeFrame(const CActionFrame& record) {
    std::unique_ptr<Frame> frame = NewFrameOfKind(record.kind);
    if (frame) frame->Load(record);
    return frame;
}
