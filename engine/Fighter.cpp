#include "engine/Fighter.h"

#include <cstdio>

#include "compat/system/paths.h"
#include "engine/Random.h"
#include "platform/Messages.h"

int g_playerCount = 2;
int g_backdropMode = BACKDROP_STAGE;
int g_battleMode = BATTLE_ROYAL;
int g_hitStop = 0;

namespace {

// Counts the files (not folders) of the folder matching the pattern, letters in any case.
int CountFiles(const std::string& pattern) {
    int count = 0;
    for (const compat::system::FoundEntry& entry : compat::system::FindEntries(pattern)) {
        if (!entry.isFolder) ++count;
    }
    return count;
}

std::string Numbered(const char* format, const std::string& folder, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return folder + buffer;
}

}  // namespace

Fighter::Fighter() {
    // Guard: with no players the modulo would divide by zero; the target starts at slot 0.
    cpuTarget = g_playerCount > 0 ? Rand() % g_playerCount : 0;
}

Fighter::~Fighter() {
    FreeAll();
    for (GameCpuSettings& block : cpuSettings) block.Clear();
}

void Fighter::FreeAll() {
    cpuPatternRunning = cpuPatternIndex = cpuItemIndex = cpuItemSteps = 0;
    for (auto& object : statusObjects) object.reset();
    for (auto& list : commandLists) list.reset();
    for (auto& counter : counters) counter.reset();
    for (auto& actor : spawned) actor.reset();
    for (auto& character : characters) character.reset();
    for (auto& action : actions) {
        if (action) action->DeleteFrames();
        action.reset();
    }
    for (Sprite& sprite : sprites) sprite.Release();
    for (int i = 0; i < soundCount && i < MAX_MEDIA; ++i) sounds[i].Release();
    mainActor = nullptr;
    characterCount = pictureCount = spawnedCount = actionCount = statusObjectCount = 0;
    // Guard: the counters are deleted with the rest; a count left standing would name gauges
    // that no longer exist.
    counterCount = 0;
}

void Fighter::AddAction(const CAction& record) {
    if (actionCount >= MAX_ACTIONS) return;
    actions[actionCount] = std::make_unique<Action>();
    actions[actionCount]->Load(record);
    ++actionCount;
}

void Fighter::AddFrame(const CActionFrame& record) {
    if (actionCount == 0) return;
    actions[actionCount - 1]->AddFrame(record);
}

void Fighter::AddCharacter(const CCharacter& record) {
    if (record.kind != ACTOR_CHARACTER || characterCount >= MAX_CHARACTERS) return;
    auto character = std::make_unique<Actor>();
    character->CopyFrom(record);
    characters[characterCount] = std::move(character);
    ++characterCount;
}

void Fighter::AddCounter(const CCounter& record) {
    if (counterCount >= MAX_COUNTERS) return;
    counters[counterCount] = std::make_unique<Gauge>();
    counters[counterCount]->Set(record);
    ++counterCount;
}

void Fighter::AddCommandList() {
    for (auto& list : commandLists) {
        if (!list) {
            list = std::make_unique<CommandList>();
            return;
        }
    }
}

namespace {
template <typename Lists>
CommandList* LastList(Lists& lists) {
    CommandList* last = nullptr;
    for (auto& list : lists) {
        if (list) last = list.get();
    }
    return last;
}
}  // namespace

void Fighter::AddCommand(const CCommand& record) {
    if (CommandList* list = LastList(commandLists)) list->Add(record);
}

void Fighter::AddCommandStep(const CCommandStep& record) {
    if (CommandList* list = LastList(commandLists)) list->AddStep(record);
}

void Fighter::AddStatusObject(const CStatusObject& record) {
    if (statusObjectCount >= MAX_STATUS_OBJECTS) return;
    statusObjects[statusObjectCount] = std::make_unique<CStatusObject>(record);
    ++statusObjectCount;
}

void Fighter::AddCpuSettings(const CCpuSettings& record) {
    if (cpuSettingsCount >= MAX_CHARACTERS) return;
    cpuSettings[cpuSettingsCount].LoadSettings(record);
    ++cpuSettingsCount;
}

void Fighter::AddCpuPattern(const CCpuPattern& record) {
    if (cpuSettingsCount == 0) return;
    cpuSettings[cpuSettingsCount - 1].AddPattern(record);
}

void Fighter::AddCpuItem(const CCpuPatternItem& record) {
    if (cpuSettingsCount == 0) return;
    cpuSettings[cpuSettingsCount - 1].AddItem(record);
}

bool Fighter::FinishLoading() {
    currentCharacter = 0;
    mainActor = characterCount > 0 ? characters[0].get() : nullptr;
    return mainActor != nullptr;
}

int Fighter::SpawnActor(const Actor& actorTemplate) {
    if (spawnedCount >= MAX_SPAWNED) return -1;
    auto actor = std::make_unique<Actor>();
    // A template's position is computed from frame integers and taken as computed, however far
    // away: a far sprite is removed as off screen. Only records read from a file are made sane.
    actor->CCharacter::CopyFrom(actorTemplate);
    spawned[spawnedCount] = std::move(actor);
    return spawnedCount++;
}

void Fighter::RemoveActor(int i) {
    if (i < 0 || i >= spawnedCount || !spawned[i]) return;
    spawned[i].reset();
    for (int k = i; k + 1 < spawnedCount; ++k) spawned[k] = std::move(spawned[k + 1]);
    spawned[spawnedCount - 1].reset();
    --spawnedCount;
}

bool Fighter::AddGrabbed(Fighter* opponent) {
    // Guard: the held list has five places; a sixth entry would write past it, and holding the
    // same opponent twice would run every held-opponent frame on it twice.
    if (!opponent || grabbedCount >= MAX_GRABBED) return false;
    for (int i = 0; i < grabbedCount; ++i) {
        if (grabbed[i] == opponent) return false;
    }
    grabbed[grabbedCount++] = opponent;
    return true;
}

void Fighter::ReleaseGrabbed(int controlMode) {
    for (int i = 0; i < grabbedCount; ++i) {
        Fighter* g = grabbed[i];
        g->controlEnabled = 1;
        if (g->mainActor) g->mainActor->controlMode = controlMode;
        g->prevMovementState = NONE;
        grabbed[i] = nullptr;
    }
    grabbedCount = 0;
}

Gauge* Fighter::GaugeAt(int reference) {
    if (reference == GAUGE_HP) return &hp;
    if (reference == GAUGE_MP) return &mp;
    if (reference >= GAUGE_FIRST_COUNTER) return CounterAt(reference - GAUGE_FIRST_COUNTER);
    return nullptr;
}

int Fighter::PictureWidth(int picture) const {
    return picture >= 0 && picture < MAX_MEDIA ? sprites[picture].Width() : 0;
}

int Fighter::PictureHeight(int picture) const {
    return picture >= 0 && picture < MAX_MEDIA ? sprites[picture].Height() : 0;
}

void Fighter::LoadMedia(Sprite* teamMarkerSprites) {
    // The fighter's folders are listed once for all its files.
    const compat::system::ListingScope listings;
    teamMarkers = teamMarkerSprites;
    pictureCount = CountFiles(folder + "\\Bmp\\" + "Gpc*.bmp");
    soundCount = CountFiles(folder + "\\Wav\\" + "Snd*.wav");
    // Guard: the handle lists have 1024 entries; the counts are cut before anything is loaded,
    // so a folder with more files never loads past them.
    if (pictureCount > MAX_MEDIA) pictureCount = MAX_MEDIA;
    if (soundCount > MAX_MEDIA) soundCount = MAX_MEDIA;
    for (int n = 0; n < pictureCount; ++n) sprites[n].Load(Numbered("bmp\\gpc%03d.bmp", folder, n), 1);
    for (int n = 0; n < soundCount; ++n) sounds[n].Load(Numbered("wav\\snd%03d.wav", folder, n), 1);
}

void Fighter::Place(int newSlot, int newTeam, int device, int x, int groundLine, int facing,
                    InputManager* inputManager, BattleEffects* battleEffects, FighterTable* table) {
    slot = newSlot;
    team = newTeam;
    controlDevice = device;
    input = inputManager;
    effects = battleEffects;
    fighterTable = table;
    // Guard: a fighter without a main actor is out of play; there is nothing to place.
    Actor* m = mainActor;
    if (!m) return;
    m->x = static_cast<float>(x);
    m->groundLine = groundLine;
    m->facing = facing;
    if (m->neutralAction != NONE) {
        m->airborne = MOVEMENT_GROUND;
        m->action = m->neutralAction;
    } else if (m->airNeutralAction != NONE) {
        m->airborne = MOVEMENT_AIR;
        m->action = m->airNeutralAction;
    } else {
        ShowMessage("移動アクションが設定されていません");
    }
    if (groundLine == LINE_FRONT) m->groundY = GROUND_Y_FRONT;
    if (groundLine == LINE_BACK) m->groundY = GROUND_Y_BACK;
    m->y = static_cast<float>(m->groundY);
}
