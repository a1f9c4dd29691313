#include "frontend/Settings.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/EngineInput.h"
#include "engine/Fighter.h"
#include "fighterdata/ReplaceFile.h"
#include "frontend/Scenes.h"
#include "platform/BasePath.h"
#include "platform/Display.h"
#include "platform/Input.h"

int g_control[SETTINGS_PLAYERS] = {};
int g_screenStretch = 0;
int g_battleVolume = 0;

namespace {

namespace fs = std::filesystem;

constexpr int SETTINGS_VALUES = SETTINGS_FILE_SIZE / 4;

fs::path SettingsPath() {
    return fs::path(GetBasePath() + SETTINGS_FILE_NAME);
}

// The settings in the file's order.
std::array<int*, SETTINGS_VALUES> FileOrder() {
    return {&g_control[0], &g_control[1],    &g_control[2], &g_control[3],  &g_control[4],
            &g_control[5], &g_screenStretch, &g_hitStop,    &g_battleVolume};
}

// Guard: only a regular file is read, so a folder or a pipe of that name cannot block the start.
std::ifstream OpenSettingsFile() {
    std::error_code error;
    const fs::path path = SettingsPath();
    if (!fs::is_regular_file(path, error)) return {};
    return std::ifstream(path, std::ios::binary);
}

int InRange(int value, int low, int high, int replacement) {
    return value < low || value > high ? replacement : value;
}

}  // namespace

void ReadSettings(std::istream& in) {
    for (int* value : FileOrder()) {
        unsigned char bytes[4];
        in.read(reinterpret_cast<char*>(bytes), 4);
        const std::streamsize got = in.gcount();
        // Kept on purpose: a value cut by the end of the file keeps its other bytes, as a
        // raw read over the integer leaves them.
        uint32_t v = static_cast<uint32_t>(*value);
        for (std::streamsize i = 0; i < got; ++i) {
            const int shift = static_cast<int>(8 * i);
            v = (v & ~(0xFFu << shift)) | (static_cast<uint32_t>(bytes[i]) << shift);
        }
        *value = static_cast<int>(v);
        if (got < 4) return;
    }
}

void ValidateSettings(int joystickCount) {
    const int computer = joystickCount + 2;
    for (int& device : g_control) device = InRange(device, 0, computer, computer);
    g_screenStretch = InRange(g_screenStretch, 0, 1, 1);
    g_hitStop = InRange(g_hitStop, 0, 1, 1);
    g_battleVolume = InRange(g_battleVolume, MIN_BATTLE_VOLUME, MAX_BATTLE_VOLUME, -5);
}

bool IsComputerPlayer(int player) {
    return g_control[player] >= ComputerControlDevice();
}

void LoadSettings() {
    std::ifstream file = OpenSettingsFile();
    g_input.Init();
    // A missing file reads nothing: every value keeps what it had (0 at start).
    if (file.is_open()) ReadSettings(file);
    ValidateSettings(g_joystickCount);
    file.close();
    InitScreen(640, 480, 2);
    g_sceneId = SCENE_LOGO;
    g_prevSceneId = SCENE_LOGO;
}

bool SaveSettings() {
    unsigned char bytes[SETTINGS_FILE_SIZE];
    int at = 0;
    for (const int* value : FileOrder()) {
        const uint32_t v = static_cast<uint32_t>(*value);
        for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<unsigned char>(v >> (8 * i));
    }
    // Guard: writing over the file itself lost the settings when the write failed half
    // way; the new file is written beside it and takes its place only when complete.
    return fighterdata::ReplaceFile(SettingsPath().string(),
                                    std::string_view(reinterpret_cast<const char*>(bytes), SETTINGS_FILE_SIZE));
}
