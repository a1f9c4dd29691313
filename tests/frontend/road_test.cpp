// The whole road of the game in one headless session on the demo folder's data: logo,
// title, option screen, title, players select, battle mode, character, team and stage
// select, a team battle to its winner, the after-battle menu and back to the title. The
// scene id is checked after every frame against the road, and a picture of every scene
// is written into the build folder for a person to look at.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/Fighter.h"
#include "frontend/BattleScene.h"
#include "frontend/CharacterSelectScene.h"
#include "frontend/MatchSetup.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "frontend/SelectScenes.h"
#include "frontend/Settings.h"
#include "frontend/StageSelectScene.h"
#include "frontend/TeamSelectScene.h"
#include "platform/Input.h"
#include "tests/frontend/game_keys.h"
#include "tests/frontend/menu_timing.h"
#include "tests/frontend/session.h"

namespace {

namespace fs = std::filesystem;

// Key set 1 plays player 1, key set 2 player 2; player 3 is set to the computer on the way.
using namespace game_keys;
using namespace menu_timing;

constexpr uint32_t MENU_FRAME_MS = 16;
// Long frames while the fight runs: ten steps each.
constexpr uint32_t FIGHT_FRAME_MS = 150;
// 2,000 frames of 150 ms are 20,000 steps of the fight.
constexpr int FIGHT_LIMIT = 2000;

// The scenes of the road, in order.
const int ROAD[] = {
    SCENE_LOGO,
    SCENE_TITLE,
    SCENE_OPTION,
    SCENE_TITLE,
    SCENE_PLAYERS_SELECT,
    SCENE_BATTLE_MODE,
    SCENE_CHARACTER_SELECT,
    SCENE_TEAM_SELECT,
    SCENE_STAGE_SELECT,
    SCENE_BATTLE,
    SCENE_TITLE,
};
constexpr size_t ROAD_LENGTH = std::size(ROAD);

std::vector<int32_t> SettingsIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int32_t> values;
    if (bytes.size() != SETTINGS_FILE_SIZE) return values;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t v = 0;
        for (size_t b = 0; b < 4; ++b)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
        values.push_back(static_cast<int32_t>(v));
    }
    return values;
}

void WriteSettings(const fs::path& file, const std::vector<int32_t>& values) {
    std::ofstream out(file, std::ios::binary);
    for (int32_t value : values) {
        const uint32_t v = static_cast<uint32_t>(value);
        for (int b = 0; b < 4; ++b) out.put(static_cast<char>(v >> (8 * b)));
    }
}

class Road : public ::testing::Test {
  protected:
    void SetUp() override {
        session::ClearSceneTable();
        RegisterMenuScenes();
        RegisterSelectScenes();
        // A folder of its own, so that the settings written stay there, seeing the demo's
        // pictures, sounds, fighters and stages.
        folder_ = fs::temp_directory_path() / ("kyv_road_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* part : {"data", "fighter", "stage"})
            fs::create_directory_symlink(fs::path(KYV_DEMO_FOLDER) / part, folder_ / part);
        // Everyone on key set 1, no stretch, hit stop on, the middle volume.
        WriteSettings(folder_ / SETTINGS_FILE_NAME, {0, 0, 0, 0, 0, 0, 0, 1, -5});
        screens_ = fs::path(KYV_BUILD_FOLDER) / "screens";
        fs::create_directories(screens_);
    }

    void TearDown() override {
        if (game_) {
            ReleaseCharacterSelect();
            ReleaseTeamSelect();
            ReleaseStageSelect();
            RegisterMenuScenes();
            game_.reset();
        }
        session::ClearSceneTable();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void Start() {
        session::SessionOptions options;
        options.gameFolder = folder_;
        options.frameMs = MENU_FRAME_MS;
        options.seed = 16;
        options.afterEachFrame = [this] { CheckScene(); };
        game_ = std::make_unique<session::HeadlessSession>(options);
        ASSERT_EQ(g_sceneId, SCENE_LOGO);
    }

    // The scene id after a frame is the road's current scene or the next one.
    void CheckScene() {
        if (g_sceneId == ROAD[at_]) return;
        if (at_ + 1 < ROAD_LENGTH && g_sceneId == ROAD[at_ + 1]) {
            ++at_;
            return;
        }
        if (offRoad_++ == 0)
            ADD_FAILURE() << "frame " << game_->Frames() << ": scene " << g_sceneId << " where the road has "
                          << ROAD[at_]
                          << (at_ + 1 < ROAD_LENGTH ? " or " + std::to_string(ROAD[at_ + 1]) : "");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) game_->RunFrame();
    }
    bool Until(const std::function<bool()>& done, int limit = SCENE_LIMIT) {
        return game_->RunUntil(done, limit);
    }
    void Shot(const char* scene) {
        char name[64];
        std::snprintf(name, sizeof name, "road_%02d_%s.bmp", shot_++, scene);
        const fs::path file = screens_ / name;
        fs::remove(file);
        EXPECT_TRUE(game_->WriteScreen(file)) << name;
        EXPECT_GT(fs::file_size(file), 640u * 480u * 2u) << name;
    }
    // The road's scene reached so far.
    int RoadScene() const { return ROAD[at_]; }

    fs::path folder_;
    fs::path screens_;
    std::unique_ptr<session::HeadlessSession> game_;
    size_t at_ = 0;
    int offRoad_ = 0;
    int shot_ = 0;
};

TEST_F(Road, FromTheLogoThroughATeamBattleBackToTheTitle) {
    Start();

    // Logo: the white second, then the logo with its sound; a press skips the rest.
    ASSERT_TRUE(Until([&] { return game_->Plays("se_logo") > 0; }, 200));
    Frames(10);
    Shot("logo");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_TITLE);

    // Title to the option screen.
    Frames(ONE_WIPE_FRAMES);
    Shot("title");
    game_->Press(SET1.down);
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_OPTION);

    // Option: player 2 to key set 2, player 3 to the computer (no joystick: device 2), the
    // stretch on, EXIT.
    Frames(100);
    game_->Press(SET1.down);
    game_->Press(SET1.right);
    game_->Press(SET1.down);
    game_->Press(SET1.left);
    for (int row = 2; row < 6; ++row) game_->Press(SET1.down);
    game_->Press(SET1.right);
    EXPECT_EQ(g_control[1], 1);
    EXPECT_EQ(g_control[2], 2);
    EXPECT_EQ(g_screenStretch, 1);
    // Down from the stretch: hit stop, volume, EXIT.
    for (int i = 0; i < 3; ++i) game_->Press(SET1.down);
    Shot("option");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_TITLE);
    EXPECT_EQ(SettingsIn(folder_ / SETTINGS_FILE_NAME), (std::vector<int32_t>{0, 1, 2, 0, 0, 0, 1, 1, -5}));

    // Title again: BATTLE.
    Frames(ONE_WIPE_FRAMES);
    Shot("title_again");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);

    // Three players.
    Frames(ONE_WIPE_FRAMES);
    for (int i = 0; i < 6 && g_playerCount != 3; ++i) game_->Press(SET1.down);
    ASSERT_EQ(g_playerCount, 3);
    Shot("players_select");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_BATTLE_MODE);

    // Team battle; the menu shows at once, as the music plays on.
    game_->RunFrame();
    if (g_battleMode != TEAM_BATTLE) game_->Press(SET1.down);
    ASSERT_EQ(g_battleMode, TEAM_BATTLE);
    Shot("battle_mode");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);

    // Character select: player 1 the first fighter, player 2 (key set 2) the second,
    // the computer player the third, chosen on key set 1.
    Frames(TWO_WIPES_FRAMES);
    game_->Press(SET1.button1);
    game_->Press(SET2.right);
    game_->Press(SET2.button1);
    game_->Press(SET1.right);
    // Till the title "SELECT PLAYER 3 CPU" has fallen in whole.
    Frames(TITLE_DROP_FRAMES);
    Shot("character_select");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_TEAM_SELECT);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_fighterFolder[i].rfind("fighter\\", 0), 0u) << g_fighterFolder[i];
        for (int j = 0; j < i; ++j) EXPECT_NE(g_fighterFolder[i], g_fighterFolder[j]);
    }

    // Team select: both humans to team E, then player 1's keys move the computer to F.
    Frames(TWO_WIPES_FRAMES);
    game_->Press(SET1.left);
    game_->Press(SET1.left);
    game_->Press(SET1.button1);
    game_->Press(SET2.left);
    game_->Press(SET2.left);
    game_->Press(SET2.button1);
    game_->Press(SET1.left);
    Frames(TITLE_DROP_FRAMES);
    Shot("team_select");
    game_->Press(SET1.button1);
    EXPECT_TRUE(Until([] { return g_sceneId == SCENE_STAGE_SELECT; }, 100));
    EXPECT_EQ(g_team[0], 4);
    EXPECT_EQ(g_team[1], 4);
    EXPECT_EQ(g_team[2], 5);

    // Stage select: the first stage.
    Frames(TWO_WIPES_FRAMES + TITLE_DROP_FRAMES);
    Shot("stage_select");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_BATTLE);

    // The battle, zoomed, to its winner. The humans stay idle while the computer fights.
    EXPECT_EQ(g_screenStretch, 1);
    ASSERT_TRUE(Until([] { return g_battleState == 12; }));
    Frames(60);
    Shot("battle");
    game_->SetFrameMs(FIGHT_FRAME_MS);
    ASSERT_TRUE(Until([] { return g_battleState != 12; }, FIGHT_LIMIT)) << "the fight did not end";
    game_->SetFrameMs(MENU_FRAME_MS);
    ASSERT_TRUE(Until([] { return g_battleState == 16; }));
    Frames(10);
    Shot("winner");
    ASSERT_NE(g_winnerPlayer, NONE);
    EXPECT_EQ(g_winnerTeam, g_team[g_winnerPlayer]);

    // After-battle menu: up from PLAYERS SELECT wraps to TITLE.
    game_->Press(SET1.button1);
    ASSERT_TRUE(Until([] { return g_battleState == 18; }, 100));
    game_->Press(SET1.up);
    ASSERT_EQ(g_battleMenuIndex, AfterBattleMenuSize() - 1);
    Shot("after_battle_menu");
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_TITLE);

    Frames(ONE_WIPE_FRAMES);
    Shot("title_after_battle");
    EXPECT_EQ(at_, ROAD_LENGTH - 1);
    EXPECT_EQ(offRoad_, 0);
    EXPECT_TRUE(game_->Boxes().empty());
}

// A fresh game folder has no settings file, so every player is on key set 1. With three and
// with six players in a team battle, the humans share key set 1 through every scene (the team
// select too); the option screen gives the last players to the computer, who fight the battle
// to its end while the humans stand.
TEST_F(Road, EveryPlayerOnKeySetOneWithoutASettingsFile) {
    struct Case {
        int players;
        int humans;
    };
    for (const Case c : {Case{3, 2}, Case{6, 3}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        fs::remove(folder_ / SETTINGS_FILE_NAME);
        // What a fresh start holds before any settings are read.
        std::fill(std::begin(g_control), std::end(g_control), 0);
        g_screenStretch = 0;
        g_hitStop = 0;
        g_battleVolume = 0;
        at_ = 0;
        offRoad_ = 0;
        const std::string tag = std::to_string(c.players) + "p_";
        Start();

        ASSERT_TRUE(Until([&] { return game_->Plays("se_logo") > 0; }, 200));
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_TITLE);
        Frames(ONE_WIPE_FRAMES);
        game_->Press(SET1.down);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_OPTION);

        // Option: the players after the humans to the computer (left from key set 1), then EXIT.
        Frames(100);
        for (int row = 0; row < SETTINGS_PLAYERS; ++row) {
            if (row >= c.humans && row < c.players) game_->Press(SET1.left);
            game_->Press(SET1.down);
        }
        for (int i = 0; i < SETTINGS_PLAYERS; ++i)
            EXPECT_EQ(g_control[i], i >= c.humans && i < c.players ? 2 : 0) << "player " << i + 1;
        for (int i = 0; i < 3; ++i) game_->Press(SET1.down);
        Shot((tag + "option").c_str());
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_TITLE);

        Frames(ONE_WIPE_FRAMES);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
        Frames(ONE_WIPE_FRAMES);
        for (int i = 0; i < 6 && g_playerCount != c.players; ++i) game_->Press(SET1.down);
        ASSERT_EQ(g_playerCount, c.players);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_BATTLE_MODE);
        game_->RunFrame();
        if (g_battleMode != TEAM_BATTLE) game_->Press(SET1.down);
        ASSERT_EQ(g_battleMode, TEAM_BATTLE);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);

        // Character select: the three demo fighters in turn, every choice on key set 1.
        Frames(TWO_WIPES_FRAMES);
        for (int i = 0; i < c.players; ++i) {
            if (i % 3 == 0 && i > 0) {
                game_->Press(SET1.left);
                game_->Press(SET1.left);
            } else if (i > 0) {
                game_->Press(SET1.right);
            }
            if (i + 1 == c.players) {
                Frames(TITLE_DROP_FRAMES);
                Shot((tag + "character_select").c_str());
            }
            game_->Press(SET1.button1);
        }
        ASSERT_EQ(g_sceneId, SCENE_TEAM_SELECT);

        // Team select: one press moves and one decides every human at once; then each
        // computer player to team F through the same keys, one press a step.
        Frames(TWO_WIPES_FRAMES);
        game_->Press(SET1.left);
        game_->Press(SET1.left);
        game_->Press(SET1.button1);
        for (int i = c.humans; i < c.players; ++i) {
            game_->Press(SET1.left);
            if (i + 1 == c.players) {
                Frames(TITLE_DROP_FRAMES);
                Shot((tag + "team_select").c_str());
            }
            game_->Press(SET1.button1);
        }
        EXPECT_TRUE(Until([] { return g_sceneId == SCENE_STAGE_SELECT; }, 100));
        for (int i = 0; i < c.players; ++i) EXPECT_EQ(g_team[i], i < c.humans ? 4 : 5) << "player " << i + 1;

        Frames(TWO_WIPES_FRAMES + TITLE_DROP_FRAMES);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_BATTLE);

        ASSERT_TRUE(Until([] { return g_battleState == 12; }));
        Frames(60);
        Shot((tag + "battle").c_str());
        game_->SetFrameMs(FIGHT_FRAME_MS);
        ASSERT_TRUE(Until([] { return g_battleState != 12; }, FIGHT_LIMIT)) << "the fight did not end";
        game_->SetFrameMs(MENU_FRAME_MS);
        ASSERT_TRUE(Until([] { return g_battleState == 16; }));
        Frames(10);
        Shot((tag + "winner").c_str());
        ASSERT_NE(g_winnerPlayer, NONE);
        EXPECT_EQ(g_winnerTeam, 5);

        game_->Press(SET1.button1);
        ASSERT_TRUE(Until([] { return g_battleState == 18; }, 100));
        game_->Press(SET1.up);
        ASSERT_EQ(g_battleMenuIndex, AfterBattleMenuSize() - 1);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_TITLE);
        Frames(ONE_WIPE_FRAMES);
        Shot((tag + "title_after_battle").c_str());
        EXPECT_EQ(at_, ROAD_LENGTH - 1);
        EXPECT_EQ(offRoad_, 0);
        EXPECT_TRUE(game_->Boxes().empty());

        ReleaseCharacterSelect();
        ReleaseTeamSelect();
        ReleaseStageSelect();
        RegisterMenuScenes();
        game_.reset();
    }
}

}  // namespace
