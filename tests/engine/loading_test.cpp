/*
 * Writes small game files and pictures to disk and checks what a fighter makes of them, from
 * reading the records and counting the media to the first placement in a battle. GameFileBuilder
 * appends tagged records in file order, the EngineLoading fixture puts the bytes into a folder of
 * the test's own, and LoadGameFile or LoadMedia reads them back. The order of records matters,
 * because frames, steps, patterns and items belong to the last owner opened before them. The
 * placement tests need no files: they add a character, finish the loading and then call Place.
 * Message boxes, the quit state and the player count are global and are reset or set where a test
 * depends on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compat/system/message_box.h"
#include "engine_fixture.h"
#include "platform/Window.h"
#include "tests/compat_system/fifo_reader.h"

namespace {

using namespace engine_test;
namespace fs = std::filesystem;

// The bytes of a game file, written the way the editor lays them out.
class GameFileBuilder {
  public:
    // Appends the low byte first: 258 becomes 02 01 00 00. The shift is done on the unsigned
    // value, so a negative number keeps its bit pattern, and -1 gives four FF bytes.
    GameFileBuilder& Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The record's bytes as held in memory (this machine is little-endian, like the file).
    template <typename R>
    GameFileBuilder& Record(std::int32_t tag, const R& record) {
        // The tag comes first, then the object byte for byte. This works only for plain data
        // without pointers, whose size in memory equals its size in the file.
        Int(tag);
        bytes_.append(reinterpret_cast<const char*>(&record), sizeof record);
        return *this;
    }
    // The leading 0 is this record's own tag at the start of the file; a 0 after the other records
    // marks the end. Both maxima come before the two current values.
    GameFileBuilder& Basic(int pictures, int sounds, int maxHp, int maxMp, int hp, int mp) {
        return Int(0).Int(pictures).Int(sounds).Int(maxHp).Int(maxMp).Int(hp).Int(mp);
    }
    // The parameter type matters: an Actor passed here is written as its CCharacter part alone,
    // because Record takes the size from the declared type and not from the larger object.
    GameFileBuilder& Character(const CCharacter& a) { return Record(3, a); }
    const std::string& bytes() const { return bytes_; }

  private:
    // Used as a byte buffer. It holds zero bytes, so its length must come from size() and never
    // from a terminator.
    std::string bytes_;
};

// A fighter folder below the test's own folder, where the game looks for its files.
class EngineLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        // The paths in this fixture are relative, so the working directory is first moved to the
        // folder of the test program. Each test then gets a folder named after itself, emptied of
        // anything an aborted run left behind.
        fs::current_path(fs::canonical("/proc/self/exe").parent_path());
        root_ = fs::path("engine_fighters") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_);
        compat::system::ClearShownBoxes();
        g_quitState = 0;
    }
    void TearDown() override { fs::remove_all(root_); }

    // The folder as the game names it, ending with a backslash.
    std::string GameFolder() const { return "engine_fighters\\" + root_.filename().string() + "\\"; }
    void Write(const fs::path& relative, const std::string& bytes) {
        // Creates subfolders such as Bmp on the way. The stream is a temporary, so the file is
        // closed and complete when the statement ends.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    fs::path root_;
};

// The level is the first integer of an action record. The tests use it as a mark to tell loaded
// actions apart.
ActionInts ActionWithLevel(int level) {
    ActionInts a = GameAction();
    a[0] = level;
    return a;
}

TEST_F(EngineLoading, AWholeGameFileBecomesTheFightersObjects) {
    Actor first = EditorCharacter();
    first.neutralAction = 1;
    Actor sprite = EditorCharacter();
    sprite.kind = 2;  // skipped without taking a number
    Actor second = EditorCharacter();
    second.shadowPicture = 7;
    CCommand command;
    command.ResetForGame();
    command.timeLimit = 12;
    command.result.standAction = 1;
    CCommandStep step;
    step.mask.state[INPUT_BUTTON1] = 1;
    step.required.state[INPUT_BUTTON1] = 1;
    CStatusObject object;
    object.kind = 5;
    object.count = 3;
    CCpuSettings block;
    block.patternCount = 44;  // the file's own count is never taken
    block.lineMoveAction = 2;
    CCpuPattern pattern;
    pattern.itemCount = 9;
    pattern.rate = 250;

    GameFileBuilder file;
    // mp is given as 300 with a maximum of 200, to show that the loader clamps what the file says.
    file.Basic(99, 99, 1000, 200, 900, 300);
    file.Character(first).Character(sprite).Character(second);
    // A counter record holds value, maximum and minimum. The second starts at 50 with a maximum of
    // 20 and is cut to 20.
    file.Record(4, std::array<std::int32_t, 3>{5, 10, 0}).Record(4, std::array<std::int32_t, 3>{50, 20, 0});
    // The frames with tag 2 belong to the action with tag 1 before them, so the first action gets
    // two frames and the second gets one.
    file.Record(1, ActionWithLevel(3)).Record(2, Motion(4, 1).ints()).Record(2, Motion(2, 2).ints());
    file.Record(1, ActionWithLevel(4)).Record(2, FrameBuilder(FRAME_SOUND).Set(fi::sound, 3).ints());
    file.Int(12);  // an unknown tag, skipped by itself
    // Tag 5 opens a command list, 6 adds a command to it and 7 adds a step to that command. The
    // second 5 opens a list that stays empty, which must still exist and differ from a list the
    // file never opened.
    file.Int(5).Record(6, command).Record(7, step).Record(7, step).Int(5);
    file.Record(8, object);
    // Block, pattern and item nest in the same way. The second block follows without patterns and
    // must not inherit those of the first.
    file.Record(9, block).Record(10, pattern).Record(11, std::array<std::int32_t, 2>{1, 30});
    file.Record(9, block);
    file.Int(0);
    Write("SetUp.kyv", file.bytes());

    Fighter f;
    ASSERT_TRUE(f.LoadGameFile(GameFolder()));
    EXPECT_EQ(f.folder, GameFolder());
    // The file has three character records, but the sprite between them takes no number, so the
    // second character sits at index 1.
    EXPECT_EQ(f.characterCount, 2);
    ASSERT_EQ(f.mainActor, f.characters[0].get());
    EXPECT_EQ(f.characters[1]->shadowPicture, 7);
    EXPECT_EQ(f.mainActor->coordMode, 2);
    EXPECT_EQ(f.mainActor->shadowShown, 1);
    EXPECT_EQ(f.hp.value, 900);
    EXPECT_EQ(f.hp.maximum, 1000);
    EXPECT_EQ(f.mp.value, 200);  // clamped to the maximum
    EXPECT_EQ(f.timer.maximum, 30000);
    EXPECT_EQ(f.pictureCount, 99);  // until the media are counted
    EXPECT_EQ(f.counterCount, 2);
    EXPECT_EQ(f.counters[1]->value, 20);
    ASSERT_EQ(f.actionCount, 2);
    EXPECT_EQ(f.actions[0]->level, 3);
    EXPECT_EQ(f.actions[0]->frameCount, 2);
    EXPECT_EQ(f.actions[1]->frameCount, 1);
    ASSERT_TRUE(f.commandLists[0]);
    EXPECT_EQ(f.commandLists[0]->count, 1);
    EXPECT_EQ(f.commandLists[0]->commands[0]->stepCount, 2);
    EXPECT_EQ(f.commandLists[0]->commands[0]->timeLimit, 12);
    ASSERT_TRUE(f.commandLists[1]);
    EXPECT_EQ(f.commandLists[1]->count, 0);
    EXPECT_EQ(f.statusObjectCount, 1);
    EXPECT_EQ(f.statusObjects[0]->count, 3);
    EXPECT_EQ(f.cpuSettingsCount, 2);
    EXPECT_EQ(f.cpuSettings[0].PatternCount(), 1);
    EXPECT_EQ(f.cpuSettings[0].settings.lineMoveAction, 2);
    EXPECT_EQ(f.cpuSettings[0].patterns[0]->pattern.rate, 250);
    // The record said 9, but one item followed. The count comes from the items actually read, so
    // it cannot point past them.
    EXPECT_EQ(f.cpuSettings[0].patterns[0]->pattern.itemCount, 1);
    EXPECT_EQ(f.cpuSettings[1].PatternCount(), 0);
    EXPECT_TRUE(compat::system::ShownBoxes().empty());
}

// The hp value marks which file was read. The files are written out of order, and the wanted one
// has its extension in capitals, so the search must sort the names and ignore the case of the
// extension.
TEST_F(EngineLoading, TheFirstGameFileInSortedOrderIsRead) {
    for (auto [name, hp] : {std::pair{"b.kyv", 2}, std::pair{"A.KYV", 1}, std::pair{"c.kyv", 3}}) {
        GameFileBuilder file;
        file.Basic(0, 0, 100, 0, hp, 0).Character(EditorCharacter()).Int(0);
        Write(name, file.bytes());
    }
    // Its name sorts before the files, so a loader that took folders too would pick it first.
    fs::create_directories(root_ / "0.kyv");  // a folder is no game file
    Fighter f;
    ASSERT_TRUE(f.LoadGameFile(GameFolder()));
    EXPECT_EQ(f.hp.value, 1);
}

// All the failures end in the same way: one message box, the quit state 2 and no main actor. A
// file that loads but holds only sprites counts as having no character.
TEST_F(EngineLoading, AMissingShortOrCharacterlessFileStopsTheLoadingAndTheGame) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    GameFileBuilder noCharacter;
    noCharacter.Basic(0, 0, 10, 10, 10, 10).Record(1, GameAction()).Int(0);
    GameFileBuilder onlySprites;
    Actor sprite = EditorCharacter();
    sprite.kind = 2;
    onlySprites.Basic(0, 0, 10, 10, 10, 10).Character(sprite).Int(0);
    GameFileBuilder shortHeader;
    // The header needs six integers after its tag, and this one stops after two.
    shortHeader.Int(0).Int(1).Int(2);
    const Case cases[] = {{"none", ""},
                          {"short", shortHeader.bytes()},
                          {"no character", noCharacter.bytes()},
                          {"only sprites", onlySprites.bytes()},
                          // Not a file at all: opening it must not wait for a writer.
                          {"fifo", ""}};
    for (const Case& c : cases) {
        // The folder is emptied for each case, or the file of the previous case would be found
        // again.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // A plain open for reading on a fifo blocks until a writer appears, and none ever does.
        // The helper reports such a block as an empty result instead of letting the test hang.
        if (std::string(c.name) == "fifo")
            ASSERT_EQ(::mkfifo((root_ / "x.kyv").c_str(), 0600), 0);
        else if (std::string(c.name) != "none")
            Write("x.kyv", c.bytes);
        compat::system::ClearShownBoxes();
        g_quitState = 0;
        Fighter f;
        const auto loaded =
            testing_fifo::ReadWithoutWriter(root_ / "x.kyv", [&] { return f.LoadGameFile(GameFolder()); });
        ASSERT_TRUE(loaded) << c.name << ": blocked in open";
        EXPECT_FALSE(*loaded) << c.name;
        auto boxes = compat::system::ShownBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].title, "メッセージ");
        // The message names the folder and the search pattern, so the text is searched for both.
        EXPECT_NE(boxes[0].text.find(GameFolder() + "*.kyvﾌｧｲﾙが見つかりません"), std::string::npos)
            << boxes[0].text;
        EXPECT_EQ(g_quitState, 2) << c.name;
        EXPECT_EQ(f.mainActor, nullptr);
        f.Place(0, 0, 0, 80, 0, 0, nullptr, nullptr, nullptr);  // nothing to place
        f.Tick();
    }
}

TEST_F(EngineLoading, ACutFileLoadsWhatItHoldsAndLimitsDropTheirDependents) {
    GameFileBuilder file;
    file.Basic(0, 0, 10, 10, 10, 10).Character(EditorCharacter());
    // The limit is 1024 actions, and the level holds the running number. The last one kept must
    // therefore have level 1023.
    for (int i = 0; i < 1025; ++i) file.Record(1, ActionWithLevel(i));
    file.Record(2, Motion(3).ints());  // belongs to the dropped 1025th action
    for (int k = 0; k < 6; ++k) {
        CCommand command;
        command.ResetForGame();
        file.Int(5)
            .Record(6, command)
            .Record(7, CCommandStep{});  // the sixth list and its command are dropped
    }
    CCpuPattern pattern;
    file.Record(10, pattern);  // no block yet
    file.Record(9, CCpuSettings{});
    // The first pattern of the file came before any block and was dropped. These count from zero
    // in the new block, and the last of them is one too many.
    for (int p = 0; p < 1025; ++p) file.Record(10, pattern);
    file.Record(11, std::array<std::int32_t, 2>{4, 4});  // follows the dropped 1025th pattern
    std::string bytes = file.bytes();
    // The length is given because the text contains zero bytes and would otherwise end after the
    // first one. Tag 3 announces a character, but only two bytes of it follow.
    bytes += std::string("\x03\x00\x00\x00\x01\x02", 6);  // a character record cut short, no end tag
    Write("cut.kyv", bytes);

    Fighter f;
    ASSERT_TRUE(f.LoadGameFile(GameFolder()));
    EXPECT_EQ(f.actionCount, 1024);
    EXPECT_EQ(f.actions[1023]->level, 1023);
    // The frame after the dropped action must vanish with it. Attached to the last action kept, it
    // would give a count of 1 here.
    EXPECT_EQ(f.actions[1023]->frameCount, 0);
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(f.commandLists[k]);
        EXPECT_EQ(f.commandLists[k]->count, 1);
        EXPECT_EQ(f.commandLists[k]->commands[0]->stepCount, 1);
    }
    EXPECT_EQ(f.cpuSettings[0].PatternCount(), 1024);
    // The same rule holds for items: the one behind the dropped pattern must not land in the
    // 1024th.
    for (const auto& p : f.cpuSettings[0].patterns) EXPECT_EQ(p->pattern.itemCount, 0);
    EXPECT_EQ(f.characterCount, 1);
}

// A bottom-up 24-bit picture of w x h.
std::string Bitmap(int w, int h) {
    // Rows are padded to a multiple of four bytes: 10 pixels need 30 bytes and take 32, 11 pixels
    // need 33 and take 36.
    int row = (w * 3 + 3) / 4 * 4;
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte picture header.
    int size = 54 + row * h;
    std::string b(static_cast<std::size_t>(size), '\0');
    // Writes the lowest n bytes of v, low byte first, at a fixed offset. The fields not written
    // keep the zeros the string was filled with.
    auto put = [&b](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[static_cast<std::size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<std::uint32_t>(row * h), 4);
    return b;
}

TEST_F(EngineLoading, MediaAreCountedWithoutCaseAndLoadedByNumber) {
    Write("Bmp/Gpc000.bmp", Bitmap(10, 20));
    Write("Bmp/gpc001.BMP", Bitmap(11, 21));
    Write("Bmp/GPC003.bmp", Bitmap(13, 23));  // 002 is missing: the count is 3, 003 is never loaded
    // Neither this picture nor the folder below may be counted: one lacks the gpc prefix and the
    // other is no file.
    Write("Bmp/face.bmp", Bitmap(2, 2));
    fs::create_directories(root_ / "Bmp" / "Gpc_folder.bmp");
    // The sound is counted by its name alone. Its content cannot be loaded, so the count is 1
    // while the sound itself stays empty.
    Write("wav/SND000.WAV", "not a wave");
    Fighter f;
    f.folder = GameFolder();
    f.LoadMedia(nullptr);
    // The count is the number of matching files, not the highest number plus one. With 000, 001
    // and 003 present, the numbers 0 to 2 are loaded.
    EXPECT_EQ(f.pictureCount, 3);
    EXPECT_EQ(f.soundCount, 1);
    EXPECT_EQ(f.sprites[0].Width(), 10);
    EXPECT_EQ(f.sprites[1].Height(), 21);
    EXPECT_EQ(f.sprites[2].Width(), 0);  // failed to load: an empty handle
    EXPECT_EQ(f.sprites[3].Width(), 0);
    EXPECT_TRUE(f.sounds[0].IsEmpty());
    EXPECT_EQ(f.PictureWidth(1), 11);
    EXPECT_EQ(f.PictureWidth(5000), 0);

    // A picture frame naming the missing picture or one beyond the list does nothing harmful.
    TestFighter t;
    // The first frame lasts two steps, so the third Tick reaches the one with picture 4000.
    int act = t.AddPlainAction(Motion(2, 2), Motion(2, 4000));
    t.main().action = act;
    t.main().controlMode = 1;
    t.f->Tick();
    t.f->Tick();
    t.f->Tick();
    EXPECT_EQ(t.main().picture, 4000);
    // A picture that is not there has no height to subtract, so the screen position is the actor's
    // own y.
    EXPECT_EQ(t.main().screenY, static_cast<int>(t.main().y));
}

TEST_F(EngineLoading, PictureCountsAreCutTo1024BeforeLoading) {
    const std::string picture = Bitmap(1, 1);
    for (int n = 0; n < 1030; ++n) {
        char name[32];
        // The format pads to three digits but does not cut, so the names go on from gpc999 to
        // gpc1000. Sprite 1023 having a width shows that the loader builds four-digit names too.
        std::snprintf(name, sizeof name, "bmp/gpc%03d.bmp", n);
        Write(name, picture);
    }
    Fighter f;
    f.folder = GameFolder();
    f.LoadMedia(nullptr);
    EXPECT_EQ(f.pictureCount, 1024);
    EXPECT_EQ(f.sprites[1023].Width(), 1);
    EXPECT_TRUE(compat::system::ShownBoxes().empty());
}

TEST(EnginePlacement, EachStartPositionPutsTheMainActorOnItsLine) {
    struct Case {
        int x, line, facing;
        float y;
    };
    const Case positions[] = {{80, 0, 0, 460},  {560, 0, 1, 460}, {80, 1, 0, 400},
                              {560, 1, 1, 400}, {320, 0, 0, 460}, {320, 1, 1, 400}};
    BattleEffects effects;
    FighterTable table{};
    for (int slot = 0; slot < 6; ++slot) {
        const Case& c = positions[slot];
        Fighter f;
        Actor character = EditorCharacter();
        character.neutralAction = 4;
        f.AddCharacter(character);
        ASSERT_TRUE(f.FinishLoading());
        f.Place(slot, slot, 1, c.x, c.line, c.facing, nullptr, &effects, &table);
        const Actor& m = *f.mainActor;
        EXPECT_EQ(m.x, static_cast<float>(c.x));
        EXPECT_EQ(m.y, c.y);
        EXPECT_EQ(m.groundY, static_cast<int>(c.y));
        EXPECT_EQ(m.groundLine, c.line);
        EXPECT_EQ(m.facing, c.facing);
        EXPECT_EQ(m.action, 4);
        EXPECT_EQ(m.airborne, 0);
        EXPECT_EQ(f.slot, slot);
        EXPECT_EQ(f.controlDevice, 1);
        EXPECT_EQ(f.effects, &effects);
    }
}

TEST(EnginePlacement, WithoutAGroundNeutralTheEditorsAirNeutralIsTakenElseAMessage) {
    compat::system::ClearShownBoxes();
    Fighter air;
    air.AddCharacter(EditorCharacter());  // the editor's air neutral action is 0
    air.FinishLoading();
    // Without a ground neutral action the actor counts as airborne, but it still starts at the
    // height of its line, 400.
    air.Place(3, 1, 0, 560, 1, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(air.mainActor->airborne, 1);
    EXPECT_EQ(air.mainActor->action, 0);
    EXPECT_EQ(air.mainActor->y, 400.0f);

    Fighter none;
    Actor character = EditorCharacter();
    character.airNeutralAction = NONE;
    // The current action is cleared too, because the test expects it to be NONE still after Place
    // and two Ticks. A value left by the editor would hide whether an action was set.
    character.action = NONE;
    none.AddCharacter(character);
    none.FinishLoading();
    none.Place(0, 0, 0, 80, 0, 0, nullptr, nullptr, nullptr);
    auto boxes = compat::system::ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("移動アクションが設定されていません"), std::string::npos);
    EXPECT_EQ(none.mainActor->action, NONE);
    none.Tick();  // an actor in no action stands still
    none.Tick();
    EXPECT_EQ(none.mainActor->action, NONE);
}

TEST(EngineFighter, ConstructionTargetsAPlayerAndAnEmptyBattleIsGuarded) {
    int saved = g_playerCount;
    // With no players there is no range to pick a target from, and the result must be 0.
    g_playerCount = 0;
    Fighter lonely;
    EXPECT_EQ(lonely.cpuTarget, 0);
    g_playerCount = 6;
    // The target is picked at random, so several constructions are checked against the range 0 to
    // 5.
    for (int i = 0; i < 20; ++i) {
        Fighter f;
        EXPECT_GE(f.cpuTarget, 0);
        EXPECT_LT(f.cpuTarget, 6);
    }
    // The count is global and is put back for the tests that follow.
    g_playerCount = saved;
}

}  // namespace

namespace {

using namespace engine_test;

TEST_F(EngineLoading, PicturesGiveTheScreenPositionTheWallsAndThePictureRange) {
    Write("bmp/gpc000.bmp", Bitmap(11, 30));
    TestFighter t;
    t.f->folder = GameFolder();
    t.f->LoadMedia(nullptr);
    ASSERT_EQ(t.f->PictureWidth(0), 11);
    int act = t.AddPlainAction(Motion(100, 0));
    Actor& m = t.main();
    m.action = act;
    m.picture = 0;
    m.x = 100.0f;
    m.y = 460.0f;
    m.groundY = 460;
    t.f->MoveActor(m);
    // The picture is centred on x: 100 - 5 = 95 facing right, and 100 - 6 = 94 facing left. Its
    // lower edge stands on y, so the top is at 460 - 30 = 430.
    EXPECT_EQ(m.screenX, 95);  // half of 11 rounded down
    EXPECT_EQ(m.screenY, 430);
    m.facing = 1;
    t.f->MoveActor(m);
    EXPECT_EQ(m.screenX, 94);  // and rounded up when facing left

    m.facing = 0;
    // With x at 641 the picture would cover 636 to 647. Moving it back to the wall at 640 also
    // lowers x by 7 to 634, so position and picture stay together.
    m.x = 641.0f;  // the picture ends 7 pixels past the right wall
    t.f->MoveActor(m);
    EXPECT_EQ(m.screenX + 11, 640);
    EXPECT_EQ(m.x, 634.0f);

    // The picture range of the distance branch uses the opponent's own picture.
    TestFighter opponent;
    opponent.f->folder = GameFolder();
    opponent.f->LoadMedia(nullptr);
    opponent.f->slot = 1;
    // The distance branch finds opponents through the shared table, so the second fighter is
    // entered under its slot and the player count is raised to cover it.
    t.table[1] = opponent.f.get();
    g_playerCount = 2;
    Actor& o = opponent.main();
    o.picture = 0;
    o.groundLine = 0;
    // With its 11 x 30 picture the opponent covers x 200 to 211 and y 400 to 430.
    o.screenX = 200;
    o.screenY = 400;
    m.x = 150.0f;
    m.y = 460.0f;
    m.facing = 0;
    m.groundLine = 0;
    FrameBuilder range(FRAME_DISTANCE_BRANCH);
    range.Set(fi::rangeRectKind, 1).Set(fi::rangeStance, NONE).Set(fi::rangeHurtCheck, 0);
    // Counted from the actor at 150, 460, the range covers x 150 to 201 and y 360 to 460. It
    // overlaps the opponent's picture by a single column, x = 200.
    range.Set(fi::rangeRect, 0)
        .Set(fi::rangeRect + 1, -100)
        .Set(fi::rangeRect + 2, 51)
        .Set(fi::rangeRect + 3, 0);
    range.Target(fi::rangeTarget, 7, 2);
    std::unique_ptr<Frame> frame = MakeFrame(range);
    m.action = act;
    t.f->RunFrame(*frame, m);
    EXPECT_EQ(m.action, 7);
    EXPECT_EQ(m.frame, 1);

    // The first run changed the action to 7, so it is set back before the range that is one pixel
    // shorter is tried.
    m.action = act;
    FrameBuilder shorter = range;
    shorter.Set(fi::rangeRect + 2, 50);  // right edges are exclusive: 200 is not reached
    frame = MakeFrame(shorter);
    t.f->RunFrame(*frame, m);
    EXPECT_EQ(m.action, act);
}

}  // namespace
