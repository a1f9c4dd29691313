// The demo fighters as the engine loads and plays them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compat/system/paths.h"
#include "demo_fixture.h"
#include "engine/EngineInput.h"
#include "engine/Fighter.h"
#include "fighterdata/GameFile.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"
#include "platform/Input.h"
#include "tools/FighterDesign.h"
#include "tools/FighterStyle.h"

namespace {

using demo_test::DemoFolder;
using namespace demo;

// Returns the whole file as raw bytes. A path that does not resolve and a file that cannot be
// opened both give an empty string, so the caller is not told which it was.
std::string Bytes(const std::string& gamePath) {
    const auto path = compat::system::ResolvePath(gamePath);
    if (!path) return {};
    std::ifstream in(*path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parses the file without a Fighter, so the tests that use it check what the file says and not
// what the engine made of it.
fighterdata::GameFileContents GameFile(const FighterStyle& style) {
    return fighterdata::ParseGameFile(Bytes(FighterFolder(style) + "SetUp.kyv"));
}

// One player's pad: the directions held ("u", "dr", ...) and a button (1 to 6, 0 none), turned into
// readings by the input layer's own state machine.
class Pad {
  public:
    // raw starts empty at each call, so a direction or button left out counts as released.
    // running_ carries the history of earlier readings, so a script needs one Pad from start to
    // end and one Read per step. Buttons count from 1: button 6 is raw.button[5].
    CInputState Read(std::string_view directions, int button) {
        RawInput raw;
        raw.up = directions.find('u') != std::string_view::npos;
        raw.down = directions.find('d') != std::string_view::npos;
        raw.left = directions.find('l') != std::string_view::npos;
        raw.right = directions.find('r') != std::string_view::npos;
        if (button > 0) raw.button[button - 1] = true;
        InputState out;
        InputDevices::UpdateStates(running_, out, raw);
        return out;
    }

  private:
    InputState running_;
};

// Fighters of one battle, stepped as the battle steps them between its hit stops (the collision
// pass is the battle's own and is left out here).
class Battle {
  public:
    // The slot is the number of fighters added before this one. The fighter is placed with
    // pointers to this battle's effects and table, then entered in that table. The unique_ptr
    // keeps the returned reference valid when a later Add grows the vector. A failed load is
    // reported but does not stop the test.
    Fighter& Add(const FighterStyle& style, int x, int facing, int device) {
        auto f = std::make_unique<Fighter>();
        EXPECT_TRUE(f->LoadGameFile(FighterFolder(style)));
        f->LoadMedia(markers_);
        const int slot = static_cast<int>(fighters_.size());
        f->Place(slot, slot, device, x, LINE_FRONT, facing, nullptr, &effects, &table_);
        table_[slot] = f.get();
        fighters_.push_back(std::move(f));
        g_playerCount = static_cast<int>(fighters_.size());
        // Tests read mainActor and its action straight after Add, before any Step, so the first
        // tick has to happen here.
        fighters_.back()->Tick();
        return *fighters_.back();
    }
    // One fight step; `control` controls fighter i (by default Fighter::Control).
    void Step(const std::function<void(Fighter&, int)>& control = nullptr) {
        effects.CountDownScreenEffects();
        // Both flags are read before the fighters move, so a stop that begins during this step is
        // not counted down until the next one. A stopDelay of 2 set by a tick now goes to 1 and
        // then to 0 in the two steps after it, as long as stopTime stays above 0.
        const bool stopping = effects.stopTime > 0 && effects.stopDelay > 0;
        const bool frozen = effects.IsFrozen();
        if (effects.stopTime <= 0) effects.stopDelay = 0;
        // All fighters are controlled before the first one ticks, so no fighter's control sees an
        // opponent that has already moved on in this step.
        for (size_t i = 0; i < fighters_.size(); ++i) {
            if (control) {
                control(*fighters_[i], static_cast<int>(i));
            } else {
                fighters_[i]->Control();
            }
        }
        for (auto& f : fighters_) f->Tick();
        if (stopping) --effects.stopDelay;
        if (frozen) --effects.stopTime;
    }
    // Add sets the global player count to the size of this battle. Without this line a battle of
    // one fighter would leave a count of 1 to the tests that follow.
    ~Battle() { g_playerCount = 2; }

    // Members are destroyed in reverse order, so fighters_ goes first, while the effects, markers
    // and table handed to the fighters still exist. Keep fighters_ last.
    BattleEffects effects;

  private:
    Sprite markers_[6];
    FighterTable table_{};
    std::vector<std::unique_ptr<Fighter>> fighters_;
};

TEST_F(DemoFolder, EachFighterLoadsThroughTheEngineWithoutAMessage) {
    for (const FighterStyle& style : FIGHTER_STYLES) {
        Battle battle;
        Fighter& f = battle.Add(style, 320, 0, 0);
        EXPECT_EQ(f.pictureCount, P_COUNT) << style.folder;
        EXPECT_EQ(f.soundCount, S_COUNT) << style.folder;
        EXPECT_EQ(f.actionCount, A_COUNT) << style.folder;
        EXPECT_EQ(f.characterCount, 1) << style.folder;
        EXPECT_EQ(f.statusObjectCount, 4) << style.folder;
        ASSERT_TRUE(f.commandLists[0]) << style.folder;
        EXPECT_EQ(f.commandLists[0]->count, 8) << style.folder;
        for (int n = 0; n < P_COUNT; ++n)
            EXPECT_GT(f.sprites[n].Width(), 0) << style.folder << " picture " << n;
        for (int n = 0; n < S_COUNT; ++n)
            EXPECT_FALSE(f.sounds[n].IsEmpty()) << style.folder << " sound " << n;
        ASSERT_TRUE(f.mainActor);
        EXPECT_EQ(f.mainActor->action, A_NEUTRAL);
        EXPECT_EQ(f.hp.value, 800);
        // The status display of every slot stays on the screen: the rightmost origin is x 472.
        for (int i = 0; i < f.statusObjectCount; ++i) {
            const CStatusObject& o = *f.statusObjects[i];
            // A number is drawn as count digits side by side and needs that many picture widths;
            // the other kinds need one. From 472 there are 168 pixels to the right edge, so three
            // digits of 16 pixels each would fit up to an x of 120.
            const int places = o.kind == STATUS_NUMBER ? o.count : 1;
            EXPECT_LE(472 + o.x + f.sprites[o.picture].Width() * places, 640)
                << style.folder << " object " << i;
            EXPECT_LE(60 + o.y + f.sprites[o.picture].Height(), 480) << style.folder << " object " << i;
        }
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(DemoFolder, GameFilesReferOnlyToWhatTheirFighterHolds) {
    for (const FighterStyle& style : FIGHTER_STYLES) {
        SCOPED_TRACE(style.folder);
        const fighterdata::GameFileContents file = GameFile(style);
        const int actions = static_cast<int>(file.actions.size());
        ASSERT_EQ(actions, A_COUNT);
        ASSERT_EQ(file.characters.size(), 1u);
        EXPECT_EQ(file.basic.pictureCount, P_COUNT);
        EXPECT_EQ(file.basic.soundCount, S_COUNT);
        auto action = [&](int a) { return a >= 0 && a < actions; };
        auto optionalAction = [&](int a) { return a == NONE || action(a); };
        // A target passes when it is NONE, or when it names an existing action and a frame inside
        // it. The action is tested first because its number then indexes file.actions to get the
        // frame count.
        auto target = [&](const CJumpTarget& t) {
            return t.action == NONE || (action(t.action) && t.frame >= 0 &&
                                        t.frame < static_cast<int>(file.actions[t.action].frames.size()));
        };
        auto picture = [](int p) { return p >= 0 && p < P_COUNT; };

        const CCharacter& c = file.characters[0];
        for (int a : {c.neutralAction, c.walkAction, c.upJumpAction, c.forwardJumpAction, c.backJumpAction,
                      c.crouchMoveAction, c.fallAction, c.airNeutralAction, c.winAction, c.airWinAction})
            EXPECT_TRUE(action(a)) << a;
        for (int a : c.hitActions) EXPECT_TRUE(action(a)) << a;
        for (int a : c.hitImageActions) EXPECT_TRUE(action(a)) << a;
        EXPECT_TRUE(picture(c.shadowPicture));

        for (int a = 0; a < actions; ++a) {
            const CAction& r = file.actions[a].action;
            for (const CJumpTarget* t : {&r.onLanding, &r.onClashWin, &r.onClashLose, &r.onHit, &r.onGuarded,
                                         &r.onGuard, &r.onWall, &r.onApex})
                EXPECT_TRUE(target(*t)) << "action " << a;
            // Set by a frame that shows a picture for at least one step or that hands over to
            // another action. An action made only of sounds, checks and spawns would never let the
            // step end.
            bool waits = false;
            for (const CActionFrame& f : file.actions[a].frames) {
                switch (f.kind) {
                    case FRAME_MOTION:
                        EXPECT_TRUE(picture(f.picture)) << "action " << a;
                        EXPECT_GE(f.wait, 1) << "action " << a;
                        for (int mark : {f.hitMarkAction, f.guardMarkAction, f.clashMarkAction})
                            EXPECT_TRUE(optionalAction(mark)) << "action " << a;
                        waits = true;
                        break;
                    case FRAME_SOUND:
                        EXPECT_TRUE(f.sound >= 0 && f.sound < S_COUNT) << "action " << a;
                        break;
                    case FRAME_GOTO:
                        // target alone accepts NONE, which suits a reaction that may be absent but
                        // not a frame whose whole purpose is the jump. The HP check and the added
                        // sprite below are tested in the same way.
                        EXPECT_TRUE(action(f.gotoTarget.action) && target(f.gotoTarget)) << "action " << a;
                        waits = true;  // it passes on to an action that waits
                        break;
                    case FRAME_HP_CHECK:
                        EXPECT_TRUE(action(f.hpTarget.action) && target(f.hpTarget)) << "action " << a;
                        break;
                    case FRAME_ADD_SPRITE:
                        EXPECT_TRUE(action(f.spawnTarget.action) && target(f.spawnTarget)) << "action " << a;
                        break;
                    case FRAME_CONTROL_ENEMY:
                        EXPECT_TRUE(f.enemyImage >= 0 && f.enemyImage < 16) << "action " << a;
                        break;
                    case FRAME_ENEMY_ACTION:
                        EXPECT_TRUE(f.enemyReaction >= 0 && f.enemyReaction <= 12) << "action " << a;
                        break;
                    default:
                        break;
                }
            }
            EXPECT_TRUE(waits) << "action " << a << " would loop within one step";
        }
        ASSERT_EQ(file.commandLists.size(), 1u);
        for (const fighterdata::GameFileCommand& command : file.commandLists[0]) {
            EXPECT_FALSE(command.steps.empty());
            EXPECT_GE(command.command.timeLimit, 1);
            const CCommandResult& r = command.command.result;
            // A command may have no crouching or airborne result, but the standing one must be a
            // real action, hence the stricter check after the loop.
            for (int a : {r.standAction, r.crouchAction, r.airAction}) EXPECT_TRUE(optionalAction(a)) << a;
            EXPECT_TRUE(action(r.standAction));
        }
        for (const CStatusObject& o : file.statusObjects) {
            EXPECT_TRUE(picture(o.picture));
            if (o.kind == STATUS_NUMBER) {
                for (int d : o.digitPicture) EXPECT_TRUE(picture(d));
            }
        }
        ASSERT_EQ(file.cpuBlocks.size(), 1u);
        const fighterdata::GameFileCpuBlock& cpu = file.cpuBlocks[0];
        for (int a : {cpu.settings.lineMoveAction, cpu.settings.highGuardAction, cpu.settings.lowGuardAction})
            EXPECT_TRUE(action(a)) << a;
        // The patterns must use at least two kinds of box. Kind 0 is the close range, which the
        // test of the computer's attacks looks at more closely.
        std::set<int> kinds;
        for (const fighterdata::GameFileCpuPattern& p : cpu.patterns) {
            kinds.insert(p.pattern.rectKind);
            EXPECT_GT(p.pattern.rate, 0);
            EXPECT_FALSE(p.items.empty());
            for (const CCpuPatternItem& item : p.items) EXPECT_TRUE(action(item.action)) << item.action;
        }
        EXPECT_GE(kinds.size(), 2u);
    }
}

TEST_F(DemoFolder, WorkFilesOpenAsTheFighterOfTheGameFile) {
    for (const FighterStyle& style : FIGHTER_STYLES) {
        const std::string folder = FighterFolder(style);
        const auto path = compat::system::ResolvePath(folder + style.folder + ".nrd");
        ASSERT_TRUE(path) << style.folder;
        auto doc = std::make_unique<CNadriDoc>();
        doc->OnNewDocument();
        ASSERT_EQ(fighterdata::OpenWorkFile(*doc, path->string()), fighterdata::WorkFileStatus::OK)
            << style.folder;
        // Writing the opened document out must give the game file byte for byte, so both files
        // hold the same fighter. EXPECT_TRUE around the comparison keeps a failure from printing
        // two binary strings.
        EXPECT_TRUE(fighterdata::GameFileBytes(*doc) == Bytes(folder + "SetUp.kyv")) << style.folder;
        EXPECT_EQ(doc->m_strActionName[A_PUNCH], "パンチ");
        // The data folder, as the editor's basic page counts the pictures and sounds from it.
        EXPECT_EQ(doc->m_strFolder + "\\", folder);
        EXPECT_EQ(compat::system::FindEntries(doc->m_strFolder + "\\Bmp\\Gpc*.bmp").size(),
                  static_cast<size_t>(doc->m_Basic.pictureCount));
        EXPECT_EQ(compat::system::FindEntries(doc->m_strFolder + "\\Wav\\Snd*.wav").size(),
                  static_cast<size_t>(doc->m_Basic.soundCount));
    }
}

// One stretch of a script: the same directions and button held for a number of readings, one per
// step. There is no release between stretches, so the 14 and 1 readings of the sweep hold down for
// 15 steps, with the kick button joining in the last.
struct PadInput {
    const char* directions;
    int button;
    int readings;
};

struct MoveCase {
    const char* name;
    std::vector<PadInput> script;
    int action;    // the action the script reaches
    bool settles;  // and the fighter stands in neutral on the ground after it
};

TEST_F(DemoFolder, APlayersPadReachesEveryMove) {
    // Where settles is true, the script ends in an idle stretch in which the move must finish,
    // such as 90 steps for a jump and 30 for a punch. Crouch and low guard end with down still
    // held, so they cannot settle. The shot is a sequence: down, down-right, then right together
    // with button 1 for a single reading.
    const MoveCase cases[] = {
        {"walk", {{"r", 0, 40}, {"", 0, 20}}, A_WALK, true},
        {"crouch", {{"d", 0, 30}}, A_CROUCH, false},
        {"up jump", {{"u", 0, 14}, {"", 0, 90}}, A_UP_JUMP, true},
        {"forward jump", {{"ur", 0, 12}, {"", 0, 90}}, A_FORWARD_JUMP, true},
        {"back jump", {{"ul", 0, 12}, {"", 0, 90}}, A_BACK_JUMP, true},
        {"punch", {{"", 1, 1}, {"", 0, 30}}, A_PUNCH, true},
        {"kick", {{"", 2, 1}, {"", 0, 30}}, A_KICK, true},
        {"uppercut", {{"", 3, 1}, {"", 0, 40}}, A_UPPERCUT, true},
        {"high guard", {{"", 4, 20}, {"", 0, 10}}, A_GUARD_HIGH, true},
        {"low guard", {{"d", 0, 14}, {"d", 4, 10}}, A_GUARD_LOW, false},
        {"throw", {{"", 5, 1}, {"", 0, 30}}, A_THROW, true},
        {"crouch punch", {{"d", 0, 14}, {"d", 1, 1}, {"", 0, 30}}, A_CROUCH_PUNCH, true},
        {"sweep", {{"d", 0, 14}, {"d", 2, 1}, {"", 0, 40}}, A_SWEEP, true},
        {"air punch", {{"u", 0, 14}, {"", 0, 6}, {"", 1, 1}, {"", 0, 90}}, A_AIR_PUNCH, true},
        {"air kick", {{"u", 0, 14}, {"", 0, 6}, {"", 2, 1}, {"", 0, 90}}, A_AIR_KICK, true},
        {"shot", {{"d", 0, 3}, {"dr", 0, 3}, {"r", 1, 1}, {"", 0, 60}}, A_SHOT, true},
        {"line move", {{"", 6, 1}, {"", 0, 90}}, A_LINE_MOVE, true},
    };
    for (const FighterStyle& style : FIGHTER_STYLES) {
        for (const MoveCase& c : cases) {
            SCOPED_TRACE(std::string(style.folder) + " " + c.name);
            // Battle and pad are new for each case, so no move inherits a position or input
            // history from the one before.
            Battle battle;
            Fighter& f = battle.Add(style, 320, 0, 0);
            Pad pad;
            // A move is usually over by the end of its script, so the actions are collected after
            // every step. Spawned actors are kept apart because a projectile runs its own action
            // beside the main actor's.
            std::set<int> seen, spawned;
            for (const PadInput& in : c.script) {
                for (int r = 0; r < in.readings; ++r) {
                    battle.Step([&](Fighter& fighter, int) {
                        fighter.ControlHuman(pad.Read(in.directions, in.button));
                    });
                    ASSERT_TRUE(f.mainActor);
                    seen.insert(f.mainActor->action);
                    for (int i = 0; i < f.spawnedCount; ++i) spawned.insert(f.SpawnedAt(i)->action);
                }
            }
            EXPECT_TRUE(seen.count(c.action));
            const Actor& m = *f.mainActor;
            if (c.settles) {
                EXPECT_EQ(m.action, A_NEUTRAL);
                EXPECT_EQ(m.controlMode, 0);
                EXPECT_EQ(m.airborne, 0);
                EXPECT_EQ(m.y, static_cast<float>(m.groundY));
            }
            // Both scripts leave the ground and must come down through the landing action, not
            // straight into neutral.
            if (c.action == A_UP_JUMP || c.action == A_AIR_PUNCH) {
                EXPECT_TRUE(seen.count(A_LAND));
            }
            if (c.action == A_WALK) {
                EXPECT_GT(m.x, 330.0f);
            }
            // Add places every fighter on the front line, so a single press has to end on the back
            // one.
            if (c.action == A_LINE_MOVE) {
                EXPECT_EQ(m.groundLine, LINE_BACK);
            }
            if (c.action == A_SHOT) {
                EXPECT_TRUE(spawned.count(A_PROJECTILE));
                // It flew its way and is gone.
                for (int r = 0; r < 150; ++r) battle.Step();
                // The projectile had the 60 idle steps of the script and these 150 to finish. A
                // count of 0 shows that its actor was removed too, not merely that it left the
                // screen.
                EXPECT_EQ(f.spawnedCount, 0);
            }
        }
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// A placed rectangle of an actor at (x, y) facing `facing`.
CRect4 Placed(const CRect4& r, int x, int y, int facing) {
    // Facing the other way mirrors the rectangle about x. Left and right trade places in the
    // subtraction, so left stays the smaller value, as Touch needs: at x 400 a rectangle from 10
    // to 50 becomes 350 to 390.
    return facing == 0 ? CRect4{x + r.left, y + r.top, x + r.right, y + r.bottom}
                       : CRect4{x - r.right, y + r.top, x - r.left, y + r.bottom};
}

// The comparisons are strict, so sharing an edge is not touching: a rectangle that ends at 350
// misses one that starts at 350.
bool Touch(const CRect4& a, const CRect4& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Skips sounds and other frames that come before the first picture. Without any picture it falls
// back to the first frame, so the action must hold at least one. The reference points into the
// action and must not outlive it.
const CActionFrame& FirstPicture(const fighterdata::GameFileAction& action) {
    for (const CActionFrame& f : action.frames) {
        if (f.kind == FRAME_MOTION) return f;
    }
    return action.frames.front();
}

// The computer walks up to its distance and faces its target; there, every close-range pattern sees
// the opponent standing in its box and every attack of the pattern reaches it and does damage.
TEST_F(DemoFolder, ComputerPlayAttacksReachAndHurtEveryOpponent) {
    // The attacker stands at X facing right, and the defender stands cpu.distance further on,
    // facing left, on the same ground. Only the files are read and no battle is stepped, so timing
    // plays no part in the result.
    constexpr int X = 200, GROUND = GROUND_Y_FRONT;
    for (const FighterStyle& attacker : FIGHTER_STYLES) {
        const fighterdata::GameFileContents a = GameFile(attacker);
        ASSERT_EQ(a.cpuBlocks.size(), 1u);
        const CCpuSettings& cpu = a.cpuBlocks[0].settings;
        for (const FighterStyle& defender : FIGHTER_STYLES) {
            SCOPED_TRACE(std::string(attacker.folder) + " on " + defender.folder);
            const fighterdata::GameFileContents d = GameFile(defender);
            const CActionFrame& standing = FirstPicture(d.actions[d.characters[0].neutralAction]);
            // Where a standing defender can be hit: up to two upper and two lower rectangles of
            // its first neutral picture, without those switched off. With a distance of 60 they
            // would be mirrored about x 260.
            std::vector<CRect4> hurt;
            for (int k = 0; k < 2; ++k) {
                if (standing.rects.upperHurtRectOn[k])
                    hurt.push_back(Placed(standing.rects.upperHurtRect[k], X + cpu.distance, GROUND, 1));
                if (standing.rects.lowerHurtRectOn[k])
                    hurt.push_back(Placed(standing.rects.lowerHurtRect[k], X + cpu.distance, GROUND, 1));
            }
            ASSERT_FALSE(hurt.empty());
            auto hurts = [&](const CRect4& r) {
                for (const CRect4& h : hurt)
                    if (Touch(r, h)) return true;
                return false;
            };
            int closePatterns = 0;
            for (const fighterdata::GameFileCpuPattern& p : a.cpuBlocks[0].patterns) {
                if (p.pattern.rectKind != 0) continue;
                ++closePatterns;
                const CRect4 box = Placed(
                    {p.pattern.box[0], p.pattern.box[1], p.pattern.box[2], p.pattern.box[3]}, X, GROUND, 0);
                EXPECT_TRUE(hurts(box)) << "pattern box";
                int attacks = 0;
                for (const CCpuPatternItem& item : p.items) {
                    for (const CActionFrame& f : a.actions[item.action].frames) {
                        if (f.kind != FRAME_MOTION || f.attackAttribute == 0) continue;
                        ++attacks;
                        EXPECT_GT(f.power, 0) << "action " << item.action;
                        EXPECT_TRUE(f.rects.attackRectOn[0]);
                        // The rectangle is placed where the attacker started, so every attack
                        // frame has to reach without help from any movement in its action.
                        EXPECT_TRUE(hurts(Placed(f.rects.attackRect[0], X, GROUND, 0)))
                            << "action " << item.action;
                    }
                }
                EXPECT_GT(attacks, 0);
            }
            EXPECT_GE(closePatterns, 3);
        }
    }
}

TEST_F(DemoFolder, AFighterOutOfHpIsKnockedOutAndLeavesPlay) {
    for (const FighterStyle& style : FIGHTER_STYLES) {
        SCOPED_TRACE(style.folder);
        Battle battle;
        Fighter& f = battle.Add(style, 320, 0, 0);
        for (int s = 0; s < 10; ++s) battle.Step();
        // The HP is emptied by hand because no collision pass runs here that could do it. The ten
        // steps before it let the fighter stand in play first.
        f.hp.SetValue(0);
        std::set<int> seen;
        bool flashed = false;
        for (int s = 0; s < 600 && f.mainActor; ++s) {
            // The action is noted before the step, since mainActor may be null after it, which
            // also ends the loop. The flash is remembered from whichever step shows it, as it need
            // not last until the end.
            seen.insert(f.mainActor->action);
            battle.Step();
            flashed = flashed || battle.effects.flashOn;
        }
        EXPECT_EQ(f.mainActor, nullptr);
        EXPECT_TRUE(seen.count(A_KO_FALL));
        EXPECT_TRUE(seen.count(A_KO));
        EXPECT_TRUE(flashed);
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(DemoFolder, VictoryActionsPlayToTheirEndOnTheGroundAndFromTheAir) {
    for (const FighterStyle& style : FIGHTER_STYLES) {
        for (bool inTheAir : {false, true}) {
            SCOPED_TRACE(std::string(style.folder) + (inTheAir ? " in the air" : " on the ground"));
            Battle battle;
            Fighter& f = battle.Add(style, 320, 0, 0);
            Pad pad;
            // Up held for 20 steps brings the fighter into a jump, while 5 idle steps leave it
            // standing. The assertion below confirms this through stance, which is 0 in the air.
            for (int s = 0; s < (inTheAir ? 20 : 5); ++s) {
                battle.Step(
                    [&](Fighter& fighter, int) { fighter.ControlHuman(pad.Read(inTheAir ? "u" : "", 0)); });
            }
            Actor& m = *f.mainActor;
            ASSERT_EQ(m.stance == 0, inTheAir);
            // As the battle starts them.
            m.action = m.stance == 0 ? m.airWinAction : m.winAction;
            // frame and wait still belong to the interrupted action, so they start again with the
            // new one. controlMode stays at 1 while the victory plays, and its return to 0 ends
            // the loop below before the limit of 400 steps.
            m.frame = 0, m.controlMode = 1, m.wait = 0;
            std::set<int> seen;
            int s = 0;
            for (; s < 400 && m.controlMode == 1; ++s) {
                battle.Step([&](Fighter& fighter, int) { fighter.ControlHuman(pad.Read("", 0)); });
                seen.insert(m.action);
            }
            EXPECT_TRUE(seen.count(A_WIN));
            EXPECT_EQ(m.controlMode, 0);
            EXPECT_EQ(m.y, static_cast<float>(m.groundY));
        }
    }
}

// Every pair steps through a fight: one fighter on a player's pad that walks in and attacks, the
// other played by the computer.
TEST_F(DemoFolder, EveryPairRunsThroughAFightLoop) {
    // One round is 222 readings, so 3000 steps run it 13 times and go 114 readings into the next.
    // Each entry needs at least 1 reading, because the script moves on when the counter hits
    // exactly 0.
    const PadInput loop[] = {{"r", 0, 50}, {"", 1, 1},  {"", 0, 20}, {"", 2, 1},    {"", 0, 30}, {"d", 0, 3},
                             {"dr", 0, 3}, {"r", 1, 1}, {"", 0, 40}, {"ur", 0, 12}, {"", 2, 1},  {"", 0, 60}};
    for (const FighterStyle& first : FIGHTER_STYLES) {
        for (const FighterStyle& second : FIGHTER_STYLES) {
            SCOPED_TRACE(std::string(first.folder) + " and " + second.folder);
            Battle battle;
            Fighter& player = battle.Add(first, 80, 0, 0);
            Fighter& computer = battle.Add(second, 560, 1, ComputerControlDevice());
            Pad pad;
            size_t at = 0;
            int left = loop[0].readings;
            for (int s = 0; s < 3000; ++s) {
                battle.Step([&](Fighter& f, int slot) {
                    // Slot 1 is left to the engine's own control. The script therefore advances
                    // only on slot 0's turn, once per step.
                    if (slot == 1) return f.Control();
                    f.ControlHuman(pad.Read(loop[at].directions, loop[at].button));
                    if (--left == 0) at = (at + 1) % std::size(loop), left = loop[at].readings;
                });
                for (Fighter* f : {&player, &computer}) {
                    ASSERT_TRUE(f->mainActor);
                    // Checked after every step, so a fighter that leaves the screen and comes back
                    // is still caught. y grows downwards, so a value above groundY would mean
                    // sinking through the floor.
                    ASSERT_GE(f->mainActor->x, 0.0f);
                    ASSERT_LE(f->mainActor->x, 640.0f);
                    ASSERT_LE(f->mainActor->y, static_cast<float>(f->mainActor->groundY));
                }
            }
        }
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

}  // namespace
