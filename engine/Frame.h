// The run-time form of one frame record: one class per frame kind, each keeping exactly the
// record integers of its kind. A frame is filled once when the file is read and never changed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/FrameLayout.h"

class Frame {
  public:
    virtual ~Frame() = default;
    // Writes the kind and this frame's fields into the record.
    virtual void Store(FrameInts& record) const = 0;
    // Copies this kind's fields from the record (the kind itself is not read).
    virtual void Load(const FrameInts& record) = 0;

    int kind = kNoKind;

  protected:
    static constexpr int kNoKind = -1;
};

// A frame kind given by the list of record positions it keeps.
class TableFrame : public Frame {
  public:
    void Store(FrameInts& record) const override;
    void Load(const FrameInts& record) override;

  protected:
    TableFrame(int frameKind, std::span<const std::uint8_t> positions);

  private:
    std::span<const std::uint8_t> positions_;
    std::array<std::int32_t, 61> values_{};
};

namespace frame_positions {
std::span<const std::uint8_t> ForKind(int frameKind);
}

#define KYV_FRAME_CLASS(Name, Kind)                                  \
    class Name final : public TableFrame {                           \
      public:                                                        \
        Name() : TableFrame(Kind, frame_positions::ForKind(Kind)) {} \
    };

KYV_FRAME_CLASS(MotionFrame, kFrameMotion)
KYV_FRAME_CLASS(CounterFrame, kFrameCounter)
KYV_FRAME_CLASS(AddSpriteFrame, kFrameAddSprite)
KYV_FRAME_CLASS(SoundFrame, kFrameSound)
KYV_FRAME_CLASS(MovieFrame, kFrameMovie)
KYV_FRAME_CLASS(AfterimageFrame, kFrameAfterimage)
KYV_FRAME_CLASS(GotoFrame, kFrameGoto)
KYV_FRAME_CLASS(MpCheckFrame, kFrameMpCheck)
KYV_FRAME_CLASS(HpCheckFrame, kFrameHpCheck)
KYV_FRAME_CLASS(TimeCheckFrame, kFrameTimeCheck)
KYV_FRAME_CLASS(GaugeFrame, kFrameGauge)
KYV_FRAME_CLASS(TimerFrame, kFrameTimer)
KYV_FRAME_CLASS(ControlEnemyFrame, kFrameControlEnemy)
KYV_FRAME_CLASS(EnemyActionFrame, kFrameEnemyAction)
KYV_FRAME_CLASS(EnemyGaugeFrame, kFrameEnemyGauge)
KYV_FRAME_CLASS(ReleaseFrame, kFrameRelease)
KYV_FRAME_CLASS(ScreenEffectFrame, kFrameScreenEffect)
KYV_FRAME_CLASS(LineCheckFrame, kFrameLineCheck)
KYV_FRAME_CLASS(DeathFrame, kFrameDeath)
KYV_FRAME_CLASS(PointMoveFrame, kFramePointMove)
KYV_FRAME_CLASS(LineMoveFrame, kFrameLineMove)
KYV_FRAME_CLASS(CharacterChangeFrame, kFrameCharacterChange)
KYV_FRAME_CLASS(DistanceBranchFrame, kFrameDistanceBranch)
KYV_FRAME_CLASS(ShadowFrame, kFrameShadow)
KYV_FRAME_CLASS(MusicStopFrame, kFrameMusicStop)
KYV_FRAME_CLASS(MusicPlayFrame, kFrameMusicPlay)
KYV_FRAME_CLASS(RandomFrame, kFrameRandom)
KYV_FRAME_CLASS(BackgroundChangeFrame, kFrameBackgroundChange)

#undef KYV_FRAME_CLASS

// The frame object of the record's kind, loaded from it; null for a kind outside 0..27.
std::unique_ptr<Frame> MakeFrame(const FrameInts& record);
