// The frame record's integers by position, as the game file lays them out: the tests write
// records the way a file holds them.
#pragma once

#include <array>

namespace fi {
inline constexpr int kind = 0;
// Motion
inline constexpr int picture = 1, depthLayer = 2, semiTransparent = 3, wait = 4, offsetX = 5, offsetY = 6;
inline constexpr int velocityX = 7, velocityY = 8, gravityX = 9, gravityY = 10;
inline constexpr int attackAttribute = 11, clashMarkAction = 12, guardMarkAction = 13, hitMarkAction = 14;
inline constexpr int unblockable = 15, attackLevel = 16, airAttack = 17, airGuard = 18, power = 19;
inline constexpr int powerX = 20, powerY = 21, rectsFirst = 22, rectsLast = 61;
// Sound, add sprite
inline constexpr int sound = 62;
inline constexpr int spawnCoordMode = 63, spawnTarget = 64, spawnInFront = 68, spawnX = 69, spawnY = 70;
inline constexpr int ignoresTimeStop = 71, keepOnScreen = 72;
// Counter
inline constexpr int counterOp = 73, counter = 74, destCounter = 75, operand = 76;
inline constexpr int branchCompare = 77, branchValue = 78, counterTarget = 79;
// Afterimage, movie, goto, line check
inline constexpr int afterimageInterval = 83, afterimageTime = 84, afterimageSemiTransparent = 85;
inline constexpr int afterimageCount = 86, movie = 87, gotoTarget = 88;
inline constexpr int frontLineTarget = 92, backLineTarget = 96;
// Checks: compare, value, target
inline constexpr int mpCompare = 100, mpValue = 101, mpTarget = 102;
inline constexpr int hpCompare = 106, hpValue = 107, hpTarget = 108;
inline constexpr int timeCompare = 112, timeValue = 113, timeTarget = 114;
// Gauge, timer
inline constexpr int mpDelta = 118, hpDelta = 119, mpMax = 120, hpMax = 121, timerOn = 122;
// Held opponents
inline constexpr int enemyX = 123, enemyY = 124, enemyImage = 125, enemyInFront = 126, enemyFacing = 127;
inline constexpr int enemyVelocityX = 128, enemyVelocityY = 129, enemyGravityX = 130, enemyGravityY = 131;
inline constexpr int enemyReaction = 132;
// Screen effect
inline constexpr int stopDelay = 133, stopTime = 134, flashTime = 135, flashInterval = 136;
inline constexpr int flashColor = 137, shakeSideways = 138, shakeFixed = 139, shakeSize = 140;
inline constexpr int shakeTime = 141;
// Point move, character change
inline constexpr int pointRelative = 142, pointX = 143, pointY = 144, pointFacing = 145;
inline constexpr int pointAirborne = 146, character = 147, characterAirborne = 148;
// Distance branch
inline constexpr int rangeRectKind = 149, rangeRect = 150, rangeTarget = 154, rangeStance = 145;
inline constexpr int rangeHurtCheck = 37;
// Shadow, background
inline constexpr int shadowShown = 158, shadowPicture = 159, backdrop = 1;
// Random: the ten choices
inline constexpr std::array<int, 10> randomAction = {1, 2, 4, 11, 12, 13, 14, 16, 19, 62};
}  // namespace fi
