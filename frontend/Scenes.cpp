/*
 * Holds the state of the scene switch and finds the function for a scene id. Setting, getting and
 * running share one id check, so a refused id or an empty entry runs nothing.
 */
#include "frontend/Scenes.h"

#include <array>
#include <cstddef>

int g_sceneId = SCENE_LOGO;
int g_prevSceneId = SCENE_LOGO;
int g_sceneEntered = 0;
int g_freshMusic = 1;

namespace {

std::array<SceneFunction, SCENE_TABLE_SIZE> g_sceneTable{};

// Guards the table index: -1, 6 and 11 are refused.
bool HasScene(int sceneId) {
    return sceneId >= 0 && sceneId < SCENE_TABLE_SIZE && sceneId != 6;
}

}  // namespace

bool SetSceneFunction(int sceneId, SceneFunction scene) {
    if (!HasScene(sceneId)) return false;
    g_sceneTable[static_cast<std::size_t>(sceneId)] = scene;
    return true;
}

SceneFunction GetSceneFunction(int sceneId) {
    return HasScene(sceneId) ? g_sceneTable[static_cast<std::size_t>(sceneId)] : nullptr;
}

void RunScene(int sceneId) {
    if (SceneFunction scene = GetSceneFunction(sceneId)) scene();
}
