// The run-time form of one frame record: one class per frame kind, each keeping exactly the
// record integers of its kind. A frame is filled once when the file is read and never changed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/EngineConstants.h"

class Frame {
  public:
    virtual ~Frame() = default;
    // Writes the kind and this frame's fields into the record.
    virtual void Store(CActionFrame& record) const = 0;
    // Copies this kind's fields from the record (the kind itself is not read).
    virtual void Load(const CActionFrame& record) = 0;

    int kind = NO_KIND;

  protected:
    static constexpr int NO_KIND = -1;
};

// A frame kind given by the list of record integers it keeps.
class TableFrame : public Frame {
  public:
    void Store(CActionFrame& record) const override;
    void Load(const CActionFrame& record) override;

  protected:
    TableFrame(int frameKind, std::span<const std::uint8_t> positions);

  private:
    std::span<const std::uint8_t> positions_;
    std::array<std::int32_t, 61> values_{};
};

namespace frame_positions {
// The record integers a kind keeps; none for the kinds without fields.
std::span<const std::uint8_t> ForKind(int frameKind);
}  // namespace frame_positions

#define KYV_FRAME_CLASS(Name, Kind)                                  \
    class Name final : public TableFrame {                           \
      public:                                                        \
        static constexpr int KIND = Kind;                            \
        Name() : TableFrame(Kind, frame_positions::ForKind(Kind)) {} \
    };

KYV_FRAME_CLASS(MotionFrame, FRAME_MOTION)
KYV_FRAME_CLASS(CounterFrame, FRAME_COUNTER)
KYV_FRAME_CLASS(AddSpriteFrame, FRAME_ADD_SPRITE)
KYV_FRAME_CLASS(SoundFrame, FRAME_SOUND)
KYV_FRAME_CLASS(MovieFrame, FRAME_MOVIE)
KYV_FRAME_CLASS(AfterimageFrame, FRAME_AFTERIMAGE)
KYV_FRAME_CLASS(GotoFrame, FRAME_GOTO)
KYV_FRAME_CLASS(MpCheckFrame, FRAME_MP_CHECK)
KYV_FRAME_CLASS(HpCheckFrame, FRAME_HP_CHECK)
KYV_FRAME_CLASS(TimeCheckFrame, FRAME_TIME_CHECK)
KYV_FRAME_CLASS(GaugeFrame, FRAME_GAUGE)
KYV_FRAME_CLASS(TimerFrame, FRAME_TIMER)
KYV_FRAME_CLASS(ControlEnemyFrame, FRAME_CONTROL_ENEMY)
KYV_FRAME_CLASS(EnemyActionFrame, FRAME_ENEMY_ACTION)
KYV_FRAME_CLASS(EnemyGaugeFrame, FRAME_ENEMY_GAUGE)
KYV_FRAME_CLASS(ReleaseFrame, FRAME_RELEASE)
KYV_FRAME_CLASS(ScreenEffectFrame, FRAME_SCREEN_EFFECT)
KYV_FRAME_CLASS(LineCheckFrame, FRAME_LINE_CHECK)
KYV_FRAME_CLASS(DeathFrame, FRAME_DEATH)
KYV_FRAME_CLASS(PointMoveFrame, FRAME_POINT_MOVE)
KYV_FRAME_CLASS(LineMoveFrame, FRAME_LINE_MOVE)
KYV_FRAME_CLASS(CharacterChangeFrame, FRAME_CHARACTER_CHANGE)
KYV_FRAME_CLASS(DistanceBranchFrame, FRAME_DISTANCE_BRANCH)
KYV_FRAME_CLASS(ShadowFrame, FRAME_SHADOW)
KYV_FRAME_CLASS(MusicStopFrame, FRAME_MUSIC_STOP)
KYV_FRAME_CLASS(MusicPlayFrame, FRAME_MUSIC_PLAY)
KYV_FRAME_CLASS(RandomFrame, FRAME_RANDOM)
KYV_FRAME_CLASS(BackgroundChangeFrame, FRAME_BACKGROUND_CHANGE)

#undef KYV_FRAME_CLASS

// The frame object of the record's kind, loaded from it; null for a kind outside 0..27.
std::unique_ptr<Frame> MakeFrame(const CActionFrame& record);
// A record with the game's defaults, as each run of a frame starts from.
const CActionFrame& GameDefaultFrame();
