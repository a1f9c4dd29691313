#include "engine/Frame.h"

#include <cassert>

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

constexpr auto kMotion = Run<1, 61>();
constexpr auto kCounter = Run<73, 82>();
constexpr auto kAddSprite = Run<63, 72>();
constexpr std::array<std::uint8_t, 1> kSound = {62};
constexpr std::array<std::uint8_t, 1> kMovie = {87};
constexpr auto kAfterimage = Run<83, 86>();
constexpr auto kGoto = Run<88, 91>();
constexpr auto kMpCheck = Run<100, 105>();
constexpr auto kHpCheck = Run<106, 111>();
constexpr auto kTimeCheck = Run<112, 117>();
constexpr auto kGauge = Run<118, 121>();
constexpr std::array<std::uint8_t, 1> kTimer = {122};
constexpr auto kControlEnemy = Run<123, 131>();
constexpr std::array<std::uint8_t, 8> kEnemyAction = {123, 124, 127, 128, 129, 130, 131, 132};
constexpr std::array<std::uint8_t, 2> kEnemyGauge = {118, 119};
constexpr auto kScreenEffect = Run<133, 141>();
constexpr auto kLineCheck = Run<92, 99>();
constexpr std::array<std::uint8_t, 6> kPointMove = {142, 143, 144, 145, 146, 72};
constexpr std::array<std::uint8_t, 2> kCharacterChange = {147, 148};
constexpr auto kDistanceBranch = Join(Run<149, 157>(), std::array<std::uint8_t, 2>{145, 37});
constexpr std::array<std::uint8_t, 2> kShadow = {158, 159};
constexpr std::array<std::uint8_t, 10> kRandom = {1, 2, 4, 11, 12, 13, 14, 16, 19, 62};
constexpr std::array<std::uint8_t, 1> kBackground = {1};

}  // namespace

std::span<const std::uint8_t> frame_positions::ForKind(int frameKind) {
    switch (frameKind) {
        case kFrameMotion:
            return kMotion;
        case kFrameCounter:
            return kCounter;
        case kFrameAddSprite:
            return kAddSprite;
        case kFrameSound:
            return kSound;
        case kFrameMovie:
            return kMovie;
        case kFrameAfterimage:
            return kAfterimage;
        case kFrameGoto:
            return kGoto;
        case kFrameMpCheck:
            return kMpCheck;
        case kFrameHpCheck:
            return kHpCheck;
        case kFrameTimeCheck:
            return kTimeCheck;
        case kFrameGauge:
            return kGauge;
        case kFrameTimer:
            return kTimer;
        case kFrameControlEnemy:
            return kControlEnemy;
        case kFrameEnemyAction:
            return kEnemyAction;
        case kFrameEnemyGauge:
            return kEnemyGauge;
        case kFrameScreenEffect:
            return kScreenEffect;
        case kFrameLineCheck:
            return kLineCheck;
        case kFramePointMove:
            return kPointMove;
        case kFrameCharacterChange:
            return kCharacterChange;
        case kFrameDistanceBranch:
            return kDistanceBranch;
        case kFrameShadow:
            return kShadow;
        case kFrameRandom:
            return kRandom;
        case kFrameBackgroundChange:
            return kBackground;
        default:
            return {};  // release, death, line move, music stop and play keep nothing
    }
}

TableFrame::TableFrame(int frameKind, std::span<const std::uint8_t> positions) : positions_(positions) {
    kind = frameKind;
    assert(positions.size() <= values_.size());
}

void TableFrame::Store(FrameInts& record) const {
    record[fi::kind] = kind;
    for (std::size_t i = 0; i < positions_.size(); ++i) record[positions_[i]] = values_[i];
}

void TableFrame::Load(const FrameInts& record) {
    for (std::size_t i = 0; i < positions_.size(); ++i) values_[i] = record[positions_[i]];
}

std::unique_ptr<Frame> MakeFrame(const FrameInts& record) {
    std::unique_ptr<Frame> frame;
    switch (record[fi::kind]) {
        case kFrameMotion:
            frame = std::make_unique<MotionFrame>();
            break;
        case kFrameCounter:
            frame = std::make_unique<CounterFrame>();
            break;
        case kFrameAddSprite:
            frame = std::make_unique<AddSpriteFrame>();
            break;
        case kFrameSound:
            frame = std::make_unique<SoundFrame>();
            break;
        case kFrameMovie:
            frame = std::make_unique<MovieFrame>();
            break;
        case kFrameAfterimage:
            frame = std::make_unique<AfterimageFrame>();
            break;
        case kFrameGoto:
            frame = std::make_unique<GotoFrame>();
            break;
        case kFrameMpCheck:
            frame = std::make_unique<MpCheckFrame>();
            break;
        case kFrameHpCheck:
            frame = std::make_unique<HpCheckFrame>();
            break;
        case kFrameTimeCheck:
            frame = std::make_unique<TimeCheckFrame>();
            break;
        case kFrameGauge:
            frame = std::make_unique<GaugeFrame>();
            break;
        case kFrameTimer:
            frame = std::make_unique<TimerFrame>();
            break;
        case kFrameControlEnemy:
            frame = std::make_unique<ControlEnemyFrame>();
            break;
        case kFrameEnemyAction:
            frame = std::make_unique<EnemyActionFrame>();
            break;
        case kFrameEnemyGauge:
            frame = std::make_unique<EnemyGaugeFrame>();
            break;
        case kFrameRelease:
            frame = std::make_unique<ReleaseFrame>();
            break;
        case kFrameScreenEffect:
            frame = std::make_unique<ScreenEffectFrame>();
            break;
        case kFrameLineCheck:
            frame = std::make_unique<LineCheckFrame>();
            break;
        case kFrameDeath:
            frame = std::make_unique<DeathFrame>();
            break;
        case kFramePointMove:
            frame = std::make_unique<PointMoveFrame>();
            break;
        case kFrameLineMove:
            frame = std::make_unique<LineMoveFrame>();
            break;
        case kFrameCharacterChange:
            frame = std::make_unique<CharacterChangeFrame>();
            break;
        case kFrameDistanceBranch:
            frame = std::make_unique<DistanceBranchFrame>();
            break;
        case kFrameShadow:
            frame = std::make_unique<ShadowFrame>();
            break;
        case kFrameMusicStop:
            frame = std::make_unique<MusicStopFrame>();
            break;
        case kFrameMusicPlay:
            frame = std::make_unique<MusicPlayFrame>();
            break;
        case kFrameRandom:
            frame = std::make_unique<RandomFrame>();
            break;
        case kFrameBackgroundChange:
            frame = std::make_unique<BackgroundChangeFrame>();
            break;
        default:
            return nullptr;
    }
    frame->Load(record);
    return frame;
}
