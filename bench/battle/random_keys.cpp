// A player who presses the game's keys at random, for hours of play in seconds: the whole
// game from its logo, on a copy of the demo folder with no settings file (so every player
// starts on key set 1), with every key of both key sets going down and up at random and
// Escape never pressed. Counts the battles finished and the returns to the title, and fails
// when the game gets stuck: a menu scene that random presses do not leave for the frame limit,
// a fight in which no fighter's HP moves for 60,000 steps, or a fighter held for more than 600
// steps. (Random players wander and may fight for a long time; a fight in which nobody is hurt
// for fifteen minutes of presses has stopped.)
//
//   random_keys [frames] [seed]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>

#include "compat/system/keys.h"
#include "engine/Actor.h"
#include "engine/Fighter.h"
#include "frontend/BattleScene.h"
#include "frontend/MatchSetup.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "frontend/SelectScenes.h"
#include "frontend/Settings.h"
#include "frontend/WindowProc.h"
#include "platform/Timing.h"
#include "tests/frontend/session.h"

namespace {

namespace fs = std::filesystem;
namespace keys = compat::system;

constexpr int KEYS[] = {
    keys::KEY_E,       keys::KEY_D,       keys::KEY_S,       keys::KEY_F,       keys::KEY_J,
    keys::KEY_K,       keys::KEY_L,       keys::KEY_U,       keys::KEY_I,       keys::KEY_O,
    keys::KEY_P,       keys::KEY_SEMICOLON, keys::KEY_UP,    keys::KEY_DOWN,    keys::KEY_LEFT,
    keys::KEY_RIGHT,   keys::KEY_NUMPAD1, keys::KEY_NUMPAD2, keys::KEY_NUMPAD3, keys::KEY_NUMPAD4,
    keys::KEY_NUMPAD5, keys::KEY_NUMPAD6, keys::KEY_NUMPAD_ADD, keys::KEY_NUMPAD0,
};
constexpr int KEY_COUNT = static_cast<int>(std::size(KEYS));

// Random players wander: two of them can stay out of reach of each other for many minutes.
constexpr long QUIET_STEP_LIMIT = 60000;
constexpr long HELD_STEP_LIMIT = 600;
// A menu scene under random presses: 20,000 frames of 16 ms are more than five minutes.
constexpr long SCENE_FRAME_LIMIT = 20000;
constexpr uint32_t FRAME_MS = 16;

// The tool's own generator, so that a seed repeats the same presses.
struct Presses {
    uint32_t state;
    int Next(int below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(below));
    }
};

bool AnyoneHeld() {
    for (int i = 0; i < g_playerCount; ++i) {
        const Fighter* f = g_fighters[static_cast<size_t>(i)];
        if (f && f->mainActor && f->mainActor->controlMode == CONTROL_HELD) return true;
    }
    return false;
}

// The HP of every fighter, added up: it moves whenever somebody is hurt.
long HpSum() {
    long sum = 0;
    for (int i = 0; i < g_playerCount; ++i)
        if (const Fighter* f = g_fighters[static_cast<size_t>(i)]) sum += f->hp.value;
    return sum;
}

bool Fighting() {
    return g_sceneId == SCENE_BATTLE && g_battleState >= 12 && g_battleState <= 14;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 200000;
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::atol(argv[2])) : 1;

    const fs::path folder = fs::temp_directory_path() / ("kyv-random-keys-" + std::to_string(seed));
    fs::remove_all(folder);
    fs::copy(KYV_DEMO_FOLDER, folder, fs::copy_options::recursive);
    fs::remove(folder / "set.vrn");

    long battles = 0, titles = 0, fightSteps = 0, longestFight = 0, heldSteps = 0, longestHeld = 0;
    long quietSteps = 0, longestQuiet = 0, hpSum = 0;
    long sceneFrames = 0, longestScene = 0, frame = 0;
    int longestSceneId = -1, stuckScene = -1;
    std::map<int, long> visits;
    RegisterMenuScenes();
    RegisterSelectScenes();
    {
        session::SessionOptions options;
        options.gameFolder = folder;
        options.frameMs = FRAME_MS;
        options.seed = seed;
        session::HeadlessSession s(options);
        Presses presses{seed};
        bool down[KEY_COUNT] = {};
        int scene = g_sceneId;
        for (; frame < frames && !s.Ended(); ++frame) {
            for (int k = 0; k < KEY_COUNT; ++k) {
                // About one press in 40 frames a key, held for some 5 frames.
                if (!down[k] ? presses.Next(40) == 0 : presses.Next(5) == 0) {
                    down[k] = !down[k];
                    s.Key(KEYS[k], down[k]);
                }
            }
            const bool fighting = Fighting();
            const float before = g_battleStepTime;
            if (!s.RunFrame()) break;
            if (fighting) {
                const long steps = std::lround((before + g_frameTime - g_battleStepTime) / BATTLE_STEP_TIME);
                fightSteps += steps;
                heldSteps = AnyoneHeld() ? heldSteps + steps : 0;
                longestFight = std::max(longestFight, fightSteps);
                longestHeld = std::max(longestHeld, heldSteps);
                const long sum = HpSum();
                quietSteps = sum == hpSum ? quietSteps + steps : 0;
                hpSum = sum;
                longestQuiet = std::max(longestQuiet, quietSteps);
                if (quietSteps > QUIET_STEP_LIMIT || heldSteps > HELD_STEP_LIMIT) break;
            }
            if (fighting && !Fighting()) {
                ++battles;
                fightSteps = 0;
                heldSteps = 0;
                quietSteps = 0;
            }
            if (g_sceneId != scene) {
                scene = g_sceneId;
                ++visits[scene];
                if (scene == SCENE_TITLE) ++titles;
                sceneFrames = 0;
                fightSteps = 0;
                heldSteps = 0;
                quietSteps = 0;
            } else if (!Fighting() && ++sceneFrames > longestScene) {
                // Outside the fight itself a scene waits for the players, who press all the time.
                longestScene = sceneFrames;
                longestSceneId = scene;
                if (sceneFrames > SCENE_FRAME_LIMIT) {
                    stuckScene = scene;
                    break;
                }
            }
            if (Fighting()) sceneFrames = 0;
        }
        std::printf("seed %u: %ld frames, %ld battles fought to the end, %ld returns to the title, boxes %zu\n",
                    seed, frame, battles, titles, s.Boxes().size());
        std::printf(
            "longest fight %ld steps, longest with nobody hurt %ld steps, longest hold %ld steps, longest menu "
            "stay %ld frames (scene %d)\n",
            longestFight, longestQuiet, longestHeld, longestScene, longestSceneId);
        std::printf("scenes entered:");
        for (const auto& [id, n] : visits) std::printf(" %d:%ld", id, n);
        std::printf("\n");
        for (int i = 0; i < g_playerCount; ++i) {
            const Fighter* f = g_fighters[static_cast<size_t>(i)];
            if (!f || !f->mainActor) continue;
            const Actor& a = *f->mainActor;
            std::printf("fighter %d (%s, team %d, device %d): HP %d, line %d, x %.0f, y %.0f, action %d frame %d, "
                        "control %d\n",
                        i, g_fighterFolder[i].c_str(), g_team[i], g_control[i], f->hp.value, a.groundLine, a.x, a.y,
                        a.action, a.frame, a.controlMode);
        }
        if (s.Ended()) std::printf("the game ended (only Escape or closing the window ends it)\n");
    }
    fs::remove_all(folder);
    const bool stuck = stuckScene != -1 || longestQuiet > QUIET_STEP_LIMIT || longestHeld > HELD_STEP_LIMIT;
    if (stuck) std::printf("STUCK at frame %ld\n", frame);
    return stuck || frame < frames ? 1 : 0;
}
