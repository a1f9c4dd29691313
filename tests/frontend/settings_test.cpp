// The settings file: reading and checking it at start-up, and writing it safely.

#include "frontend/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compat/input/virtual_joystick.h"
#include "compat/system/message_box.h"
#include "engine/Fighter.h"
#include "fighterdata/ReplaceFile.h"
#include "frontend/Scenes.h"
#include "platform/BasePath.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/SoundTable.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;
using Values = std::array<int, 9>;
using Bytes = std::vector<unsigned char>;

// Turns each value into four bytes, lowest first, as the settings file holds them. The cast to
// uint32_t gives a negative number its two's complement bits before the shift: -2 is 0xFFFFFFFE
// and becomes FE FF FF FF.
Bytes LittleEndian(const std::vector<int32_t>& values) {
    Bytes bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    return bytes;
}

// Gathers the globals in the order of the file: six devices, stretch, hit stop, volume. SetAll
// uses the same order, so one Values can be set, saved and compared.
Values Current() {
    return {g_control[0], g_control[1],    g_control[2], g_control[3],  g_control[4],
            g_control[5], g_screenStretch, g_hitStop,    g_battleVolume};
}

// SetAll({}) passes an array of nine zeros, which is how the tests put every setting back to its
// start value.
void SetAll(const Values& v) {
    for (int i = 0; i < 6; ++i) g_control[i] = v[static_cast<size_t>(i)];
    g_screenStretch = v[6];
    g_hitStop = v[7];
    g_battleVolume = v[8];
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates, so earlier content is gone; with no bytes this still creates the file, which
// the empty file case relies on.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A game folder of its own for each test, with the settings at their start values.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests in one process
        // share the name, so anything left over is removed first.
        folder_ = fs::temp_directory_path() / ("kyv_settings_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SetBasePath(folder_.string());
        SetAll({});
        compat::system::ClearShownBoxes();
    }
    void TearDown() override {
        ShutdownScreen();
        ShutdownSound();
        g_input.devices().Release();
        SetBasePath("");
        SetAll({});
        fs::remove_all(folder_);
    }
    fs::path File() const { return folder_ / SETTINGS_FILE_NAME; }
    fs::path folder_;
};

struct LoadCase {
    const char* name;
    std::optional<Bytes> file;  // nullopt: no file
    int joysticks;
    Values expected;
};

}  // namespace

TEST_F(SettingsFile, LoadSettingsReplacesWhatIsOutOfRange) {
    // Without joysticks the highest device is 2, the computer, so -1, 99 and 3 all become 2; with
    // two joysticks the limit is 4. A stretch of 2 and a hit stop of -1 both become 1, and a
    // volume outside -10 to 0 becomes -5. Values the file does not reach stay at the zeros set
    // before the load.
    const LoadCase cases[] = {
        {"out of range with no joystick",
         LittleEndian({-1, 99, 0, 1, 2, 3, 2, -1, -11}),
         0,
         {2, 2, 0, 1, 2, 2, 1, 1, -5}},
        {"in range kept", LittleEndian({0, 1, 2, 0, 1, 2, 0, 1, -10}), 0, {0, 1, 2, 0, 1, 2, 0, 1, -10}},
        // Devices written with more joysticks: beyond the computer becomes the computer.
        {"two joysticks", LittleEndian({5, 4, 3, -7, 6, 0, 1, 0, 1}), 2, {4, 4, 3, 4, 4, 0, 1, 0, -5}},
        {"no file", std::nullopt, 0, {}},
        {"an empty file", Bytes{}, 0, {}},
        {"six devices only", LittleEndian({1, 1, 1, 1, 1, 1}), 0, {1, 1, 1, 1, 1, 1, 0, 0, 0}},
        // The stretch is cut after its low bytes; they are read.
        {"cut inside the stretch",
         Bytes{2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0},
         0,
         {2, 1, 0, 1, 0, 1, 1, 0, 0}},
        {"longer than 36 bytes",
         LittleEndian({1, 0, 0, 0, 0, 0, 1, 1, -3, 77}),
         0,
         {1, 0, 0, 0, 0, 0, 1, 1, -3}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetAll({});
        // The case before may have written a file, and the "no file" case must not find it.
        fs::remove(File());
        if (c.file) WriteFile(File(), *c.file);
        // Made before LoadSettings so that it counts them, and destroyed at the end of each pass
        // so that the next case sees only its own.
        std::vector<std::unique_ptr<compat::input::VirtualJoystick>> joysticks;
        for (int j = 0; j < c.joysticks; ++j)
            joysticks.push_back(std::make_unique<compat::input::VirtualJoystick>());
        // Starts away from SCENE_LOGO, so the check below shows that the load itself chose the
        // scene.
        g_sceneId = SCENE_BATTLE;
        g_prevSceneId = 0;

        LoadSettings();

        EXPECT_EQ(g_joystickCount, c.joysticks);
        EXPECT_EQ(Current(), c.expected);
        EXPECT_EQ(g_sceneId, SCENE_LOGO);
        EXPECT_EQ(g_prevSceneId, SCENE_LOGO);
        EXPECT_EQ(ScreenIsReady(), 1);
        EXPECT_TRUE(compat::system::ShownBoxes().empty());
        // Without this, the screen of one case would satisfy ScreenIsReady in the next, and the
        // devices would stay open.
        ShutdownScreen();
        g_input.devices().Release();
    }
}

TEST_F(SettingsFile, AFolderNamedLikeTheFileReadsAsNoFile) {
    fs::create_directories(File());
    // Values in range and none of them zero: a reset to the start values would show, and the range
    // check has nothing to replace.
    SetAll({1, 1, 1, 1, 1, 1, 1, 1, -1});
    LoadSettings();
    EXPECT_EQ(Current(), (Values{1, 1, 1, 1, 1, 1, 1, 1, -1}));
}

TEST_F(SettingsFile, SavingWritesTheNineValuesAndReadsBack) {
    WriteFile(File(), Bytes(36, 0xEE));
    // The 7 must come back unchanged although LoadSettings would replace it: neither SaveSettings
    // nor ReadSettings applies the ranges.
    const Values saved{3, 0, 1, 7, 2, 4, 1, 0, -7};
    SetAll(saved);
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile(File()), LittleEndian({3, 0, 1, 7, 2, 4, 1, 0, -7}));
    // One entry means that only the settings file itself is in the folder after the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    SetAll({});
    std::ifstream in(File(), std::ios::binary);
    ReadSettings(in);
    EXPECT_EQ(Current(), saved);
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFileAndSaysNothing) {
    const Bytes old = LittleEndian({1, 1, 1, 1, 1, 1, 0, 0, -2});
    WriteFile(File(), old);
    // The new file cannot be made durable: the write fails before it replaces the old one.
    fighterdata::SetSyncForTest([](int) { return -1; });
    // All nine values differ from the old file, so even a partly written save would show.
    SetAll({0, 0, 0, 0, 0, 0, 1, 1, -9});
    EXPECT_FALSE(SaveSettings());
    // Taken out before the next step, so that the failure there comes from the folder alone.
    fighterdata::SetSyncForTest(nullptr);
    EXPECT_EQ(ReadFile(File()), old);
    EXPECT_TRUE(compat::system::ShownBoxes().empty());

    // Nor can the file be replaced while a folder has its name.
    fs::remove(File());
    fs::create_directories(File() / "inside");
    EXPECT_FALSE(SaveSettings());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// Guard: a read-only "set.vrn", or one that leads to a pipe, is not replaced by
// a save: the save fails and the old bytes (or the pipe) stay.
TEST_F(SettingsFile, AReadOnlyFileOrAPipeIsNotReplaced) {
    // Permission bits do not hold back root, so the save runs as an ordinary user. That user gets
    // a writable folder, where a rename could replace even a read-only file; the refusal must
    // therefore come from the file's own mode.
    ASSERT_EQ(::chown(folder_.c_str(), ordinary_user::OrdinaryUid(), ordinary_user::OrdinaryGid()), 0);
    fs::permissions(folder_, fs::perms(0777));
    const Bytes old = LittleEndian({1, 1, 1, 1, 1, 1, 0, 0, -2});
    WriteFile(File(), old);
    ASSERT_EQ(::chown(File().c_str(), ordinary_user::OrdinaryUid(), ordinary_user::OrdinaryGid()), 0);
    ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
    SetAll({0, 0, 0, 0, 0, 0, 1, 1, -9});
    const std::optional<bool> saved = ordinary_user::Run([] { return SaveSettings(); });
    ASSERT_TRUE(saved.has_value()) << "the save could not run as an ordinary user";
    EXPECT_FALSE(*saved);
    EXPECT_EQ(ReadFile(File()), old);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::mask, fs::perms(0444));

    // Writable again, the same save goes through.
    ASSERT_EQ(::chmod(File().c_str(), 0644), 0);
    // Comparing with a filled optional fails both when the save returned false and when it could
    // not run at all.
    EXPECT_EQ(ordinary_user::Run([] { return SaveSettings(); }), std::optional<bool>(true));
    EXPECT_EQ(ReadFile(File()), LittleEndian({0, 0, 0, 0, 0, 0, 1, 1, -9}));

    fs::remove(File());
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0666), 0);
    // The relative target is resolved from the link's own folder, so the settings name leads to
    // the pipe beside it.
    fs::create_symlink("pipe", File());
    EXPECT_FALSE(SaveSettings());
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_TRUE(fs::is_fifo(folder_ / "pipe"));
    // The two entries are the pipe and the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}
