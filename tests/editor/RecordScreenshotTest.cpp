// Renders the character page with a character shown and the action page with
// an action shown to PNGs in the build folder, and checks that the shown
// fields are drawn inside the form.

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "tests/editor/EditorFixture.h"
#include "tests/editor/PageInput.h"

#ifndef NADRI_SCREENSHOT_DIR
#define NADRI_SCREENSHOT_DIR "screenshots"
#endif

namespace nadri_test {
namespace {

class EditorRecordScreenshot : public EditorTest {
  protected:
    // Saves the form; every visible control draws something where it shows.
    void SaveAndCheck(const std::string& name) {
        const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        const QImage image = View().Widget()->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString((folder / (name + ".png")).string())));
        const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
        for (int id : VisibleControls()) {
            // Controls placed past the form's edge show only their part inside it.
            const QRect shown = View().Control(id)->Widget()->geometry() & image.rect();
            ASSERT_FALSE(shown.isEmpty()) << id;
            bool drawn = false;
            for (int y = shown.top(); y <= shown.bottom() && !drawn; ++y) {
                for (int x = shown.left(); x <= shown.right() && !drawn; ++x)
                    drawn = image.pixel(x, y) != background;
            }
            EXPECT_TRUE(drawn) << id;
        }
    }
};

TEST_F(EditorRecordScreenshot, CharacterAndActionPagesWithARecordShown) {
    ASSERT_TRUE(Start());
    for (const char* name : {"立ち", "歩き", "ジャンプ", "しゃがみ", "やられ"}) Doc().AddAction(name);
    Doc().AddCounter("気力");
    CCharacter& c = *Doc().m_pCharacter[0];
    c.shadowPicture = 100;
    c.neutralAction = 0, c.walkAction = 1, c.upJumpAction = 2, c.crouchMoveAction = 3;
    c.hitActions[0] = 4, c.hitImageActions[8] = 4;
    ClickTab(nadri::PAGE_CHARACTER);
    PickFromSelector(View().m_cmbCharacter, 0);
    SaveAndCheck("character_page");

    for (int kind : {FRAME_MOTION, FRAME_SOUND, FRAME_MOTION, FRAME_GOTO}) Doc().AddFrame(1, -1, kind);
    CAction& a = *Doc().m_pAction[1];
    a.cancelRule = CANCEL_INTO_LISTED, a.cancelAction[0] = 2, a.conditionGauge = GAUGE_FIRST_COUNTER;
    a.onLanding.action = 0, a.onApex.action = 2, a.onApex.frame = 1;
    ClickTab(nadri::PAGE_ACTION);
    PickFromSelector(View().m_cmbAction, 1);
    SaveAndCheck("action_page");
}

}  // namespace
}  // namespace nadri_test
