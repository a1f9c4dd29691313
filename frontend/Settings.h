// The settings kept between runs in "set.vrn": each player's control device, the
// screen stretch, the hit stop and the battle volume.
#pragma once

#include <cstdint>
#include <istream>

inline constexpr int SETTINGS_PLAYERS = 6;
inline constexpr char SETTINGS_FILE_NAME[] = "set.vrn";
// Nine little-endian 32-bit integers, no header.
inline constexpr int SETTINGS_FILE_SIZE = 36;
inline constexpr int MIN_BATTLE_VOLUME = -10;
inline constexpr int MAX_BATTLE_VOLUME = 0;

// Control device of each player: 0 key set 1, 1 key set 2, 2 to J + 1 joystick 1 to J,
// J + 2 the computer (J: the joystick count).
extern int g_control[SETTINGS_PLAYERS];
// Whether the player's control device is the computer.
bool IsComputerPlayer(int player);
// The zoom camera of the battle: 0 off, 1 on.
extern int g_screenStretch;
// The hit stop (0 off, 1 on) lives with the fight, which reads it: engine/Fighter.h.
// The battle music's volume in decibels, -10 to 0.
extern int g_battleVolume;

// Opens the input devices, reads and checks the settings file of the game folder, sets
// up the display and starts at the logo.
void LoadSettings();

// Reads the nine values from `in` into the settings in file order. A value the stream
// ends inside takes the bytes it has; a value beyond its end is left as it is.
void ReadSettings(std::istream& in);
// Replaces values outside their range: a device by the computer, the stretch and the hit
// stop by 1, the volume by -5.
void ValidateSettings(int joystickCount);
// Writes the nine values to the settings file of the game folder through a temporary
// file renamed over the old one. False when that failed; the old file is then intact.
bool SaveSettings();
