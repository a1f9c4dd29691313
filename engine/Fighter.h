// One player's fighter in a battle: the run-time objects of its game file, the pictures and
// sounds of its folder and the state of its play.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Actor.h"
#include "engine/BattleEffects.h"
#include "engine/Command.h"
#include "engine/CpuSettings.h"
#include "engine/EngineConstants.h"
#include "engine/Gauge.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"

class Fighter;
class InputManager;
using FighterTable = std::array<Fighter*, MAX_FIGHTERS>;

// Why a command result may not cancel the running action.
enum class CancelCheck {
    ALLOWED,
    OUTSIDE_FRAMES,  // the actor's frame is outside the action's cancel frames
    NO_ACTION,       // the result has no action for the stance
    STATE_FORBIDS,   // the cancel state forbids it now (never, or not before a hit)
    RULE_FORBIDS,    // the cancel rule refuses the new action
};

// Participants of the battle, read by the distance branch and computer play.
extern int g_playerCount;
// A Backdrop.
extern int g_backdropMode;
// The match's mode: BATTLE_ROYAL or TEAM_BATTLE (team markers are drawn in a team battle).
extern int g_battleMode;
// The hit-stop setting: 1 when clashes, guards and hits pause the fighters briefly.
extern int g_hitStop;

class Fighter {
  public:
    static constexpr int MAX_FRAMES_PER_STEP = 1000;
    // Visits one step gives to spawned actors beyond those present at its start.
    static constexpr int MAX_LATE_VISITS = 1024;

    Fighter();
    ~Fighter();
    Fighter(const Fighter&) = delete;
    Fighter& operator=(const Fighter&) = delete;

    // Reads the first "*.kyv" of the folder (ending with a backslash). False when the caller
    // must stop loading: no file, a short header or no character (the game is then shut down).
    bool LoadGameFile(const std::string& folderPath);
    void LoadMedia(Sprite* teamMarkerSprites);
    void Place(int slot, int team, int controlDevice, int x, int groundLine, int facing, InputManager* input,
               BattleEffects* effects, FighterTable* table);

    // Building blocks of loading, in the file's order of attachment.
    void AddAction(const CAction& record);
    void AddFrame(const CActionFrame& record);    // to the last action
    void AddCharacter(const CCharacter& record);  // ACTOR_CHARACTER only
    void AddCounter(const CCounter& record);
    void AddCommandList();
    void AddCommand(const CCommand& record);  // to the last list
    void AddCommandStep(const CCommandStep& record);
    void AddStatusObject(const CStatusObject& record);
    void AddCpuSettings(const CCpuSettings& record);
    void AddCpuPattern(const CCpuPattern& record);
    void AddCpuItem(const CCpuPatternItem& record);
    // The first character becomes the main actor; false when there is none.
    bool FinishLoading();

    // Appends a copy of the template, its position as it is; returns its index, or -1 when the
    // list is full.
    int SpawnActor(const Actor& actorTemplate);
    void RemoveActor(int i);
    // Takes an opponent into the held list; refuses a sixth and one already held.
    bool AddGrabbed(Fighter* opponent);
    // Gives every held opponent back its control, its main actor in the given ControlMode.
    void ReleaseGrabbed(int controlMode = CONTROL_FREE);
    void FreeAll();

    void RunFrame(const Frame& frame, Actor& actor);
    void Tick();
    void MoveActor(Actor& actor);
    void SpawnMark(int x, int y, int markAction);

    // Drawing: the twelve passes, called for every fighter in the order of DrawFighterPasses.
    void DrawShadowBackLine();
    void DrawShadowFrontLine();
    void DrawSpawnedBackLineFar();
    void DrawMainBackLineFar();
    void DrawMainBackLineMiddle();
    void DrawMainBackLineNear();
    void DrawSpawnedBackLineNear();
    void DrawSpawnedFrontLineFar();
    void DrawMainFrontLineFar();
    void DrawMainFrontLineMiddle();
    void DrawMainFrontLineNear();
    void DrawSpawnedFrontLineNear();
    void DrawActor();
    void DrawSpawnedActor(int i);
    // The main actor's picture on the screen, without the shake; four NONE when out of play.
    CRect4 GetActorRect() const;
    // The status objects and, in team battles, the team marker; no shake.
    void DrawStatus();

    void Control();
    // Human control on one reading of the player's slot.
    void ControlHuman(const InputReading& reading);
    int TryEnterAction(Actor& actor, const CCommandResult& result);
    // Whether the result may cancel the main actor's running action, and if not, why.
    CancelCheck CheckCancel(const Actor& actor, const CCommandResult& result) const;

    // The action number n, or null when there is none.
    Action* ActionAt(int n) const { return n >= 0 && n < actionCount ? actions[n].get() : nullptr; }
    // A GaugeRef: HP, MP or a counter; null when there is none.
    Gauge* GaugeAt(int reference);
    Gauge* CounterAt(int n) { return n >= 0 && n < counterCount ? counters[n].get() : nullptr; }
    int PictureWidth(int picture) const;
    int PictureHeight(int picture) const;
    Actor* SpawnedAt(int i) const { return i >= 0 && i < spawnedCount ? spawned[i].get() : nullptr; }

    // Collisions and computer play.
    // A push moves the actor by d pixels and places its picture again; a pushed character takes
    // its carried sprites along.
    void PushActor(Actor& actor, int d);
    // The computer-play block of the current character; an empty block when it has none.
    const GameCpuSettings& CurrentCpuSettings() const;

    std::string folder;
    int team = 0;
    int slot = 0;
    int spawnedCount = 0;
    int grabbedCount = 0;
    int cpuTarget = 0;
    int currentCharacter = 0;
    int controlDevice = 0;
    int characterCount = 0;
    int pictureCount = 0;
    int soundCount = 0;
    int actionCount = 0;
    int counterCount = 0;
    int statusObjectCount = 0;
    int movementState = MOVE_NEUTRAL;
    int prevMovementState = 0;
    int cpuPatternIndex = 0;
    int cpuItemIndex = 0;
    int cpuItemSteps = 0;
    int cpuItemPending = 0;
    int controlEnabled = 1;
    // Set once the collision pass under way has taken the main actor's action from it (thrown,
    // put into a hit reaction or made to guard); cleared when the next pass begins.
    bool actionTakenInPass = false;
    int cpuPatternRunning = 0;
    int timerOn = 0;
    int mainBlink = 0;
    // Kept on purpose: the toggles belong to list positions and stay put when a removed actor
    // moves the later ones down.
    std::array<int, MAX_SPAWNED> spawnedBlink{};
    int shadowBlink = 0;
    InputManager* input = nullptr;
    BattleEffects* effects = nullptr;
    std::array<std::unique_ptr<Gauge>, MAX_COUNTERS> counters;
    std::array<std::unique_ptr<CommandList>, MAX_CHARACTERS> commandLists;
    std::array<std::unique_ptr<Actor>, MAX_CHARACTERS> characters;
    Actor* mainActor = nullptr;
    std::array<std::unique_ptr<CStatusObject>, MAX_STATUS_OBJECTS> statusObjects;
    FighterTable* fighterTable = nullptr;
    Gauge timer;
    Gauge hp;
    Gauge mp;
    std::array<GameCpuSettings, MAX_CHARACTERS> cpuSettings;
    int cpuSettingsCount = 0;
    std::array<Sprite, MAX_MEDIA> sprites;
    std::array<Sound, MAX_MEDIA> sounds;
    Sprite* teamMarkers = nullptr;
    // Guard: frames append to this list while the tick walks it; each actor is its own object,
    // so an actor running its frames is never moved or freed by an append.
    std::array<std::unique_ptr<Actor>, MAX_SPAWNED> spawned;
    std::array<std::unique_ptr<Action>, MAX_ACTIONS> actions;
    std::array<Fighter*, MAX_GRABBED> grabbed{};

  private:
    enum class LoopKind { LOOPING, ENDING, REMOVING };
    enum class LoopEnd { WAITING, ACTION_ENDED, MAIN_GONE };
    // Runs the actor's frames until one sets a wait. The main actor may change on the way.
    LoopEnd RunFrameLoop(Actor*& actor, LoopKind kind, bool isMain, bool clearHits);
    void TickMainActor(bool frozen);
    // Visits the spawned actors in list order, at most visitLimit of them.
    void TickSpawned(int visitLimit);
    // One step of the spawned actor at index i: its frames, its motion and its wait. False when
    // it was removed (its action ended or it left the play area); the later ones moved down.
    bool StepSpawned(int i);
    void UpdateStance();
    void ChooseMovementAction(Actor& actor);
    // The steps of MoveActor.
    void ApplyTurningPointRules(Actor& actor);
    void Integrate(Actor& actor);
    void StopAtWalls(Actor& actor, int width);
    void ApplyWallRules(Actor& actor, bool towardWall);
    // A character pushed back by a wall takes its carried sprites along.
    void CarrySprites(const Actor& actor, int d);
    void Land(Actor& actor, int height);
    void BranchTo(Actor& actor, int action, int frame, bool resetWait, bool enterAction);
    // Branches into the target as an action, stepping back so that the loop runs its frame next.
    void JumpTo(Actor& actor, const CJumpTarget& target);
    void CheckBranch(Actor& actor, int compare, int value, int reference, const CJumpTarget& target);

    // One function per frame kind that does more than one thing; the record holds the frame.
    void ShowMotionFrame(const CActionFrame& r, Actor& actor);
    void OperateCounter(const CActionFrame& r, Actor& actor);
    void SpawnSprite(const CActionFrame& r, const Actor& executing);
    void PlayFrameSound(const CActionFrame& r);
    void PlayFrameMovie(const CActionFrame& r);
    void StartAfterimage(const CActionFrame& r, Actor& actor);
    void ChangeGauges(const CActionFrame& r);
    void RunHeldOpponents(const CActionFrame& r, bool setReaction);
    void ChangeHeldGauges(const CActionFrame& r);
    void StartScreenEffect(const CActionFrame& r);
    void BranchByLine(const CActionFrame& r, Actor& actor);
    void LeavePlay();
    void MoveToPoint(const CActionFrame& r, Actor& actor);
    void SwitchGroundLine(Actor& actor);
    void CharacterChange(const CActionFrame& r);
    void RunDistanceBranch(const CActionFrame& r, Actor& executing);
    void SetShadow(const CActionFrame& r);
    void BranchAtRandom(const CActionFrame& r, Actor& actor);
    void ComputeMovementState(const InputReading& reading);
    bool IsGone(const Actor& actor) const;
    void ControlByComputer(bool opponentsLeft);

    // Drawing.
    void DrawShadow(int groundLine);
    void DrawSpawnedPass(int groundLine, int depthLayer);
    void DrawMainPass(int groundLine, int depthLayer);
    void DrawActorWithToggle(Actor& actor, int& blink);
    void DrawAfterimages(Actor& actor);
    // The picture whole at (x, y) moved by the shake; a number outside the pictures draws nothing.
    void DrawShaken(int picture, std::int64_t x, std::int64_t y, int facing);
    void DrawStatusObject(const CStatusObject& object, int ox, int oy);
    // Whether a picture of width x height at (x, y) reaches into the screen.
    static bool IsOnScreen(std::int64_t x, std::int64_t y, int width, int height);
};

// Drawing: the twelve passes of every fighter of the table, each pass for every fighter in slot
// order before the next; the back line before the front, far before middle before near.
void DrawFighterPasses(const FighterTable& table);
// The status display of every fighter of the table, in slot order.
void DrawFighterStatus(const FighterTable& table);

// Collisions and computer play: the entries of the fighter table that take part in the battle.
inline int PlayerSlots() {
    return g_playerCount < 0 ? 0 : (g_playerCount > MAX_FIGHTERS ? MAX_FIGHTERS : g_playerCount);
}

// Apply the ground or air movement table for a MovementState to the actor.
void ChooseGroundMovementAction(Actor& actor, int movementState);
void ChooseAirMovementAction(Actor& actor, int movementState);
// A CompareOp; any other code never holds.
bool CompareHolds(int compare, int value, int reference);
