#include "engine/Frame.h"

#include <cassert>
#include <cstddef>

namespace {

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
#define KYV_LAST(member) \
    static_cast<int>((offsetof(CActionFrame, member) + sizeof(CActionFrame::member)) / 4 - 1)

constexpr auto kMotion = Run<KYV_AT(picture), KYV_LAST(rects)>();
constexpr auto kCounter = Run<KYV_AT(counterOp), KYV_LAST(counterTarget)>();
constexpr auto kAddSprite = Run<KYV_AT(spawnCoordMode), KYV_AT(keepOnScreen)>();
constexpr std::array<std::uint8_t, 1> kSound = {KYV_AT(sound)};
constexpr std::array<std::uint8_t, 1> kMovie = {KYV_AT(movie)};
constexpr auto kAfterimage = Run<KYV_AT(afterimageInterval), KYV_AT(afterimageCount)>();
constexpr auto kGoto = Run<KYV_AT(gotoTarget), KYV_LAST(gotoTarget)>();
constexpr auto kMpCheck = Run<KYV_AT(mpCompare), KYV_LAST(mpTarget)>();
constexpr auto kHpCheck = Run<KYV_AT(hpCompare), KYV_LAST(hpTarget)>();
constexpr auto kTimeCheck = Run<KYV_AT(timeCompare), KYV_LAST(timeTarget)>();
constexpr auto kGauge = Run<KYV_AT(mpDelta), KYV_AT(hpMax)>();
constexpr std::array<std::uint8_t, 1> kTimer = {KYV_AT(timerOn)};
constexpr auto kControlEnemy = Run<KYV_AT(enemyX), KYV_AT(enemyGravityY)>();
constexpr std::array<std::uint8_t, 8> kEnemyAction = {
    KYV_AT(enemyX),         KYV_AT(enemyY),        KYV_AT(enemyFacing),   KYV_AT(enemyVelocityX),
    KYV_AT(enemyVelocityY), KYV_AT(enemyGravityX), KYV_AT(enemyGravityY), KYV_AT(enemyReaction)};
constexpr std::array<std::uint8_t, 2> kEnemyGauge = {KYV_AT(mpDelta), KYV_AT(hpDelta)};
constexpr auto kScreenEffect = Run<KYV_AT(stopDelay), KYV_AT(shakeTime)>();
constexpr auto kLineCheck = Run<KYV_AT(frontLineTarget), KYV_LAST(backLineTarget)>();
constexpr std::array<std::uint8_t, 6> kPointMove = {KYV_AT(pointRelative), KYV_AT(pointX),
                                                    KYV_AT(pointY),        KYV_AT(pointFacing),
                                                    KYV_AT(pointAirborne), KYV_AT(keepOnScreen)};
constexpr std::array<std::uint8_t, 2> kCharacterChange = {KYV_AT(character), KYV_AT(characterAirborne)};
// The distance branch borrows the point move's facing for its stance and the first upper hurt
// rectangle's flag for its hurt check.
constexpr auto kDistanceBranch =
    Join(Run<KYV_AT(rangeRectKind), KYV_LAST(rangeTarget)>(),
         std::array<std::uint8_t, 2>{KYV_AT(pointFacing), KYV_AT(rects.upperHurtRectOn[0])});
constexpr std::array<std::uint8_t, 2> kShadow = {KYV_AT(shadowShown), KYV_AT(shadowPicture)};
constexpr auto kRandom = [] {
    std::array<std::uint8_t, 10> positions{};
    for (int i = 0; i < 10; ++i) positions[i] = static_cast<std::uint8_t>(CActionFrame::kRandomActionInts[i]);
    return positions;
}();
constexpr std::array<std::uint8_t, 1> kBackground = {KYV_AT(picture)};

#undef KYV_AT
#undef KYV_LAST

}  // namespace

std::span<const std::uint8_t> frame_positions::ForKind(int frameKind) {
    switch (frameKind) {
        case FRAME_MOTION:
            return kMotion;
        case FRAME_COUNTER:
            return kCounter;
        case FRAME_ADD_SPRITE:
            return kAddSprite;
        case FRAME_SOUND:
            return kSound;
        case FRAME_MOVIE:
            return kMovie;
        case FRAME_AFTERIMAGE:
            return kAfterimage;
        case FRAME_GOTO:
            return kGoto;
        case FRAME_MP_CHECK:
            return kMpCheck;
        case FRAME_HP_CHECK:
            return kHpCheck;
        case FRAME_TIME_CHECK:
            return kTimeCheck;
        case FRAME_GAUGE:
            return kGauge;
        case FRAME_TIMER:
            return kTimer;
        case FRAME_CONTROL_ENEMY:
            return kControlEnemy;
        case FRAME_ENEMY_ACTION:
            return kEnemyAction;
        case FRAME_ENEMY_GAUGE:
            return kEnemyGauge;
        case FRAME_SCREEN_EFFECT:
            return kScreenEffect;
        case FRAME_LINE_CHECK:
            return kLineCheck;
        case FRAME_POINT_MOVE:
            return kPointMove;
        case FRAME_CHARACTER_CHANGE:
            return kCharacterChange;
        case FRAME_DISTANCE_BRANCH:
            return kDistanceBranch;
        case FRAME_SHADOW:
            return kShadow;
        case FRAME_RANDOM:
            return kRandom;
        case FRAME_BACKGROUND_CHANGE:
            return kBackground;
        default:
            return {};  // release, death, line move, music stop and play keep nothing
    }
}

TableFrame::TableFrame(int frameKind, std::span<const std::uint8_t> positions) : positions_(positions) {
    kind = frameKind;
    assert(positions.size() <= values_.size());
}

void TableFrame::Store(CActionFrame& record) const {
    record.kind = kind;
    std::int32_t* ints = record.Ints();
    for (std::size_t i = 0; i < positions_.size(); ++i) ints[positions_[i]] = values_[i];
}

void TableFrame::Load(const CActionFrame& record) {
    const std::int32_t* ints = record.Ints();
    for (std::size_t i = 0; i < positions_.size(); ++i) values_[i] = ints[positions_[i]];
}

const CActionFrame& GameDefaultFrame() {
    static const CActionFrame defaults = [] {
        CActionFrame r;
        r.ResetForGame();
        return r;
    }();
    return defaults;
}

std::unique_ptr<Frame> MakeFrame(const CActionFrame& record) {
    std::unique_ptr<Frame> frame;
    switch (record.kind) {
        case FRAME_MOTION:
            frame = std::make_unique<MotionFrame>();
            break;
        case FRAME_COUNTER:
            frame = std::make_unique<CounterFrame>();
            break;
        case FRAME_ADD_SPRITE:
            frame = std::make_unique<AddSpriteFrame>();
            break;
        case FRAME_SOUND:
            frame = std::make_unique<SoundFrame>();
            break;
        case FRAME_MOVIE:
            frame = std::make_unique<MovieFrame>();
            break;
        case FRAME_AFTERIMAGE:
            frame = std::make_unique<AfterimageFrame>();
            break;
        case FRAME_GOTO:
            frame = std::make_unique<GotoFrame>();
            break;
        case FRAME_MP_CHECK:
            frame = std::make_unique<MpCheckFrame>();
            break;
        case FRAME_HP_CHECK:
            frame = std::make_unique<HpCheckFrame>();
            break;
        case FRAME_TIME_CHECK:
            frame = std::make_unique<TimeCheckFrame>();
            break;
        case FRAME_GAUGE:
            frame = std::make_unique<GaugeFrame>();
            break;
        case FRAME_TIMER:
            frame = std::make_unique<TimerFrame>();
            break;
        case FRAME_CONTROL_ENEMY:
            frame = std::make_unique<ControlEnemyFrame>();
            break;
        case FRAME_ENEMY_ACTION:
            frame = std::make_unique<EnemyActionFrame>();
            break;
        case FRAME_ENEMY_GAUGE:
            frame = std::make_unique<EnemyGaugeFrame>();
            break;
        case FRAME_RELEASE:
            frame = std::make_unique<ReleaseFrame>();
            break;
        case FRAME_SCREEN_EFFECT:
            frame = std::make_unique<ScreenEffectFrame>();
            break;
        case FRAME_LINE_CHECK:
            frame = std::make_unique<LineCheckFrame>();
            break;
        case FRAME_DEATH:
            frame = std::make_unique<DeathFrame>();
            break;
        case FRAME_POINT_MOVE:
            frame = std::make_unique<PointMoveFrame>();
            break;
        case FRAME_LINE_MOVE:
            frame = std::make_unique<LineMoveFrame>();
            break;
        case FRAME_CHARACTER_CHANGE:
            frame = std::make_unique<CharacterChangeFrame>();
            break;
        case FRAME_DISTANCE_BRANCH:
            frame = std::make_unique<DistanceBranchFrame>();
            break;
        case FRAME_SHADOW:
            frame = std::make_unique<ShadowFrame>();
            break;
        case FRAME_MUSIC_STOP:
            frame = std::make_unique<MusicStopFrame>();
            break;
        case FRAME_MUSIC_PLAY:
            frame = std::make_unique<MusicPlayFrame>();
            break;
        case FRAME_RANDOM:
            frame = std::make_unique<RandomFrame>();
            break;
        case FRAME_BACKGROUND_CHANGE:
            frame = std::make_unique<BackgroundChangeFrame>();
            break;
        default:
            return nullptr;
    }
    frame->Load(record);
    return frame;
}
