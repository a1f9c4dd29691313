// The demo fighters: what sets them apart (looks, build, speed, strength) and the numbering of
// their pictures, sounds and actions, which their game files refer to.
#pragma once

#include <array>

#include "tools/Canvas.h"

namespace demo {

enum class HeadShape { ROUND, SQUARE, SPIKY };
enum class TorsoShape { ROUNDED, BOXY, WEDGE };
enum class ShotShape { ORB, BLOCK, STAR };

struct FighterStyle {
    const char* folder;  // below "fighter\"
    const char* name;    // as the name picture and status panel show it
    Colour body, trim, skin, hair, shot;
    HeadShape head;
    TorsoShape torso;
    ShotShape shotShape;
    int size;       // percent of the base build
    int shoulder;   // half width of the torso at the shoulders, base pixels
    int waist;      // and at the hips
    int limb;       // radius of arms and legs
    int walkSpeed;  // 1/60 pixel per step
    int jumpSpeed;  // forward speed of the forward and back jumps
    int damage;     // percent of the base power of every attack
    int shotSpeed;  // the projectile's speed
    int voice;      // pitch of the fighter's voice, Hz
};

inline constexpr std::array<FighterStyle, 3> FIGHTER_STYLES = {{
    {"Aoi", "AOI", RGB(40, 90, 220), RGB(30, 40, 110), RGB(250, 210, 170), RGB(20, 30, 80), RGB(80, 200, 255),
     HeadShape::ROUND, TorsoShape::ROUNDED, ShotShape::ORB, 95, 8, 6, 4, 210, 240, 90, 420, 330},
    {"Bram", "BRAM", RGB(200, 40, 40), RGB(90, 70, 40), RGB(220, 170, 130), RGB(30, 20, 20),
     RGB(255, 140, 30), HeadShape::SQUARE, TorsoShape::WEDGE, ShotShape::BLOCK, 110, 13, 8, 5, 150, 180, 115,
     300, 140},
    {"Chika", "CHIKA", RGB(40, 160, 70), RGB(230, 230, 80), RGB(255, 220, 190), RGB(120, 60, 20),
     RGB(240, 80, 220), HeadShape::SPIKY, TorsoShape::BOXY, ShotShape::STAR, 100, 9, 8, 4, 180, 210, 100, 360,
     250},
}};

// Picture numbers (gpcNNN.bmp). The body poses come first, then effects, then the status display.
enum PictureId : int {
    P_STAND1,
    P_STAND2,
    P_WALK1,
    P_WALK2,
    P_CROUCH,
    P_JUMP,
    P_JUMP_FALL,
    P_LAND,
    P_PUNCH_READY,
    P_PUNCH,
    P_KICK_READY,
    P_KICK,
    P_UPPERCUT,
    P_CROUCH_PUNCH,
    P_SWEEP,
    P_AIR_PUNCH,
    P_AIR_KICK,
    P_GRAB,
    P_THROW_LIFT,
    P_THROW_TOSS,
    P_SHOT_READY,
    P_SHOT_RELEASE,
    P_GUARD_HIGH,
    P_GUARD_LOW,
    P_HIT_HIGH,
    P_HIT_LOW,
    P_HIT_CROUCH,
    P_HIT_AIR,
    P_LAUNCHED,
    P_DOWN,
    P_GET_UP,
    P_HELD_SPIN,
    P_KO,
    P_WIN1,
    P_WIN2,
    P_BODY_COUNT,
    P_SHOT1 = P_BODY_COUNT,
    P_SHOT2,
    P_BURST1,
    P_BURST2,
    P_SPARK1,
    P_SPARK2,
    P_GUARD_SPARK,
    P_CLASH_SPARK,
    P_SHADOW,
    P_STATUS_PANEL,
    P_HP_BAR,
    P_MP_BAR,
    P_DIGIT0,
    P_DIGIT_BLANK = P_DIGIT0 + 10,
    P_COUNT
};

// Sound numbers (sndNNN.wav).
enum SoundId : int { S_WHOOSH, S_HIT, S_GUARD, S_CLASH, S_JUMP, S_VOICE, S_THROW, S_KO, S_WIN, S_COUNT };

// Action numbers, the order of the fighter's action list. The twelve hit reactions stand in the
// order of the character's reaction slots.
enum ActionId : int {
    A_NEUTRAL,
    A_WALK,
    A_CROUCH,
    A_UP_JUMP,
    A_FORWARD_JUMP,
    A_BACK_JUMP,
    A_FALL,
    A_AIR_NEUTRAL,
    A_LAND,
    A_PUNCH,
    A_KICK,
    A_UPPERCUT,
    A_CROUCH_PUNCH,
    A_SWEEP,
    A_AIR_PUNCH,
    A_AIR_KICK,
    A_THROW,
    A_THROW_HOLD,
    A_SHOT,
    A_PROJECTILE,
    A_PROJECTILE_BURST,
    A_GUARD_HIGH,
    A_GUARD_LOW,
    A_GUARD_HIGH_STUN,
    A_GUARD_LOW_STUN,
    A_LINE_MOVE,
    A_HIT_UPPER_STRONG,
    A_HIT_LOWER_STRONG,
    A_HIT_UPPER_WEAK,
    A_HIT_LOWER_WEAK,
    A_LAUNCHED,
    A_FALL_FORWARD,
    A_BLOWN_BACK,
    A_FLOAT,
    A_AIR_HIT_WEAK,
    A_AIR_HIT_STRONG,
    A_CROUCH_HIT_WEAK,
    A_CROUCH_HIT_STRONG,
    A_DOWN,
    A_HELD,
    A_HELD_SPIN,
    A_KO_FALL,
    A_KO,
    A_WIN,
    A_AIR_WIN,
    A_MARK_HIT,
    A_MARK_GUARD,
    A_MARK_CLASH,
    A_COUNT
};

// Which point of a pose an attack comes from.
enum class Reach { HAND, FOOT };

}  // namespace demo
