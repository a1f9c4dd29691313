// Values the engine shares with the fighter records and the stage.
#pragma once

inline constexpr int kNone = -32000;
inline constexpr int kStageLeftWall = 0;
inline constexpr int kStageRightWall = 640;
inline constexpr int kCeilingHeight = 600;
inline constexpr int kGroundYFront = 460;
inline constexpr int kGroundYBack = 400;

inline constexpr int kMaxCharacters = 5;
inline constexpr int kMaxCounters = 100;
inline constexpr int kMaxActions = 1024;
inline constexpr int kMaxFrames = 500;
inline constexpr int kMaxCommands = 500;
inline constexpr int kMaxSteps = 100;
inline constexpr int kMaxStatusObjects = 10;
inline constexpr int kMaxMedia = 1024;
inline constexpr int kMaxSpawned = 1024;
inline constexpr int kMaxGrabbed = 5;
inline constexpr int kMaxFighters = 6;
inline constexpr int kAfterimageRing = 100;
