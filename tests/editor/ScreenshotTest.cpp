// Renders each page's frame to a PNG in the build folder and checks that the
// controls of the frame tables stand, visibly drawn, where the tables put them.

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "editor/FrameEditors.h"
#include "editor/PageFrames.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/FramePageFixture.h"

#ifndef NADRI_SCREENSHOT_DIR
#define NADRI_SCREENSHOT_DIR "screenshots"
#endif

namespace nadri_test {
namespace {

// Whether anything but the background colour is drawn inside the place.
bool DrawsSomething(const QImage& image, const compat::forms::Rect& place, QRgb background) {
    for (int y = place.y; y < place.y + place.height && y < image.height(); ++y) {
        for (int x = place.x; x < place.x + place.width && x < image.width(); ++x) {
            if (image.pixel(x, y) != background) return true;
        }
    }
    return false;
}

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
        for (const auto& row : nadri::PageFrame(page)) {
            EXPECT_EQ(PlaceOf(row.id), row.place) << row.id;
            EXPECT_TRUE(View().Control(row.id)->IsWindowVisible()) << row.id;
            EXPECT_TRUE(DrawsSomething(image, row.place, background)) << row.id;
        }
        // Nothing is drawn below the frame's lowest control.
        int bottom = 0;
        for (const auto& row : nadri::PageFrame(page))
            bottom = std::max(bottom, row.place.y + row.place.height);
        EXPECT_FALSE(
            DrawsSomething(image, {0, bottom + 2, image.width(), image.height() - bottom - 2}, background));
    }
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
    const int kinds[] = {FRAME_MOTION,        FRAME_SOUND,           FRAME_ADD_SPRITE,    FRAME_COUNTER,
                         FRAME_SCREEN_EFFECT, FRAME_DISTANCE_BRANCH, FRAME_CONTROL_ENEMY, FRAME_RANDOM};
    for (int kind : kinds) Data().AddFrame(0, -1, kind);
    Data().m_pFrame[0][0]->rects.attackRectOn[0] = 1;
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        ClickFrame(static_cast<int>(i));
        const QImage image = View().Widget()->grab().toImage();
        const auto file = folder / ("frame_kind" + std::to_string(kinds[i]) + ".png");
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
        const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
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
