// Renders each page's frame to a PNG in the build folder and checks that the
// controls of the frame tables stand, visibly drawn, where the tables put them.

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "editor/FrameEditors.h"
#include "editor/NadriForm.h"
#include "editor/PageFrames.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/FramePageFixture.h"
#include "tests/editor/UserPicks.h"

#ifndef NADRI_SCREENSHOT_DIR
// This fallback applies only when the build does not define the macro. It is a relative path, so
// the folder is then created under the directory the tests run in.
#define NADRI_SCREENSHOT_DIR "screenshots"
#endif

namespace nadri_test {
namespace {

// Whether anything but the background colour is drawn inside the place.
bool DrawsSomething(const QImage& image, const compat::forms::Rect& place, QRgb background) {
    // The scan stops at the first pixel that differs and is cut off at the image's right and
    // bottom edges. A place with no width or height, or one starting past those edges, counts as
    // drawing nothing. x and y must not be negative, since only the far edges are clamped.
    for (int y = place.y; y < place.y + place.height && y < image.height(); ++y) {
        for (int x = place.x; x < place.x + place.width && x < image.width(); ++x) {
            if (image.pixel(x, y) != background) return true;
        }
    }
    return false;
}

// GoogleTest builds a new fixture object for each test, so each one calls Start() and fills its
// own document.
class EditorScreenshot : public EditorTest {};

TEST_F(EditorScreenshot, EveryPageFrameIsDrawnWhereItsTableSays) {
    ASSERT_TRUE(Start());
    Doc().AddCounter("気力");
    Doc().AddAction("立ち");
    Doc().AddStatusObject(-1, 1);
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    for (int page = 0; page < nadri::PAGE_COUNT; ++page) {
        SCOPED_TRACE(page);
        ClickTab(page);
        const QImage image = View().Widget()->grab().toImage();
        const auto file = folder / ("page" + std::to_string(page) + ".png");
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
        // The form's bottom-right corner holds no control on any page.
        const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
        // Place, visibility and pixels are checked separately, because a control can have the
        // right geometry and be marked visible yet paint nothing in the grabbed image.
        for (const auto& row : nadri::PageFrame(page)) {
            EXPECT_EQ(PlaceOf(row.id), row.place) << row.id;
            EXPECT_TRUE(View().Control(row.id)->IsWindowVisible()) << row.id;
            EXPECT_TRUE(DrawsSomething(image, row.place, background)) << row.id;
        }
        // Nothing is drawn below the frame's lowest control.
        int bottom = 0;
        for (const auto& row : nadri::PageFrame(page))
            bottom = std::max(bottom, row.place.y + row.place.height);
        // The strip starts two pixels under the lowest control and runs to the image's end. With
        // an image 600 high and bottom at 500, it covers rows 502 to 599. If the controls reach
        // the last two rows, the strip is empty and the check passes.
        EXPECT_FALSE(
            DrawsSomething(image, {0, bottom + 2, image.width(), image.height() - bottom - 2}, background));
    }
}

// Every shown control stands wholly inside the form's picture.
void ExpectShownControlsInside(CNadriView& view, const QImage& image) {
    // Going through the whole form template, not one page's table, also takes in the controls that
    // appear only once a record is chosen.
    for (const auto& item : nadri::NadriFormTemplate().items) {
        compat::forms::Window& control = *view.Control(item.id);
        if (!control.IsWindowVisible()) continue;
        const compat::forms::Rect place = control.GetWindowRect();
        // Ending flush with the edge is allowed: x 700 and width 100 pass in an image 800 wide.
        EXPECT_LE(place.x + place.width, image.width()) << item.id;
        EXPECT_LE(place.y + place.height, image.height()) << item.id;
    }
}

// EXPECT_TRUE is used because GoogleTest's ASSERT macros need a function returning void. If saving
// fails, the test is marked failed but the caller still gets the image to check.
QImage SaveShot(CNadriView& view, const std::string& name) {
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const QImage image = view.Widget()->grab().toImage();
    EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string())));
    return image;
}

TEST_F(EditorScreenshot, StatusPageWithANumberChosen) {
    ASSERT_TRUE(Start());
    Doc().AddCounter("気力");
    for (int kind : {STATUS_BACKGROUND, STATUS_HBAR, STATUS_HCOUNTER, STATUS_NUMBER})
        Doc().AddStatusObject(-1, kind);
    // Index 3 is the STATUS_NUMBER object, the fourth kind in the list above, so reordering that
    // list would break this line and the pick below.
    CStatusObject& number = *Doc().m_pStatusObject[3];
    number.source = 2;
    number.x = 20;
    number.y = 30;
    number.count = 5;
    // Digits 0 to 9 get pictures 10 to 19, so the "19" expected at the end is the picture of digit
    // 9.
    for (int d = 0; d < 10; ++d) number.digitPicture[d] = 10 + d;
    ClickTab(nadri::PAGE_STATUS);
    PickEntry(View().m_lstStatusObject, 3);
    const QImage image = SaveShot(View(), "status_fields.png");
    ExpectShownControlsInside(View(), image);
    EXPECT_TRUE(View().m_editNum1237.IsWindowVisible());
    EXPECT_EQ(View().m_editNum1237.GetWindowText(), "19");
}

TEST_F(EditorScreenshot, CpuPageWithAPatternChosen) {
    ASSERT_TRUE(Start());
    Doc().AddCharacter("空中");
    for (const char* action : {"立ち", "歩き", "ガード"}) Doc().AddAction(action);
    // Starting from a default-constructed value leaves distance and highGuardAction as the only
    // settings this test changes.
    Doc().m_CpuSettings[0] = CCpuSettings();
    Doc().m_CpuSettings[0].distance = 120;
    Doc().m_CpuSettings[0].highGuardAction = 2;
    for (const char* name : {"突進", "対空"}) Doc().AddCpuPattern(0, name);
    Doc().AddCpuItem(0, 1, 0);
    Doc().AddCpuItem(0, 1, 1);
    CCpuPattern& pattern = *Doc().m_pCpuPattern[0][1];
    pattern.rectKind = 2;
    // Of the four box values only box[2] is 160, so the text checked at the end tells it apart
    // from its neighbours.
    pattern.box[0] = -80;
    pattern.box[1] = -200;
    pattern.box[2] = 160;
    pattern.box[3] = 0;
    pattern.rate = 2500;
    ClickTab(nadri::PAGE_CPU);
    PickEntry(View().m_lstFrame, 0);
    // Entry 1 is the second pattern, the one whose fields were filled in above. They are set
    // before the pick so that the page has them to show.
    PickEntry(View().m_cmbCpuPattern, 1);
    const QImage image = SaveShot(View(), "cpu_fields.png");
    ExpectShownControlsInside(View(), image);
    EXPECT_TRUE(View().m_picCpuRange.IsWindowVisible());
    EXPECT_EQ(View().m_editNum1228.GetWindowText(), "160");
}

}  // namespace
}  // namespace nadri_test

namespace nadri_test {
namespace {

class EditorFrameScreenshot : public FramePageTest {};

// One PNG per frame kind shown on the action page; every control of the
// kind's editor stands where its table says and draws something there.
TEST_F(EditorFrameScreenshot, FrameEditorsAreDrawnWhereTheirTablesSay) {
    ASSERT_TRUE(Start());
    Data().AddCounter("気力");
    Data().AddAction("立ち");
    Data().AddAction("飛び道具");
    // The position in this array doubles as the frame's index in action 0: the loop below clicks
    // frame i and expects the editor for kinds[i].
    const int kinds[] = {FRAME_MOTION,        FRAME_SOUND,           FRAME_ADD_SPRITE,    FRAME_COUNTER,
                         FRAME_SCREEN_EFFECT, FRAME_DISTANCE_BRANCH, FRAME_CONTROL_ENEMY, FRAME_RANDOM};
    for (int kind : kinds) Data().AddFrame(0, -1, kind);
    // Frame 0 is the FRAME_MOTION one. The flag is set before the page is opened and the frame
    // clicked.
    Data().m_pFrame[0][0]->rects.attackRectOn[0] = 1;
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        ClickFrame(static_cast<int>(i));
        const QImage image = View().Widget()->grab().toImage();
        // The name comes from the kind's value, not its position, so a kind listed twice would
        // overwrite its earlier picture.
        const auto file = folder / ("frame_kind" + std::to_string(kinds[i]) + ".png");
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
        const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
        // The two controls exempted from the pixel check still have their place and visibility
        // tested.
        for (const auto& item : nadri::FrameEditor(kinds[i])) {
            EXPECT_EQ(PlaceOf(item.id), item.place) << item.id;
            EXPECT_TRUE(View().Control(item.id)->IsWindowVisible()) << item.id;
            // The frame picture and the flash swatch are the previews' to draw.
            if (item.id == 1178 || item.id == 1398) continue;
            EXPECT_TRUE(DrawsSomething(image, item.place, background)) << item.id;
        }
    }
}

}  // namespace
}  // namespace nadri_test
