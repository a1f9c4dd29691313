// docs/making-a-fighter.md followed from an empty document: the pictures drawn
// by code, the fighter built on the editor's pages with clicks and typing, its
// work file and game file written into fighter/Dan/ of a game folder, and then
// the game started there: the option screen gives player 2 key set 2, the
// character select lists the new fighter, two of it fight until one is
// knocked out and the winner screen shows, and then a demo fighter knocks it
// out. Pictures of the editor and of the game go into the build folder.

#include <unistd.h>

#include <QPixmap>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/PageFrames.h"
#include "editor/Resources.h"
#include "engine/Fighter.h"
#include "fighterdata/NadriDoc.h"
#include "frontend/BattleScene.h"
#include "frontend/CharacterSelectScene.h"
#include "frontend/FighterList.h"
#include "frontend/MatchSetup.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "frontend/SelectScenes.h"
#include "frontend/Settings.h"
#include "frontend/StageSelectScene.h"
#include "frontend/TeamSelectScene.h"
#include "frontend/WindowProc.h"
#include "platform/Input.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/PageInput.h"
#include "tests/editor/UserPicks.h"
#include "tests/frontend/game_keys.h"
#include "tests/frontend/menu_timing.h"
#include "tests/frontend/session.h"

namespace {

namespace fs = std::filesystem;

// ---- The pictures, drawn by code as any paint program could.

struct Rgb {
    uint8_t r, g, b;
};
// The game's transparent colour.
constexpr Rgb BACKGROUND{0, 135, 0};
constexpr Rgb SKIN{248, 200, 152};
constexpr Rgb SUIT{232, 96, 24};
constexpr Rgb HURT{200, 40, 40};
constexpr Rgb DARK{40, 40, 40};
constexpr Rgb WHITE{248, 248, 248};
constexpr Rgb NAVY{24, 32, 96};

uint16_t To565(Rgb c) {
    return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

class Picture {
  public:
    Picture(int width, int height, Rgb fill)
        : width_(width), height_(height), pixels_(width * height, fill) {}
    // A filled box, in picture pixels from the top-left corner; cut at the edges.
    void Box(int left, int top, int right, int bottom, Rgb colour) {
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
                pixels_[y * width_ + x] = colour;
    }
    // A filled ellipse in the box.
    void Ellipse(int left, int top, int right, int bottom, Rgb colour) {
        const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
        const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0 && x >= 0 && y >= 0 && x < width_ && y < height_)
                    pixels_[y * width_ + x] = colour;
            }
    }
    // Letters of a 3 x 5 block font, each block `scale` pixels.
    void Text(int left, int top, int scale, const std::string& text, Rgb colour) {
        for (char c : text) {
            const char* rows = Glyph(c);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (rows[row * 3 + col] == '#')
                        Box(left + col * scale, top + row * scale, left + (col + 1) * scale,
                            top + (row + 1) * scale, colour);
            left += 4 * scale;
        }
    }
    // A 24-bit bitmap file, rows bottom-up.
    void Write(const fs::path& path) const {
        const int rowBytes = (width_ * 3 + 3) / 4 * 4;
        const uint32_t dataBytes = static_cast<uint32_t>(rowBytes * height_);
        std::string out;
        auto put16 = [&](uint32_t v) {
            out.push_back(static_cast<char>(v & 0xFF));
            out.push_back(static_cast<char>(v >> 8 & 0xFF));
        };
        auto put32 = [&](uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        out += "BM";
        put32(54 + dataBytes);
        put32(0);
        put32(54);
        put32(40);
        put32(static_cast<uint32_t>(width_));
        put32(static_cast<uint32_t>(height_));
        put16(1);
        put16(24);
        put32(0);
        put32(dataBytes);
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        for (int y = height_ - 1; y >= 0; --y) {
            for (int x = 0; x < width_; ++x) {
                const Rgb& p = pixels_[y * width_ + x];
                out.push_back(static_cast<char>(p.b));
                out.push_back(static_cast<char>(p.g));
                out.push_back(static_cast<char>(p.r));
            }
            out.append(static_cast<size_t>(rowBytes - width_ * 3), '\0');
        }
        std::ofstream(path, std::ios::binary) << out;
    }

  private:
    static const char* Glyph(char c) {
        switch (c) {
            case 'D':
                return "##."
                       "#.#"
                       "#.#"
                       "#.#"
                       "##.";
            case 'A':
                return ".#."
                       "#.#"
                       "###"
                       "#.#"
                       "#.#";
            case 'N':
                return "#.#"
                       "###"
                       "###"
                       "###"
                       "#.#";
            default:
                return "...............";
        }
    }
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// A figure 40 wide standing on the bottom centre of a picture `width` wide and 120 high.
Picture Figure(int width, Rgb suit) {
    Picture p(width, 120, BACKGROUND);
    const int c = width / 2;
    p.Ellipse(c - 12, 0, c + 12, 24, SKIN);
    p.Box(c - 16, 24, c + 16, 80, suit);
    p.Box(c - 16, 80, c - 4, 120, NAVY);
    p.Box(c + 4, 80, c + 16, 120, NAVY);
    return p;
}

// Pictures 0 to 6 (shadow, stand, walk, attack, hit, down, win) and the menus' pictures.
void DrawFighterPictures(const fs::path& bmp) {
    fs::create_directories(bmp);
    Picture shadow(64, 12, BACKGROUND);
    shadow.Ellipse(0, 0, 64, 12, DARK);
    shadow.Write(bmp / "Gpc000.bmp");
    Figure(80, SUIT).Write(bmp / "Gpc001.bmp");
    Picture walk = Figure(80, SUIT);
    walk.Box(22, 80, 34, 120, BACKGROUND);  // the back leg stepping
    walk.Box(18, 84, 30, 120, NAVY);
    walk.Write(bmp / "Gpc002.bmp");
    Picture attack = Figure(160, SUIT);
    attack.Box(80, 36, 150, 50, SKIN);  // the fist reaches 70 pixels forward
    attack.Write(bmp / "Gpc003.bmp");
    Figure(80, HURT).Write(bmp / "Gpc004.bmp");
    Picture down(140, 30, BACKGROUND);
    down.Ellipse(2, 4, 26, 28, SKIN);
    down.Box(26, 8, 84, 30, HURT);
    down.Box(84, 14, 138, 30, NAVY);
    down.Write(bmp / "Gpc005.bmp");
    Picture win = Figure(80, SUIT);
    win.Box(20, 0, 26, 30, SKIN);  // both arms up
    win.Box(54, 0, 60, 30, SKIN);
    win.Write(bmp / "Gpc006.bmp");

    Picture face(42, 52, SUIT);
    face.Ellipse(7, 6, 35, 40, SKIN);
    face.Box(14, 18, 18, 22, DARK);
    face.Box(24, 18, 28, 22, DARK);
    face.Write(bmp / "face.bmp");
    Picture name(68, 36, BACKGROUND);
    name.Text(8, 8, 4, "DAN", WHITE);
    name.Write(bmp / "name.bmp");
    Picture image(240, 320, BACKGROUND);
    image.Ellipse(80, 10, 160, 90, SKIN);
    image.Box(60, 90, 180, 230, SUIT);
    image.Box(60, 230, 110, 320, NAVY);
    image.Box(130, 230, 180, 320, NAVY);
    image.Write(bmp / "image.bmp");
    Picture winner(256, 256, NAVY);
    winner.Ellipse(98, 20, 158, 80, SKIN);
    winner.Box(88, 80, 168, 170, SUIT);
    winner.Box(64, 10, 80, 90, SKIN);
    winner.Box(176, 10, 192, 90, SKIN);
    winner.Write(bmp / "win.bmp");
}

// ---- The game's keys and menus.

using namespace game_keys;
using namespace menu_timing;

// The actions in the order the document adds them.
enum Action { A_STAND, A_WALK, A_ATTACK, A_HIT, A_KO, A_WIN, ACTION_COUNT };
const char* const ACTION_NAMES[ACTION_COUNT] = {"立ち", "歩き", "攻撃", "やられ", "KO", "勝ち"};

// The editor's check boxes and numbers by control id.
constexpr int PICTURE = 1223, WAIT = 1227, VELOCITY_X = 1228, POWER = 1233;
constexpr int ATTACK_1_BOX = 1379, UPPER_HURT_1_BOX = 1381, PUSH_BOX = 1385;
constexpr int ATTACK_1[] = {1236, 1237, 1238, 1239};
constexpr int UPPER_HURT_1[] = {1244, 1245, 1246, 1247};
constexpr int PUSH[] = {1305, 1306, 1307, 1308};
// Attack attribute "弱攻撃" and check method "未満" by their place in the lists.
constexpr int WEAK_ATTACK = 2;
constexpr int LESS_THAN = 2;
constexpr int STATE_PRESSED = 1;

class MakingAFighter : public nadri_test::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        game_ = fs::temp_directory_path() / ("kyv_making_" + std::to_string(::getpid()));
        fs::remove_all(game_);
        fs::create_directories(game_ / "fighter");
        for (const char* part : {"data", "stage"})
            fs::create_directory_symlink(fs::path(KYV_DEMO_FOLDER) / part, game_ / part);
        for (const char* demo : {"Aoi", "Bram", "Chika"})
            fs::create_directory_symlink(fs::path(KYV_DEMO_FOLDER) / "fighter" / demo,
                                         game_ / "fighter" / demo);
        shots_ = fs::path(KYV_BUILD_FOLDER) / "screens";
        fs::create_directories(shots_);
        session::ClearSceneTable();
        RegisterMenuScenes();
        RegisterSelectScenes();
    }

    void TearDown() override {
        if (game) {
            ReleaseCharacterSelect();
            ReleaseTeamSelect();
            ReleaseStageSelect();
            RegisterMenuScenes();
            game.reset();
        }
        session::ClearSceneTable();
        std::error_code ignored;
        fs::current_path(before_, ignored);
        EditorTest::TearDown();
        fs::remove_all(game_, ignored);
    }

    // ---- The editor, as the user drives it.

    CNadriDoc& Data() { return Doc(); }
    compat::forms::ComboBox& Combo(int id) {
        return static_cast<compat::forms::ComboBox&>(*View().Control(id));
    }
    compat::forms::Button& Check(int id) { return static_cast<compat::forms::Button&>(*View().Control(id)); }
    compat::forms::Window& Number(int id) { return *View().Control(id); }
    void Type(int id, int value) { TypeInto(Number(id), std::to_string(value)); }
    void Tick(int id) {
        if (!Check(id).GetCheck()) QTest::mouseClick(Check(id).Widget(), Qt::LeftButton);
    }
    void Rectangle(int box, const int (&edits)[4], int left, int top, int right, int bottom) {
        Tick(box);
        const int values[] = {left, top, right, bottom};
        for (int i = 0; i < 4; ++i) Type(edits[i], values[i]);
    }
    void ShowAction(int action) { nadri_test::PickFromSelector(View().m_cmbAction, action); }
    void AddFrames(int action, std::initializer_list<int> kinds) {
        ShowAction(action);
        for (int kind : kinds) {
            nadri_test::PickEntry(View().m_cmbKind, kind);
            nadri_test::ClickButton(View().m_btnAddFrame);
        }
    }
    void ClickFrame(int action, int frame) {
        ShowAction(action);
        nadri_test::PickEntry(View().m_lstFrame, frame);
    }
    // A picture shown for a number of steps, with the body every picture of the fighter has.
    void Motion(int action, int frame, int picture, int wait) {
        ClickFrame(action, frame);
        Type(PICTURE, picture);
        Type(WAIT, wait);
        Rectangle(UPPER_HURT_1_BOX, UPPER_HURT_1, -20, -120, 20, 0);
        Rectangle(PUSH_BOX, PUSH, -16, -120, 16, 0);
    }
    // "If HP is less than 1, go on at frame 0 of KO."
    void KnockOutCheck(int action, int frame) {
        ClickFrame(action, frame);
        nadri_test::PickEntry(View().m_cmbCpuAction, LESS_THAN);
        Type(1223, 1);
        nadri_test::PickEntry(View().m_cmbField1258, A_KO);
        Type(1225, 0);
    }
    void Shot(const std::string& name) {
        View().Widget()->grab().save(QString::fromStdString((shots_ / name).string()));
    }

    // ---- The game, as the players drive it.

    void Frames(int count) { game->RunFrames(count); }
    bool Until(const std::function<bool()>& done, int limit = SCENE_LIMIT) {
        return game->RunUntil(done, limit);
    }
    void GameShot(const std::string& name) {
        const fs::path file = shots_ / name;
        fs::remove(file);
        EXPECT_TRUE(game->WriteScreen(file)) << name;
    }
    Fighter& Player(int i) { return *g_fighters[static_cast<size_t>(i)]; }

    fs::path game_;
    fs::path shots_;
    fs::path before_ = fs::current_path();
    std::unique_ptr<session::HeadlessSession> game;
};

TEST_F(MakingAFighter, FromAnEmptyDocumentToAKnockOutInTheGame) {
    const fs::path folder = game_ / "fighter" / "Dan";
    DrawFighterPictures(folder / "bmp");

    // The editor starts in the game folder with an empty document.
    fs::current_path(game_);
    ASSERT_TRUE(Start());
    ASSERT_EQ(Data().m_nCharacterCount, 1);
    ASSERT_EQ(Data().m_nActionCount, 0);

    // Basic page: the data folder and the HP.
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editFolder, "fighter\\Dan");
    Type(1223, 100);
    Type(1225, 100);
    ClickTab(nadri::PAGE_ACTION);
    EXPECT_EQ(Data().m_strFolder, "fighter\\Dan");
    EXPECT_EQ(Data().m_Basic.pictureCount, 7) << "the basic page counts Gpc000 to Gpc006";
    EXPECT_EQ(Data().m_Basic.maxHp, 100);
    EXPECT_EQ(Data().m_Basic.initialHp, 100);

    // Action page: the six actions and their frames.
    for (const char* name : ACTION_NAMES) {
        nadri_test::TypeIntoSelector(View().m_cmbAction, name);
        nadri_test::ClickButton(View().m_btnAddAction);
    }
    ASSERT_EQ(Data().m_nActionCount, ACTION_COUNT);
    AddFrames(A_STAND, {FRAME_HP_CHECK, FRAME_MOTION});
    AddFrames(A_WALK, {FRAME_HP_CHECK, FRAME_MOTION});
    AddFrames(A_ATTACK, {FRAME_MOTION, FRAME_MOTION, FRAME_MOTION});
    AddFrames(A_HIT, {FRAME_HP_CHECK, FRAME_MOTION});
    AddFrames(A_KO, {FRAME_MOTION, FRAME_DEATH});
    AddFrames(A_WIN, {FRAME_MOTION});

    KnockOutCheck(A_STAND, 0);
    Motion(A_STAND, 1, 1, 10);
    KnockOutCheck(A_WALK, 0);
    Motion(A_WALK, 1, 2, 10);
    Type(VELOCITY_X, 180);  // 3 pixels a step forward
    Motion(A_ATTACK, 0, 1, 4);
    Motion(A_ATTACK, 1, 3, 8);
    Rectangle(ATTACK_1_BOX, ATTACK_1, 10, -90, 75, -70);
    nadri_test::PickEntry(View().m_cmbField1258, WEAK_ATTACK);
    Type(POWER, 25);
    Motion(A_ATTACK, 2, 1, 6);
    KnockOutCheck(A_HIT, 0);
    Motion(A_HIT, 1, 4, 20);
    ClickFrame(A_KO, 0);
    Type(PICTURE, 5);
    Type(WAIT, 60);
    Motion(A_WIN, 0, 6, 60);
    ClickFrame(A_ATTACK, 1);  // stores the win frame and shows the attack for a picture
    Shot("making_action_page.png");

    // Character page: what the game plays when.
    ClickTab(nadri::PAGE_CHARACTER);
    nadri_test::PickFromSelector(View().m_cmbCharacter, 0);
    nadri_test::PickEntry(Combo(1339), A_STAND);                                    // 通常
    nadri_test::PickEntry(Combo(1340), A_WALK);                                     // 歩き
    for (int id = 1352; id <= 1363; ++id) nadri_test::PickEntry(Combo(id), A_HIT);  // the twelve reactions
    nadri_test::PickEntry(Combo(1336), A_WIN);                                      // 勝ち
    nadri_test::PickEntry(Combo(1258), A_WIN);                                      // 勝ち（空中）
    Shot("making_character_page.png");

    // Command page: button A starts the attack.
    ClickTab(nadri::PAGE_COMMAND);
    nadri_test::PickEntry(View().m_lstCommandCharacter, 0);
    nadri_test::TypeIntoSelector(View().m_cmbCommand, "パンチ");
    nadri_test::ClickButton(View().m_btnAddCommand);
    nadri_test::PickFromSelector(View().m_cmbCommand, 0);
    nadri_test::PickEntry(Combo(1344), A_ATTACK);  // 立ち
    nadri_test::PickEntry(View().m_lstStep, 0);
    Tick(1404);                                         // the state of Ａ is tested
    nadri_test::PickEntry(Combo(1344), STATE_PRESSED);  // ... to be ダウン
    ClickTab(nadri::PAGE_BASIC);

    // What the pages stored.
    const CCharacter& c = *Data().m_pCharacter[0];
    EXPECT_EQ(c.neutralAction, A_STAND);
    EXPECT_EQ(c.walkAction, A_WALK);
    for (int r : c.hitActions) EXPECT_EQ(r, A_HIT);
    EXPECT_EQ(c.winAction, A_WIN);
    EXPECT_EQ(Data().m_pFrame[A_STAND][0]->hpTarget.action, A_KO);
    EXPECT_EQ(Data().m_pFrame[A_STAND][0]->hpCompare, LESS_THAN);
    EXPECT_EQ(Data().m_pFrame[A_STAND][0]->hpValue, 1);
    EXPECT_EQ(Data().m_pFrame[A_ATTACK][1]->rects.attackRectOn[0], 1);
    EXPECT_EQ(Data().m_pFrame[A_ATTACK][1]->power, 25);
    EXPECT_EQ(Data().m_pFrame[A_WALK][1]->velocityX, 180);
    ASSERT_EQ(Data().m_nCommandCount[0], 1);
    EXPECT_EQ(Data().m_pCommand[0][0]->result.standAction, A_ATTACK);
    EXPECT_EQ(Data().m_pStep[0][0][0]->mask.state[INPUT_BUTTON1], 1);
    EXPECT_EQ(Data().m_pStep[0][0][0]->required.state[INPUT_BUTTON1], BUTTON_PRESSED);

    // The work file and the game file, into the fighter's folder.
    Modals().AnswerFile((folder / "Dan.nrd").string());
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));
    Modals().AnswerFile((folder / "SetUp.kyv").string());
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_CREATE_GAME_FILE));
    EXPECT_TRUE(Modals().MessageTexts().empty());
    ASSERT_TRUE(fs::is_regular_file(folder / "SetUp.kyv"));

    // The game, started in the same folder, with no set.vrn.
    ASSERT_FALSE(fs::exists(game_ / SETTINGS_FILE_NAME));
    session::SessionOptions options;
    options.gameFolder = game_;
    options.seed = 21;
    game = std::make_unique<session::HeadlessSession>(options);
    ASSERT_TRUE(Until([&] { return game->Plays("se_logo") > 0; }, 200));
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_TITLE);
    Frames(ONE_WIPE_FRAMES);

    // OPTION: every player is on key set 1; player 2 gets key set 2.
    game->Press(SET1.down);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_OPTION);
    Frames(100);
    EXPECT_EQ(g_control[1], 0);
    game->Press(SET1.down);
    game->Press(SET1.right);
    EXPECT_EQ(g_control[1], 1);
    game->Press(SET1.up);
    game->Press(SET1.up);  // from PLAYER 1 up to EXIT
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_TITLE);
    EXPECT_TRUE(fs::is_regular_file(game_ / SETTINGS_FILE_NAME));

    // BATTLE, two players.
    Frames(ONE_WIPE_FRAMES);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
    Frames(ONE_WIPE_FRAMES);
    ASSERT_EQ(g_playerCount, 2);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);

    // The character select lists Dan after the three demo fighters.
    Frames(TWO_WIPES_FRAMES);
    const std::vector<std::string> listed = ListFighters();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[3], "fighter\\Dan\\");
    for (int i = 0; i < 3; ++i) game->Press(SET1.right);
    Frames(TITLE_DROP_FRAMES);
    GameShot("making_character_select.bmp");
    const session::Picture select = game->Screen();
    // Its face in the fourth cell (16 + 3 x 45, 81) and its name under the image.
    EXPECT_EQ(select.At(16 + 3 * 45 + 3, 81 + 3), To565(SUIT));
    EXPECT_EQ(select.At(16 + 3 * 45 + 21, 81 + 26), To565(SKIN));
    EXPECT_EQ(select.At(462 - 34 + 8 + 1, 416 + 8 + 1), To565(WHITE));
    game->Press(SET1.button1);
    game->Press(SET2.button1);  // player 2, on key set 2, takes Dan too
    EXPECT_EQ(g_fighterFolder[0], "fighter\\Dan\\");
    EXPECT_EQ(g_fighterFolder[1], "fighter\\Dan\\");
    ASSERT_TRUE(Until([] { return g_sceneId == SCENE_STAGE_SELECT; }, 100));

    Frames(TWO_WIPES_FRAMES + TITLE_DROP_FRAMES);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_BATTLE);
    ASSERT_TRUE(Until([] { return g_battleState == 12; }));
    EXPECT_TRUE(game->Boxes().empty());
    ASSERT_EQ(Player(0).hp.value, 100);
    GameShot("making_battle_start.bmp");

    // Player 1 walks up to player 2 and punches until it falls; player 2 stands.
    game->Key(SET1.right, true);
    const bool near = Until([&] { return Player(1).mainActor->x - Player(0).mainActor->x < 80; }, 400);
    game->Key(SET1.right, false);
    ASSERT_TRUE(near) << "player 1 did not walk up";
    Frames(5);
    EXPECT_EQ(Player(0).mainActor->action, A_STAND);
    std::vector<int> hpSeen{Player(1).hp.value};
    bool hitShown = false, knockOutShown = false;
    for (int punch = 0; punch < 20 && g_battleState == 12; ++punch) {
        game->Press(SET1.button1);
        for (int f = 0; f < 28 && g_battleState == 12; ++f) {
            game->RunFrame();
            const Fighter& p2 = Player(1);
            if (p2.hp.value != hpSeen.back()) hpSeen.push_back(p2.hp.value);
            if (!p2.mainActor) continue;
            if (!hitShown && p2.mainActor->action == A_HIT && p2.mainActor->picture == 4) {
                hitShown = true;
                GameShot("making_battle_hit.bmp");
            }
            if (!knockOutShown && p2.mainActor->action == A_KO && p2.mainActor->picture == 5) {
                knockOutShown = true;
                Frames(5);
                GameShot("making_battle_knock_out.bmp");
            }
        }
    }
    EXPECT_EQ(hpSeen, (std::vector<int>{100, 75, 50, 25, 0}));
    EXPECT_TRUE(hitShown);
    EXPECT_TRUE(knockOutShown) << "player 2 was not knocked out";
    ASSERT_EQ(g_battleState, 13) << "the fight did not end";
    EXPECT_EQ(Player(1).mainActor, nullptr);
    ASSERT_NE(Player(0).mainActor, nullptr);

    // The winner plays its victory action, then the winner screen with Dan's win picture.
    ASSERT_TRUE(Until([] { return g_battleState == 14; }, 400));
    Frames(20);
    EXPECT_EQ(Player(0).mainActor->action, A_WIN);
    GameShot("making_victory.bmp");
    ASSERT_TRUE(Until([] { return g_battleState == 16; }, 800));
    Frames(10);
    GameShot("making_winner.bmp");
    EXPECT_EQ(g_winnerPlayer, 0);
    const session::Picture winner = game->Screen();
    EXPECT_EQ(winner.At(320 - 128 + 4, 240 - 128 + 4), To565(NAVY)) << "win.bmp is shown";
    // Without wav\win.wav the winner's voice is the common one.
    EXPECT_GT(game->Plays("se_con"), 0);

    // Again, against a demo fighter: player 2 takes Aoi and knocks Dan out with her punches and kicks.
    game->Press(SET1.button1);
    ASSERT_TRUE(Until([] { return g_battleState == 18; }, 100));
    game->Press(SET1.down);
    game->Press(SET1.button1);  // CHARACTER SELECT
    ASSERT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);
    Frames(TWO_WIPES_FRAMES);
    for (int i = 0; i < 3; ++i) game->Press(SET1.right);
    game->Press(SET1.button1);
    for (int i = 0; i < 3; ++i) game->Press(SET2.left);
    game->Press(SET2.button1);
    EXPECT_EQ(g_fighterFolder[0], "fighter\\Dan\\");
    EXPECT_EQ(g_fighterFolder[1], "fighter\\Aoi\\");
    ASSERT_TRUE(Until([] { return g_sceneId == SCENE_STAGE_SELECT; }, 100));
    Frames(TWO_WIPES_FRAMES + TITLE_DROP_FRAMES);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_BATTLE);
    ASSERT_TRUE(Until([] { return g_battleState == 12; }));

    // Each blow pushes Aoi back from Dan, who stands at the left edge: she walks up again first.
    auto walkUp = [&] {
        game->Key(SET2.left, true);
        const bool close = Until(
            [&] { return !Player(0).mainActor || Player(1).mainActor->x - Player(0).mainActor->x < 60; },
            400);
        game->Key(SET2.left, false);
        Frames(3);
        return close;
    };
    std::vector<int> danHp{Player(0).hp.value};
    bool danFell = false;
    for (int blow = 0; blow < 40 && g_battleState == 12; ++blow) {
        ASSERT_TRUE(walkUp()) << "player 2 did not walk up";
        game->Press(blow % 2 ? SET2.button2 : SET2.button1);
        for (int f = 0; f < 40 && g_battleState == 12; ++f) {
            game->RunFrame();
            const Fighter& dan = Player(0);
            if (dan.hp.value != danHp.back()) danHp.push_back(dan.hp.value);
            if (!danFell && dan.mainActor && dan.mainActor->action == A_KO) {
                danFell = true;
                GameShot("making_against_aoi_knock_out.bmp");
            }
        }
    }
    EXPECT_GT(danHp.size(), 2u) << "Aoi's blows took HP more than once";
    EXPECT_EQ(danHp.back(), 0);
    EXPECT_TRUE(danFell) << "Dan was not knocked out";
    ASSERT_EQ(g_battleState, 13) << "the fight did not end";
    EXPECT_EQ(Player(0).mainActor, nullptr);
    ASSERT_TRUE(Until([] { return g_battleState == 16; }, 1200));
    Frames(10);
    GameShot("making_against_aoi_winner.bmp");
    EXPECT_EQ(g_winnerPlayer, 1);
    EXPECT_TRUE(game->Boxes().empty());
}

}  // namespace
