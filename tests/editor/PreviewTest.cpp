// The four previews by their pixels, the mouse editing through synthesised
// events, the preview scroll bars, damaged pictures read through the
// previews, and the picture files that repaints read.

#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "editor/PageFrames.h"
#include "editor/PictureCache.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"
#include "tests/compat_display/bmp_builder.h"
#include "tests/compat_forms/real_modals.h"
#include "tests/editor/EditorFixture.h"

namespace nadri_test {
namespace {

using compat::forms::Point;
using compat::forms::Rgb;
using compat::forms::ScrollCode;
using compat::forms::Static;

// Background of the previews. The tests compare exact colours, and ColouredPixels below repeats
// the same 0, 135, 0.
constexpr Rgb GREEN{0, 135, 0};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb RED{255, 0, 0};
constexpr Rgb BLUE{0, 0, 255};

// A bitmap file's bytes, written field by field.
struct Bytes {
    std::vector<uint8_t> data;
    void U8(int v) { data.push_back(static_cast<uint8_t>(v)); }
    // Low byte first, as bitmap files store numbers: 0x1234 is written as 34 12.
    void U16(int v) {
        U8(v & 0xFF);
        U8(v >> 8 & 0xFF);
    }
    // Takes 64 bits, so masks and sizes pass without a sign change. A negative value is written as
    // its two's complement: -4 becomes FC FF FF FF.
    void U32(int64_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<int>(v >> (8 * i) & 0xFF));
    }
};

// What a test picture looks like: each pixel's colour by its place.
using Look = std::function<Rgb(int x, int y)>;

// An 8-bit picture of the colours of `look`, with a palette of `stored` entries
// (0: a full table of 256 written, the colour-count field 0).
std::vector<uint8_t> Bmp8(int w, int h, const std::vector<Rgb>& colours, const Look& look, int stored = 0,
                          bool topDown = false) {
    const int entries = stored == 0 ? 256 : stored;
    // Each stored row is padded to a multiple of four bytes: a width of 21 takes 24.
    const int rowBytes = (w + 3) / 4 * 4;
    // The file header of 14 bytes and the info header of 40 make 54; the palette follows with four
    // bytes an entry. A full table puts the pixels at 54 + 1024 = 1078.
    const int offset = 54 + 4 * entries;
    Bytes b;
    b.U8('B');
    b.U8('M');
    b.U32(offset + rowBytes * h);
    b.U32(0);
    b.U32(offset);
    b.U32(40);
    b.U32(w);
    // A negative height marks a picture whose rows are stored from the top down.
    b.U32(topDown ? -h : h);
    b.U16(1);
    b.U16(8);
    b.U32(0);
    b.U32(rowBytes * h);
    b.U32(2835);
    b.U32(2835);
    // For 8 bits a colour count of 0 stands for all 256 entries, which is why `entries` and
    // `stored` differ in that case.
    b.U32(stored);
    b.U32(0);
    for (int i = 0; i < entries; ++i) {
        const Rgb c = i < static_cast<int>(colours.size()) ? colours[i] : Rgb{};
        b.U8(c.blue);
        b.U8(c.green);
        b.U8(c.red);
        b.U8(0);
    }
    for (int row = 0; row < h; ++row) {
        // Bottom-up files begin with the lowest row: with h = 4 the first row written is y = 3.
        const int y = topDown ? row : h - 1 - row;
        for (int x = 0; x < rowBytes; ++x) {
            int index = 0;
            if (x < w) {
                const Rgb c = look(x, y);
                // A colour missing from the palette falls back to index 0, as do the padding
                // bytes; of two equal entries the later one is used.
                for (size_t i = 0; i < colours.size(); ++i)
                    if (colours[i] == c) index = static_cast<int>(i);
            }
            b.U8(index);
        }
    }
    return b.data;
}

// A 16-bit picture with bit-field masks for 5-6-5 pixels.
std::vector<uint8_t> Bmp16BitFields(int w, int h, const Look& look) {
    const int rowBytes = (w * 2 + 3) / 4 * 4;
    // The three colour masks of four bytes each stand between the info header and the pixels, so
    // these begin at byte 66.
    const int offset = 54 + 12;
    Bytes b;
    b.U8('B');
    b.U8('M');
    b.U32(offset + rowBytes * h);
    b.U32(0);
    b.U32(offset);
    b.U32(40);
    b.U32(w);
    b.U32(h);
    b.U16(1);
    b.U16(16);
    // Compression 3 is bit fields: the reader must take the channel positions from the masks
    // instead of assuming 5-5-5.
    b.U32(3);
    b.U32(rowBytes * h);
    b.U32(0);
    b.U32(0);
    b.U32(0);
    b.U32(0);
    b.U32(0xF800);
    b.U32(0x07E0);
    b.U32(0x001F);
    for (int row = 0; row < h; ++row) {
        const int y = h - 1 - row;
        // Counts in pixels of two bytes, so an odd width gets one padding pixel.
        for (int x = 0; x < rowBytes / 2; ++x) {
            const Rgb c = x < w ? look(x, y) : Rgb{};
            // Drops the low bits of each channel to fit 5, 6 and 5 bits: red 255 becomes 31,
            // shifted to 0xF800. The pure colours used in these tests come back exact if the
            // reader widens 31 to 255.
            b.U16((c.red >> 3) << 11 | (c.green >> 2) << 5 | c.blue >> 3);
        }
    }
    return b.data;
}

// Left half red, right half blue: wrong rows or columns show.
Rgb Halves(int x, int, int w) {
    // Integer division gives an odd middle column to blue: for w = 21 columns 0 to 9 are red and
    // 10 to 20 blue.
    return x < w / 2 ? RED : BLUE;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts how often the files of a folder are read, as the system reports it:
// each close of a file opened for reading only. Opens are watched too, so that
// no two events in a row are alike (the system merges those).
class ReadCounter {
  public:
    explicit ReadCounter(const std::filesystem::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE);
    }
    ~ReadCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadCounter(const ReadCounter&) = delete;
    ReadCounter& operator=(const ReadCounter&) = delete;
    bool Watching() const { return fd_ >= 0; }
    // Reads of the file `name` so far.
    int Reads(const std::string& name) {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && (event->mask & IN_CLOSE_NOWRITE)) ++reads_[event->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return reads_[name];
    }

  private:
    int fd_;
    std::map<std::string, int> reads_;
};

// Makes a file look as if it was saved an hour ago.
void Age(const std::filesystem::path& file) {
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// A document with one action holding one motion frame, and a picture folder in the test's
// temporary folder. The Show helpers place a preview and set the view's current indices directly
// instead of going through the selectors, so a test depends on the drawing and mouse code alone.
class EditorPreview : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
        // Odd case on purpose: the folder and file names are found without case.
        Doc().m_strFolder = Temp().File("fighter");
        Doc().AddAction("立ち");
        Doc().AddFrame(0, -1, FRAME_MOTION);
    }

    // Picture n of the fighter.
    void WritePicture(int n, const std::vector<uint8_t>& bytes) {
        // Adding 1000 and dropping the leading 1 pads to three digits: 7 gives "1007", then "007"
        // and gpc007.BMP. This holds for n from 0 to 999.
        WriteFile(Temp().Path() / "fighter" / "bmp" / ("gpc" + std::to_string(1000 + n).substr(1) + ".BMP"),
                  bytes);
    }
    void WriteSolidPicture(int n, int w, int h, Rgb colour) {
        WritePicture(n, Bmp8(w, h, {colour}, [colour](int, int) { return colour; }));
    }

    // The action page with a motion frame chosen and its preview where the frame table puts it.
    void ShowFramePreview() {
        // The tab is clicked before the control is shown, because a page switch leaves exactly
        // that page's frame visible.
        ClickTab(nadri::PAGE_ACTION);
        CNadriView& view = View();
        view.m_picFrame.MoveWindow(220, 40, 320, 240);
        view.m_picFrame.ShowWindow(true);
        view.m_sbPreviewX.SetScrollRange(-160, 160);
        view.m_sbPreviewY.SetScrollRange(-60, 320);
        // With both bars at 0 the anchor lies at (160, 180) in the preview of 320 x 240; the
        // expected pixels in the tests below start from it.
        view.m_sbPreviewX.SetScrollPos(0);
        view.m_sbPreviewY.SetScrollPos(0);
        view.m_nCurAction = 0;
        view.m_nCurFrame = 0;
        view.m_nNum1223 = 99;  // no such picture
        view.UpdateData(false);
    }
    void ShowShadowPreview() {
        ClickTab(nadri::PAGE_CHARACTER);
        View().m_picShadow.MoveWindow(180, 60, 145, 145);
        View().m_picShadow.ShowWindow(true);
    }
    void ShowCpuPreview() {
        ClickTab(nadri::PAGE_CPU);
        View().m_picCpuRange.MoveWindow(425, 40, 320, 240);
        View().m_picCpuRange.ShowWindow(true);
        View().m_nCurCpuCharacter = 0;
        View().m_nCurCpuPattern = 0;
        // With no item chosen, a left drag may draw the trigger box.
        View().m_nCurCpuItem = NONE;
    }
    void SetEdits(std::initializer_list<std::pair<int, int>> values) {
        for (auto [id, value] : values) *View().NumberValue(id) = value;
        // Sends the members on to the edit fields. DrawPreview takes the fields back in, so a
        // member changed without this step would be overwritten by the old text.
        View().UpdateData(false);
    }
    std::vector<int> Edits(std::initializer_list<int> ids) {
        std::vector<int> values;
        // Reads the view's members, not the texts of the fields; a test that cares about the text
        // asks the edit itself.
        for (int id : ids) values.push_back(*View().NumberValue(id));
        return values;
    }

    // Mouse events go to the form, so their positions are form pixels. The frame preview stands at
    // (220, 40) with its anchor at (160, 180), which makes the anchor (380, 220) for a press.
    QWidget* Surface() { return View().Widget(); }
    void Press(Qt::MouseButton button, QPoint at) {
        QTest::mousePress(Surface(), button, Qt::NoModifier, at);
    }
    void Release(Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(Surface(), button, Qt::NoModifier, at);
    }
    void Move(QPoint at, Qt::MouseButton held) {
        // Built by hand because a drag needs the held button in the event's button state, which
        // QTest::mouseMove takes no argument for. NoButton is right for the button that caused the
        // event, as a move has none.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Surface()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         held, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &move);
    }
    // A key as the user presses it: to the widget that has the focus.
    void PressKey(Qt::Key key) {
        QWidget* focus = Frame().Widget()->focusWidget();
        // With no focused widget the key goes to the frame window itself.
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(Frame().Widget()), key);
    }
};

Rgb PixelOf(const Static& control, int x, int y) {
    return control.GetPixel({x, y});
}

bool SameCanvas(const Static& a, const QImage& before) {
    // Compares whole pictures. The cast is there to call Canvas() on a const control; the canvas
    // is just read.
    return const_cast<Static&>(a).Canvas() == before;
}

TEST_F(EditorPreview, FramePreviewDrawsEnabledRectanglesAroundTheAnchor) {
    ShowFramePreview();
    CNadriView& view = View();
    view.m_bCheck1379 = 1;
    view.m_crFlash = {10, 20, 30};
    // Offsets from the anchor (160, 180): -10 and 10 give x 150 and 170, -50 and 0 give y 130 and
    // 180.
    SetEdits({{1236, -10}, {1237, -50}, {1238, 10}, {1239, 0}});
    view.DrawPreview();
    const Static& c = view.m_picFrame;
    // Corners and edges of (150, 130)-(170, 180), drawn in the attack red.
    for (Point p : {Point{150, 130}, Point{169, 130}, Point{170, 130}, Point{170, 179}, Point{170, 180},
                    Point{151, 180}, Point{150, 180}, Point{150, 131}})
        EXPECT_EQ(c.GetPixel(p), RED) << p.x << "," << p.y;
    // One pixel outside the left and right edges, which lie on 150 and 170 themselves.
    EXPECT_EQ(PixelOf(c, 149, 130), GREEN);
    EXPECT_EQ(PixelOf(c, 171, 131), GREEN);
    EXPECT_EQ(PixelOf(c, 155, 150), GREEN) << "only the outline";
    // The anchor (160, 180): the centre and ground lines, and the frame along the edges.
    EXPECT_EQ(PixelOf(c, 160, 150), BLACK);
    EXPECT_EQ(PixelOf(c, 100, 180), BLACK);
    EXPECT_EQ(PixelOf(c, 100, 181), GREEN);
    EXPECT_EQ(PixelOf(c, 0, 50), BLACK);
    EXPECT_EQ(PixelOf(c, 319, 50), BLACK);
    EXPECT_EQ(PixelOf(c, 50, 239), BLACK);
    EXPECT_EQ(view.m_picFlashColor.GetPixel({3, 3}), (Rgb{10, 20, 30}));

    // A rectangle wholly left of the preview collapses onto the border: nothing.
    const QImage before = view.m_picFrame.Canvas().copy();
    view.m_bCheck1380 = 1;
    // With the anchor added this spans x -240 to -140, all of it left of column 0.
    SetEdits({{1240, -400}, {1241, -50}, {1242, -300}, {1243, 0}});
    view.DrawPreview();
    EXPECT_TRUE(SameCanvas(view.m_picFrame, before));

    // One that reaches beyond the right edge is drawn open on that side; a
    // disabled one is not drawn at all.
    view.m_bCheck1380 = 0;
    view.m_bCheck1385 = 1;
    // With the anchor added the first box runs from (260, 130) to (460, 160), past the last column
    // 319. The second would have its corner at (60, 80), but its check box stays off.
    SetEdits({{1305, 100},
              {1306, -50},
              {1307, 300},
              {1308, -20},
              {1244, -100},
              {1245, -100},
              {1246, 0},
              {1247, 0}});
    view.DrawPreview();
    EXPECT_EQ(PixelOf(c, 260, 130), (Rgb{255, 0, 255}));
    EXPECT_EQ(PixelOf(c, 318, 130), (Rgb{255, 0, 255}));
    EXPECT_EQ(PixelOf(c, 319, 140), BLACK) << "no right edge";
    EXPECT_EQ(PixelOf(c, 318, 140), GREEN);
    EXPECT_EQ(PixelOf(c, 60, 80), GREEN) << "upper hurt 1 is not enabled";
}

TEST_F(EditorPreview, FramePictureSitsOnTheAnchorMovedByCorrectionAndScroll) {
    // 21 x 10: the left half red, the right half blue.
    WritePicture(3, Bmp8(21, 10, {RED, BLUE}, [](int x, int y) { return Halves(x, y, 21); }));
    ShowFramePreview();
    SetEdits({{1223, 3}, {1225, 5}, {1226, -7}});
    View().m_sbPreviewX.SetScrollPos(-30);
    View().DrawPreview();
    // Anchor (130, 180); corrected (135, 173): left 135 - 10.5 -> 124, top 163.
    const Static& c = View().m_picFrame;
    EXPECT_EQ(PixelOf(c, 124, 163), RED);
    EXPECT_EQ(PixelOf(c, 144, 172), BLUE);
    // One pixel beyond each side in turn: the picture covers columns 124 to 144 and rows 163 to
    // 172.
    EXPECT_EQ(PixelOf(c, 123, 163), GREEN);
    EXPECT_EQ(PixelOf(c, 145, 172), GREEN);
    EXPECT_EQ(PixelOf(c, 124, 162), GREEN);
    EXPECT_EQ(PixelOf(c, 124, 173), GREEN);
    // The line stands at 130 and not at 135: the correction moves the picture, the scroll moves
    // the anchor and everything drawn from it.
    EXPECT_EQ(PixelOf(c, 130, 100), BLACK) << "the centre line follows the scroll";
}

TEST_F(EditorPreview, ShadowPreviewPlacesThePictureByTheShadowOffsets) {
    WriteSolidPicture(7, 10, 4, BLUE);
    ShowShadowPreview();
    SetEdits({{1223, 7}, {1225, -20}, {1226, -30}});
    View().DrawPreview();
    // Anchor (72, 116) of 145 x 145, moved by (-20, -30): the picture's bottom
    // centre at (52, 86), so it covers (47, 82)-(56, 85).
    const Static& c = View().m_picShadow;
    EXPECT_EQ(PixelOf(c, 47, 82), BLUE);
    EXPECT_EQ(PixelOf(c, 56, 85), BLUE);
    EXPECT_EQ(PixelOf(c, 46, 82), GREEN);
    EXPECT_EQ(PixelOf(c, 57, 85), GREEN);
    EXPECT_EQ(PixelOf(c, 50, 86), GREEN);
    // The centre and ground lines stay on the anchor (72, 116); the offsets move the picture away
    // from them.
    EXPECT_EQ(PixelOf(c, 72, 10), BLACK);
    EXPECT_EQ(PixelOf(c, 10, 116), BLACK);

    // A missing picture: the green preview with its frame and lines only.
    SetEdits({{1223, 8}});
    View().DrawPreview();
    // This pixel was blue in the drawing before, so green also shows that the picture read last is
    // not drawn again in place of the missing one.
    EXPECT_EQ(PixelOf(c, 50, 84), GREEN);
    EXPECT_EQ(PixelOf(c, 72, 10), BLACK);
    EXPECT_EQ(PixelOf(c, 0, 0), BLACK);
}

TEST_F(EditorPreview, PaintingTakesValidFieldsWithoutMessageAndLeavesBadTextAsTyped) {
    WriteSolidPicture(7, 10, 4, BLUE);
    ShowShadowPreview();
    SetEdits({{1223, 7}, {1225, -20}, {1226, -30}});
    View().m_editNum1225.ShowWindow(true);
    View().m_editNum1226.ShowWindow(true);
    // A lone minus sign is what the field holds halfway through typing a negative number, and a
    // repaint can come at that moment.
    TypeInto(View().m_editNum1225, "-");
    TypeInto(View().m_editNum1226, "-29");
    View().DrawPreview();
    EXPECT_TRUE(Modals().Shown().empty());
    EXPECT_EQ(View().m_editNum1225.GetWindowText(), "-") << "typing goes on where it was";
    EXPECT_EQ(View().m_nNum1225, -20);
    EXPECT_EQ(View().m_nNum1226, -29) << "the valid field after it is taken";
    // The offset -29 puts the bottom at 116 - 29 = 87 and the top row at 83, one lower than
    // before. Column 47 still holds, because the unreadable field keeps its last value -20.
    EXPECT_EQ(PixelOf(View().m_picShadow, 47, 83), BLUE);
    EXPECT_EQ(PixelOf(View().m_picShadow, 47, 82), GREEN);
}

TEST_F(EditorPreview, StatusPreviewDrawsTheDisplayInsideItsArea) {
    ClickTab(nadri::PAGE_STATUS);
    const Static& c = View().m_picStatus;
    // Without objects the status preview is plain green; it has no frame or centre line as the
    // other three have.
    View().DrawPreview();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 150; ++x)
            ASSERT_EQ(PixelOf(c, x, y), GREEN) << "empty display at " << x << "," << y;

    WriteSolidPicture(1, 8, 3, BLUE);  // the blank digit: 8 wide
    WriteSolidPicture(2, 6, 4, RED);   // the digit 0
    WriteSolidPicture(3, 4, 4, BLACK);
    Doc().AddStatusObject(-1, STATUS_NUMBER);
    CStatusObject& number = *Doc().m_pStatusObject[0];
    // The width of this picture sets the step between digits. Digits 6 wide at a step of 8 leave
    // two green columns after each.
    number.picture = 1;
    number.digitPicture[0] = 2;
    number.count = 5;
    number.x = 10;
    number.y = 5;
    // A row of 2 billion pictures reaching the right edge, and one typed below the area.
    Doc().AddStatusObject(-1, STATUS_HCOUNTER);
    CStatusObject& row = *Doc().m_pStatusObject[1];
    row.picture = 3;
    // At 4 px a picture the row is 8 billion px long, more than 32 bits hold, and far too many
    // pictures to draw one by one. The drawing has to cut the row to the area first and reckon in
    // a wider type.
    row.count = 2'000'000'000;
    row.x = -1'000'000'000;
    row.y = 40;
    Doc().AddStatusObject(-1, STATUS_VBAR);
    CStatusObject& below = *Doc().m_pStatusObject[2];
    below.picture = 3;
    // The 4 x 4 picture would reach (151, 50), while the area ends at (149, 49).
    below.x = 148;
    below.y = 47;
    View().DrawPreview();

    // Five "0" pictures 8 px apart from (10, 5); the gaps stay green.
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(PixelOf(c, 10 + 8 * j, 5), RED) << j;
        EXPECT_EQ(PixelOf(c, 15 + 8 * j, 8), RED) << j;
        EXPECT_EQ(PixelOf(c, 16 + 8 * j, 5), GREEN) << j;
    }
    EXPECT_EQ(PixelOf(c, 50, 5), GREEN) << "no sixth digit";
    // The row fills its line up to the area's edge.
    EXPECT_EQ(PixelOf(c, 0, 40), BLACK);
    EXPECT_EQ(PixelOf(c, 149, 43), BLACK);
    EXPECT_EQ(PixelOf(c, 149, 44), GREEN);
    EXPECT_EQ(PixelOf(c, 149, 39), GREEN);
    // The bar at (148, 47) is cut at the bottom and right edges.
    EXPECT_EQ(PixelOf(c, 149, 49), BLACK);
    EXPECT_EQ(PixelOf(c, 148, 46), GREEN);
    // Objects reaching beyond the area must not make the control grow.
    EXPECT_EQ(View().m_picStatus.GetClientSize(), (compat::forms::Size{150, 50}));
}

// Guard: positions at the int's ends, as a work file may hold them, lie far
// outside the display and draw nothing there.
TEST_F(EditorPreview, StatusObjectsAtTheIntLimitsDrawNothing) {
    ClickTab(nadri::PAGE_STATUS);
    WriteSolidPicture(3, 4, 4, BLACK);
    for (int kind : {STATUS_HBAR, STATUS_VBAR, STATUS_HCOUNTER, STATUS_VCOUNTER, STATUS_NUMBER}) {
        Doc().AddStatusObject(-1, kind);
        CStatusObject& object = *Doc().m_pStatusObject[Doc().m_nStatusObjectCount - 1];
        object.picture = 3;
        object.digitPicture[0] = 3;
        object.count = 3;
    }
    const Static& c = View().m_picStatus;
    for (int32_t at : {INT_MAX, INT_MAX - 2, INT_MIN}) {
        for (int i = 0; i < Doc().m_nStatusObjectCount; ++i) {
            Doc().m_pStatusObject[i]->x = at;
            Doc().m_pStatusObject[i]->y = at;
        }
        View().DrawPreview();
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 150; ++x) ASSERT_EQ(PixelOf(c, x, y), GREEN) << at << " at " << x << "," << y;
    }
}

TEST_F(EditorPreview, CpuPreviewShowsTheTypedTriggerBoxAtAQuarter) {
    ShowCpuPreview();
    // Divided by four and cut towards zero: 203 gives 50, not 51, so the right edge lies at 160 +
    // 50 = 210.
    SetEdits({{1226, -200}, {1227, -400}, {1228, 203}, {1229, 0}});
    View().DrawPreview();
    // (-50, -100, 50, 0) around the foot point (160, 120).
    const Static& c = View().m_picCpuRange;
    for (Point p : {Point{110, 20}, Point{210, 20}, Point{210, 120}, Point{110, 120}, Point{110, 70}})
        EXPECT_EQ(c.GetPixel(p), RED) << p.x << "," << p.y;
    EXPECT_EQ(PixelOf(c, 150, 60), GREEN);
    EXPECT_EQ(PixelOf(c, 160, 60), BLACK);
    EXPECT_EQ(PixelOf(c, 250, 120), BLACK);
    // The frame's right and bottom lines stand at 317 and 237 here, two pixels further in than the
    // 319 and 239 of the frame preview; 318 and 238 are background again.
    EXPECT_EQ(PixelOf(c, 317, 5), BLACK);
    EXPECT_EQ(PixelOf(c, 5, 237), BLACK);
    EXPECT_EQ(PixelOf(c, 318, 5), GREEN);
    EXPECT_EQ(PixelOf(c, 160, 238), GREEN);
}

TEST_F(EditorPreview, LeftDragDrawsTheArmedRectanglesOnly) {
    ShowFramePreview();
    SetEdits({{1236, 1},
              {1237, 2},
              {1238, 3},
              {1239, 4},
              {1240, 5},
              {1241, 6},
              {1242, 7},
              {1243, 8},
              {1244, 9},
              {1245, 9},
              {1246, 9},
              {1247, 9}});
    // No key: nothing changes.
    Press(Qt::LeftButton, {370, 220});
    Move({390, 240}, Qt::LeftButton);
    Release(Qt::LeftButton, {390, 240});
    EXPECT_EQ(Edits({1236, 1237, 1238, 1239, 1240, 1241, 1242, 1243}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    PressKey(Qt::Key_A);
    PressKey(Qt::Key_Z);
    EXPECT_EQ(View().m_bRectArmed[0], 1);
    EXPECT_EQ(View().m_bRectArmed[1], 1);
    // Pressed at (-10, 0) from the anchor, dragged to (10, 20).
    Press(Qt::LeftButton, {370, 220});
    EXPECT_EQ(Edits({1236, 1237, 1238, 1239}), (std::vector<int>{-10, 0, -10, 0}));
    Move({380, 230}, Qt::LeftButton);
    Move({390, 240}, Qt::LeftButton);
    EXPECT_EQ(View().m_bRectArmed[0], 1) << "armed until the button goes up";
    Release(Qt::LeftButton, {390, 240});
    const std::vector<int> box{-10, 0, 10, 20};
    EXPECT_EQ(Edits({1236, 1237, 1238, 1239}), box);
    EXPECT_EQ(Edits({1240, 1241, 1242, 1243}), box);
    EXPECT_EQ(View().m_editNum1242.GetWindowText(), "10");
    EXPECT_EQ(Edits({1244, 1245, 1246, 1247}), (std::vector<int>{9, 9, 9, 9}));
    for (int armed : View().m_bRectArmed) EXPECT_EQ(armed, 0);
    EXPECT_FALSE(View().HasCapture());

    // A click that a control takes (a button, an edit) leaves the keys armed; a left
    // button going up over the form's own surface (here the preview, which lets the mouse
    // through to the form) disarms them.
    PressKey(Qt::Key_D);
    EXPECT_EQ(View().m_bRectArmed[4], 1);
    QTest::mouseClick(View().m_btnAddFrame.Widget(), Qt::LeftButton);
    View().m_editNum1225.ShowWindow(true);
    QTest::mouseClick(View().m_editNum1225.Widget(), Qt::LeftButton);
    EXPECT_EQ(View().m_bRectArmed[4], 1) << "clicks on controls keep the keys armed";
    QTest::mouseClick(View().m_picFrame.Widget(), Qt::LeftButton, Qt::NoModifier, {160, 120});
    EXPECT_EQ(View().m_bRectArmed[4], 0) << "a left button up over the preview disarms";

    // A frame of another kind takes no drag.
    static_cast<CNadriDoc&>(Doc()).m_pFrame[0][0]->kind = 1;
    PressKey(Qt::Key_A);
    Press(Qt::LeftButton, {300, 100});
    Release(Qt::LeftButton, {300, 100});
    EXPECT_EQ(Edits({1236, 1237, 1238, 1239}), box);
}

TEST_F(EditorPreview, MouseStepsNeverWarnAndKeepTheLastValueOfABadField) {
    ShowFramePreview();
    SetEdits({{1301, 12}});
    View().m_editNum1301.ShowWindow(true);
    TypeInto(View().m_editNum1301, "abc");
    PressKey(Qt::Key_A);
    Press(Qt::LeftButton, {370, 220});
    Move({390, 240}, Qt::LeftButton);
    Release(Qt::LeftButton, {390, 240});
    EXPECT_TRUE(Modals().Shown().empty());
    EXPECT_EQ(View().m_nNum1301, 12);
    // A mouse step writes the members back to the fields, so the bad text is replaced by the last
    // good value. Painting, by contrast, leaves the typed text alone.
    EXPECT_EQ(View().m_editNum1301.GetWindowText(), "12");
    EXPECT_EQ(Edits({1236, 1237, 1238, 1239}), (std::vector<int>{-10, 0, 10, 20}));
}

TEST_F(EditorPreview, RightDragMovesTheShadowAndTheFramePicture) {
    ShowShadowPreview();
    SetEdits({{1225, 5}, {1226, 5}});
    Press(Qt::RightButton, {252, 176});
    // The pressed point becomes the offset at once, whatever the fields held: with the preview at
    // (180, 60) and the anchor at (72, 116), (252, 176) gives 0 and 0.
    EXPECT_EQ(Edits({1225, 1226}), (std::vector<int>{0, 0}));
    Move({262, 170}, Qt::RightButton);
    Release(Qt::RightButton, {262, 170});
    // Ten pixels right of and six above the anchor.
    EXPECT_EQ(Edits({1225, 1226}), (std::vector<int>{10, -6}));
    EXPECT_EQ(View().m_bRightDrag, 0);

    // The same two fields hold the picture correction on the action page, reckoned from that
    // preview's own anchor: 385 - 220 - 160 = 5 and 215 - 40 - 180 = -5.
    ShowFramePreview();
    Press(Qt::RightButton, {385, 215});
    Release(Qt::RightButton, {385, 215});
    EXPECT_EQ(Edits({1225, 1226}), (std::vector<int>{5, -5}));
}

TEST_F(EditorPreview, LeftDragOnTheCpuPageStoresTheBoxSmallerValueFirst) {
    ShowCpuPreview();
    SetEdits({{1226, 9}, {1227, 9}, {1228, 9}, {1229, 9}});
    Press(Qt::LeftButton, {585, 160});
    // The preview stands at (425, 40) with the foot point at (160, 120), so the press at (585,
    // 160) is the foot point itself.
    EXPECT_EQ(Edits({1226, 1227, 1228, 1229}), (std::vector<int>{0, 0, 0, 0})) << "the fighter's foot point";
    // Towards the upper left: (-160, -80) in the game's pixels.
    Move({545, 140}, Qt::LeftButton);
    // The mouse moved by (-40, -20), times four as the preview shows a quarter. The pressed corner
    // is now the larger one and moves to the last two fields.
    EXPECT_EQ(Edits({1226, 1227, 1228, 1229}), (std::vector<int>{-160, -80, 0, 0}));
    Move({600, 180}, Qt::LeftButton);
    Release(Qt::LeftButton, {600, 180});
    // Dragged across to the other side, (15, 20) times four, the pressed corner is the smaller one
    // again. The start point must therefore be kept apart from the fields, whose order changes
    // during the drag.
    EXPECT_EQ(Edits({1226, 1227, 1228, 1229}), (std::vector<int>{0, 0, 60, 80}));
    // The dragged corner, 600 - 425 = 175 and 180 - 40 = 140: the move redraws the box as well as
    // storing it.
    EXPECT_EQ(PixelOf(View().m_picCpuRange, 175, 140), RED);

    // With an item chosen the box is not drawn.
    View().m_nCurCpuItem = 0;
    // The box fields must keep their values through this press.
    Press(Qt::LeftButton, {500, 100});
    Release(Qt::LeftButton, {500, 100});
    EXPECT_EQ(Edits({1226, 1227, 1228, 1229}), (std::vector<int>{0, 0, 60, 80}));
}

TEST_F(EditorPreview, ScrollBarsMoveByTheirCodes) {
    ShowFramePreview();
    CNadriView& view = View();
    auto* horizontal = static_cast<QScrollBar*>(view.m_sbPreviewX.Widget());
    auto* vertical = static_cast<QScrollBar*>(view.m_sbPreviewY.Widget());
    struct Case {
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
        int from;
        int expected;
    };
    // Single steps move by 1 and page steps by 10. The end actions lead to set positions: 160 and
    // 0 for the horizontal bar, 0 and 320 for the vertical one at maximum and minimum. The last
    // row checks that a step at the end of the range stays there.
    const Case cases[] = {
        {horizontal, QAbstractSlider::SliderSingleStepAdd, 5, 6},
        {horizontal, QAbstractSlider::SliderSingleStepSub, 5, 4},
        {horizontal, QAbstractSlider::SliderPageStepAdd, 0, 10},
        {horizontal, QAbstractSlider::SliderPageStepSub, 0, -10},
        {horizontal, QAbstractSlider::SliderToMaximum, -50, 160},
        {horizontal, QAbstractSlider::SliderToMinimum, -50, 0},
        {vertical, QAbstractSlider::SliderPageStepAdd, 1, 11},
        {vertical, QAbstractSlider::SliderToMinimum, 5, 320},
        {vertical, QAbstractSlider::SliderToMaximum, 5, 0},
        {vertical, QAbstractSlider::SliderSingleStepAdd, 320, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " from " + std::to_string(c.from));
        // Sets the start afresh, so that no case depends on where the one before left the bar.
        c.bar->setValue(c.from);
        // triggerAction takes the bar's own path for a user action, so the view's scroll handler
        // has its say; setValue alone would not name an action.
        c.bar->triggerAction(c.action);
        EXPECT_EQ(c.bar->value(), c.expected);
    }
    // This code stores the position passed with it; the tracking code below ignores its 40.
    view.OnHScroll(ScrollCode::THUMB_POSITION, -100, &view.m_sbPreviewX);
    EXPECT_EQ(view.m_sbPreviewX.GetScrollPos(), -100);
    // A thumb drag only redraws: the preview follows the position set before.
    view.OnHScroll(ScrollCode::THUMB_TRACK, 40, &view.m_sbPreviewX);
    EXPECT_EQ(view.m_sbPreviewX.GetScrollPos(), -100);
    // The scroll used for drawing follows the bar's stored position, which moves the anchor from
    // 160 to 60.
    EXPECT_EQ(view.m_nScrollX, -100);
    EXPECT_EQ(PixelOf(view.m_picFrame, 60, 100), BLACK) << "centre line at 160 - 100";
}

// Damaged and unusual pictures through the shadow preview: each is drawn as
// the picture it holds or as missing; the sanitizers catch any read beyond it.
TEST_F(EditorPreview, UnusualAndDamagedPicturesAreDrawnRightOrAsMissing) {
    // Rows differ too: the top row green-blue would show a flipped picture.
    const Look rows = [](int x, int y) { return y == 0 ? Rgb{0, 0, 0} : Halves(x, y, 8); };
    const std::vector<uint8_t> good = Bmp8(8, 4, {RED, BLUE, BLACK}, rows);
    auto cut = good;
    cut.resize(cut.size() - 5);
    auto sizeBelowOffset = good;
    sizeBelowOffset[2] = 10;
    sizeBelowOffset[3] = sizeBelowOffset[4] = sizeBelowOffset[5] = 0;
    auto offsetBeyond = good;
    offsetBeyond[10] = 0xFF;
    offsetBeyond[11] = 0xFF;
    auto hugeWidth = good;
    hugeWidth[18] = 0;
    hugeWidth[19] = 0x30;  // 12288 wide, far more than the bytes hold
    auto notABitmap = good;
    notABitmap[0] = 'X';
    auto headerOnly = good;
    headerOnly.resize(30);
    bmp_test::BmpLayout runs;
    runs.width = 8;
    runs.height = 4;
    runs.bitCount = 8;
    runs.compression = 1;  // RLE8
    runs.palette = {0xFF0000, 0x0000FF, 0x000000};
    runs.colorsUsed = 3;
    runs.data = bmp_test::RunLength8(8, 4, [](int x, int y) { return y == 0 ? 2 : x < 4 ? 0 : 1; });
    bmp_test::BmpLayout hugeClaim = runs;
    hugeClaim.width = hugeClaim.height = 16384;
    hugeClaim.palette.assign(256, 0xFF0000);
    hugeClaim.colorsUsed = 0;
    hugeClaim.data = {0x00, 0x01};  // 1,080 bytes in all

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool drawn;
    };
    const Case cases[] = {
        {"full palette", good, true},
        {"short palette", Bmp8(8, 4, {RED, BLUE, BLACK}, rows, 3), true},
        {"top-down", Bmp8(8, 4, {RED, BLUE, BLACK}, rows, 3, true), true},
        {"bit fields", Bmp16BitFields(8, 4, rows), true},
        {"size field below the offset", sizeBelowOffset, true},
        {"cut pixels", cut, false},
        {"offset beyond the file", offsetBeyond, false},
        {"width beyond the bytes", hugeWidth, false},
        {"not a bitmap", notABitmap, false},
        {"header only", headerOnly, false},
        {"RLE8", bmp_test::Build(runs), true},
        {"RLE8 claiming 16384 x 16384", bmp_test::Build(hugeClaim), false},
    };
    ShowShadowPreview();
    const Static& c = View().m_picShadow;
    int n = 10;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        WritePicture(n, test.bytes);
        SetEdits({{1223, n}, {1225, -30}, {1226, -30}});
        View().DrawPreview();
        ++n;
        // Bottom centre at (42, 86): the picture covers (38, 82)-(45, 85).
        if (test.drawn) {
            EXPECT_EQ(PixelOf(c, 38, 82), BLACK);
            EXPECT_EQ(PixelOf(c, 45, 82), BLACK);
            EXPECT_EQ(PixelOf(c, 38, 83), RED);
            EXPECT_EQ(PixelOf(c, 41, 85), RED);
            EXPECT_EQ(PixelOf(c, 42, 83), BLUE);
            EXPECT_EQ(PixelOf(c, 45, 85), BLUE);
        } else {
            for (Point p : {Point{38, 82}, Point{38, 83}, Point{45, 85}}) EXPECT_EQ(c.GetPixel(p), GREEN);
        }
        EXPECT_EQ(PixelOf(c, 37, 83), GREEN);
        EXPECT_EQ(PixelOf(c, 72, 10), BLACK);
    }
}

// Guard: repaints, also those of every mouse move of a drag and of ten status
// objects naming one picture, read each picture file once while it stays the
// same; a file saved anew shows at the next repaint.
TEST_F(EditorPreview, RepaintsReadAPictureFileOnceUntilItChanges) {
    const std::filesystem::path folder = Temp().Path() / "fighter" / "bmp";
    const std::string name = "gpc007.BMP";
    WriteSolidPicture(7, 10, 4, BLUE);
    Age(folder / name);
    ReadCounter counter(folder);
    ASSERT_TRUE(counter.Watching());

    ShowShadowPreview();
    SetEdits({{1223, 7}, {1225, -20}, {1226, -30}});
    const Static& shadow = View().m_picShadow;
    for (int i = 0; i < 3; ++i) View().DrawPreview();
    EXPECT_EQ(PixelOf(shadow, 47, 82), BLUE);
    Press(Qt::RightButton, {250, 130});
    for (int x = 251; x < 260; ++x) Move({x, 130}, Qt::RightButton);
    Release(Qt::RightButton, {260, 130});
    EXPECT_NE(Edits({1225}), std::vector<int>{-20}) << "the drag moved the shadow";
    EXPECT_EQ(counter.Reads(name), 1);

    ClickTab(nadri::PAGE_STATUS);
    for (int i = 0; i < 10; ++i) {
        Doc().AddStatusObject(-1, STATUS_HCOUNTER);
        Doc().m_pStatusObject[i]->picture = 7;
        Doc().m_pStatusObject[i]->count = 1;
        Doc().m_pStatusObject[i]->x = 12 * i;
    }
    for (int i = 0; i < 3; ++i) View().DrawPreview();
    EXPECT_EQ(PixelOf(View().m_picStatus, 108, 0), BLUE);
    EXPECT_EQ(counter.Reads(name), 1);

    WriteSolidPicture(7, 10, 4, RED);
    View().DrawPreview();
    EXPECT_EQ(PixelOf(View().m_picStatus, 108, 0), RED);
    EXPECT_EQ(counter.Reads(name), 2);
}

// Whether the picture shows anything but the background, the frame and the lines.
int ColouredPixels(const Static& control) {
    // Black parts of a picture are not counted either, as they look like the lines. The result is
    // a lower bound, enough for the tests' check for more than zero.
    int count = 0;
    const QImage& canvas = const_cast<Static&>(control).Canvas();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb p = canvas.pixel(x, y);
            if (p != qRgb(0, 135, 0) && p != qRgb(0, 0, 0)) ++count;
        }
    return count;
}

// The four previews of a demo fighter, written as PNG files for a person to look at.
TEST_F(EditorPreview, ScreenshotsOfTheFourPreviewsOfADemoFighter) {
    const std::filesystem::path fighter = std::filesystem::path(KYV_DEMO_FOLDER) / "fighter" / "Aoi";
    ASSERT_EQ(fighterdata::OpenWorkFile(Doc(), (fighter / "Aoi.nrd").string()),
              fighterdata::WorkFileStatus::OK);
    CNadriDoc& doc = Doc();
    // Pictures are looked up in the bmp folder below this one.
    doc.m_strFolder = fighter.string();
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    // The form, and the preview alone enlarged three times.
    auto save = [&](const std::string& name, Static& preview) {
        // Delivers show, layout and paint events still in the queue, so the grab has the form in
        // its final state.
        QCoreApplication::sendPostedEvents();
        const auto file = folder / (name + ".png");
        EXPECT_TRUE(View().Widget()->grab().save(QString::fromStdString(file.string())));
        const QImage& canvas = preview.Canvas();
        const auto large = folder / (name + "_x3.png");
        // scaled() without a mode repeats pixels instead of smoothing, so each preview pixel stays
        // a sharp 3 x 3 block.
        EXPECT_TRUE(canvas.scaled(canvas.size() * 3).save(QString::fromStdString(large.string())));
    };
    CNadriView& view = View();

    ShowShadowPreview();
    const CCharacter& character = *doc.m_pCharacter[0];
    SetEdits({{1223, character.shadowPicture}, {1225, character.shadowX}, {1226, character.shadowY}});
    view.DrawPreview();
    save("preview_shadow", view.m_picShadow);
    EXPECT_GT(ColouredPixels(view.m_picShadow), 0);

    // The first motion frame with an attack rectangle.
    ShowFramePreview();
    // A frame of -1 means none found yet. Both loops test it, so the search stops at the first
    // match and `action` belongs to that frame.
    int action = 0, frame = -1;
    for (int a = 0; a < doc.m_nActionCount && frame < 0; ++a)
        for (int f = 0; f < doc.m_nFrameCount[a] && frame < 0; ++f) {
            const CActionFrame& candidate = *doc.m_pFrame[a][f];
            if (candidate.kind == FRAME_MOTION && candidate.rects.attackRectOn[0]) action = a, frame = f;
        }
    // Must stop the test here: the next line uses `frame` as an index.
    ASSERT_GE(frame, 0);
    const CActionFrame& shown = *doc.m_pFrame[action][frame];
    // Set after ShowFramePreview, which puts both indices back to 0.
    view.m_nCurAction = action;
    view.m_nCurFrame = frame;
    const CHitRects& r = shown.rects;
    // This table, `enables` and `edits` run in the same order, since the loop below uses one k for
    // all three. A rectangle moved in one must move in the others.
    const std::pair<int, const CRect4*> rects[] = {{r.attackRectOn[0], &r.attackRect[0]},
                                                   {r.attackRectOn[1], &r.attackRect[1]},
                                                   {r.upperHurtRectOn[0], &r.upperHurtRect[0]},
                                                   {r.upperHurtRectOn[1], &r.upperHurtRect[1]},
                                                   {r.lowerHurtRectOn[0], &r.lowerHurtRect[0]},
                                                   {r.lowerHurtRectOn[1], &r.lowerHurtRect[1]},
                                                   {r.guardRectOn, &r.guardRect},
                                                   {r.pushRectOn, &r.pushRect}};
    // Pointers to members let the loop reach check boxes whose numbers do not follow the order of
    // the rectangles.
    int CNadriView::*const enables[] = {&CNadriView::m_bCheck1379, &CNadriView::m_bCheck1380,
                                        &CNadriView::m_bCheck1381, &CNadriView::m_bCheck1382,
                                        &CNadriView::m_bCheck1383, &CNadriView::m_bCheck1384,
                                        &CNadriView::m_bCheck1261, &CNadriView::m_bCheck1385};
    // Left, top, right, bottom for each rectangle. The ids are written out because they are not
    // consecutive: 1288 is followed by 1290.
    const int edits[8][4] = {{1236, 1237, 1238, 1239}, {1240, 1241, 1242, 1243}, {1244, 1245, 1246, 1247},
                             {1288, 1290, 1291, 1292}, {1293, 1294, 1295, 1296}, {1297, 1298, 1299, 1300},
                             {1301, 1302, 1303, 1304}, {1305, 1306, 1307, 1308}};
    for (int k = 0; k < 8; ++k) {
        view.*enables[k] = rects[k].first;
        *view.NumberValue(edits[k][0]) = rects[k].second->left;
        *view.NumberValue(edits[k][1]) = rects[k].second->top;
        *view.NumberValue(edits[k][2]) = rects[k].second->right;
        *view.NumberValue(edits[k][3]) = rects[k].second->bottom;
    }
    // Must come after the loop: its UpdateData call also carries the rectangles and check boxes,
    // set above in the members alone, to the controls before DrawPreview reads them.
    SetEdits({{1223, shown.picture}, {1225, shown.offsetX}, {1226, shown.offsetY}});
    view.m_picFlashColor.MoveWindow(545, 40, 20, 20);
    view.m_picFlashColor.ShowWindow(true);
    view.DrawPreview();
    save("preview_frame", view.m_picFrame);
    EXPECT_GT(ColouredPixels(view.m_picFrame), 0);

    // Needs no Show helper, as the status page draws the document's objects without a chosen
    // index.
    ClickTab(nadri::PAGE_STATUS);
    view.DrawPreview();
    save("preview_status", view.m_picStatus);
    EXPECT_GT(ColouredPixels(view.m_picStatus), 0);

    ShowCpuPreview();
    // Guards the access to pattern 0 of character 0 just below.
    ASSERT_GT(doc.m_nCpuPatternCount[0], 0);
    const CCpuPattern& pattern = *doc.m_pCpuPattern[0][0];
    SetEdits(
        {{1226, pattern.box[0]}, {1227, pattern.box[1]}, {1228, pattern.box[2]}, {1229, pattern.box[3]}});
    view.DrawPreview();
    save("preview_cpu", view.m_picCpuRange);
    EXPECT_GT(ColouredPixels(view.m_picCpuRange), 0);
}

TEST(PictureCache, OnlyAPictureReadWholeReplacesTheKeptOne) {
    TempFolder temp;
    WriteFile(temp.Path() / "Bmp" / "Gpc001.bmp", Bmp8(3, 2, {RED}, [](int, int) { return RED; }));
    auto damaged = Bmp8(5, 5, {BLUE}, [](int, int) { return BLUE; });
    // Rows of 5 are padded to 8 bytes, so 40 pixel bytes are needed and 39 are left. The missing
    // byte is mere padding, yet the picture is refused.
    damaged.resize(damaged.size() - 1);
    WriteFile(temp.Path() / "Bmp" / "Gpc002.bmp", damaged);
    nadri::PictureCache cache;
    EXPECT_TRUE(cache.Picture().isNull());
    ASSERT_TRUE(cache.Read(temp.Path().string(), 1));
    EXPECT_FALSE(cache.Read(temp.Path().string(), 2));
    // No file 3 exists; a missing file and a damaged one give the same answer.
    EXPECT_FALSE(cache.Read(temp.Path().string(), 3));
    // After both failed reads the picture is still number 1 at 3 x 2, not the 5 x 5 of the damaged
    // file. Callers must go by the result of Read, since a picture being there does not mean that
    // the last read succeeded.
    EXPECT_EQ(cache.Picture().size(), QSize(3, 2));
    EXPECT_EQ(cache.Picture().pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(nadri::PictureFileName(7), "Gpc007.bmp");
    // Three digits are the least, not the most: a longer number is written in full.
    EXPECT_EQ(nadri::PictureFileName(1234), "Gpc1234.bmp");
}

// A file is read once while its size, times and identity stay; a change of
// any of them reads it again, and a refused file is not read again either.
TEST(PictureCache, AFileIsReadAgainOnlyWhenItChanged) {
    TempFolder temp;
    const std::filesystem::path file = temp.Path() / "Bmp" / "Gpc001.bmp";
    const std::string folder = temp.Path().string();
    auto solid = [](int w, Rgb colour) {
        return Bmp8(w, 2, {colour}, [colour](int, int) { return colour; });
    };
    WriteFile(file, solid(3, RED));
    Age(file);
    ReadCounter counter(file.parent_path());
    ASSERT_TRUE(counter.Watching());
    nadri::PictureCache cache;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(cache.Read(folder, 1));
    EXPECT_EQ(counter.Reads("Gpc001.bmp"), 1);

    struct Change {
        const char* what;
        std::function<void()> make;
        QSize size;
        QRgb colour;
    };
    const Change changes[] = {
        // As a copy that keeps the old file's times would leave it.
        {"same size, the old time given back",
         [&] {
             const auto time = std::filesystem::last_write_time(file);
             WriteFile(file, solid(3, BLUE));
             std::filesystem::last_write_time(file, time);
         },
         {3, 2},
         qRgb(0, 0, 255)},
        {"another file put in its place",
         [&] {
             WriteFile(temp.Path() / "new.bmp", solid(3, RED));
             std::filesystem::rename(temp.Path() / "new.bmp", file);
             Age(file);
         },
         {3, 2},
         qRgb(255, 0, 0)},
        {"another size",
         [&] {
             WriteFile(file, solid(5, BLUE));
             Age(file);
         },
         {5, 2},
         qRgb(0, 0, 255)},
    };
    int reads = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(cache.Read(folder, 1));
        EXPECT_EQ(counter.Reads("Gpc001.bmp"), ++reads) << "read once more";
        EXPECT_EQ(cache.Picture().size(), change.size);
        EXPECT_EQ(cache.Picture().pixel(0, 0), change.colour);
    }

    auto damaged = solid(3, RED);
    damaged.resize(damaged.size() - 1);
    WriteFile(file, damaged);
    Age(file);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.Read(folder, 1));
    EXPECT_EQ(counter.Reads("Gpc001.bmp"), reads + 1);
    EXPECT_EQ(cache.Picture().size(), QSize(5, 2)) << "the last picture read whole is kept";

    // A file saved again at once, whose time may not have moved on, shows at
    // a paint a moment later.
    for (const Rgb colour : {GREEN, RED, BLUE, GREEN}) {
        WriteFile(file, solid(3, colour));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ASSERT_TRUE(cache.Read(folder, 1));
        EXPECT_EQ(cache.Picture().pixel(0, 0), qRgb(colour.red, colour.green, colour.blue));
    }
}

// The cache holds two of the largest pictures: reading a third lets go of the
// one used longest ago, which is then read again when it is shown.
TEST(PictureCache, ALargePictureUsedLongAgoMakesRoomAndIsReadAgain) {
    TempFolder temp;
    const std::filesystem::path folder = temp.Path() / "Bmp";
    // 16384 x 1024, as many pixels as a picture may have.
    bmp_test::BmpLayout layout;
    layout.width = 16384;
    layout.height = 1024;
    layout.bitCount = 8;
    layout.palette = {0x0000FF};
    layout.colorsUsed = 1;
    layout.data.assign(size_t{16384} * 1024, 0);
    const std::vector<uint8_t> large = bmp_test::Build(layout);
    for (int n = 1; n <= 3; ++n) WriteFile(folder / nadri::PictureFileName(n), large);
    for (int n = 1; n <= 3; ++n) Age(folder / nadri::PictureFileName(n));
    ReadCounter counter(folder);
    ASSERT_TRUE(counter.Watching());
    nadri::PictureCache cache;
    for (int n : {1, 2, 1, 3, 1, 3}) ASSERT_TRUE(cache.Read(temp.Path().string(), n)) << n;
    EXPECT_EQ(counter.Reads("Gpc001.bmp"), 1);
    EXPECT_EQ(counter.Reads("Gpc003.bmp"), 1);
    EXPECT_EQ(counter.Reads("Gpc002.bmp"), 1);
    ASSERT_TRUE(cache.Read(temp.Path().string(), 2));
    EXPECT_EQ(counter.Reads("Gpc002.bmp"), 2) << "picture 2 was let go for picture 3";
    EXPECT_EQ(cache.Picture().size(), QSize(16384, 1024));
    EXPECT_EQ(cache.Picture().pixel(16383, 1023), qRgb(0, 0, 255));
}

// The data folder ("fighter\\Aoi") is named from the folder the editor runs
// in: started in the demo game folder with the demo fighter's work file, the
// basic page counts its pictures and the shadow preview draws them; started
// anywhere else, the same work file counts 0 and draws none.
class EditorStartFolder : public EditorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditorStartFolder, DataFolderIsFoundFromTheFolderTheEditorRunsIn) {
    const bool inGameFolder = GetParam();
    const std::filesystem::path work = std::filesystem::path(KYV_DEMO_FOLDER) / "fighter" / "Aoi" / "Aoi.nrd";
    forms_test::InFolder started(
        QString::fromStdString(inGameFolder ? KYV_DEMO_FOLDER : Temp().Path().string()));
    ASSERT_TRUE(Start({work.string()}));
    ASSERT_EQ(Doc().m_strFolder, "fighter\\Aoi");
    ClickTab(nadri::PAGE_BASIC);
    ClickTab(nadri::PAGE_CHARACTER);  // leaving the basic page counts the files
    EXPECT_EQ(Doc().m_Basic.pictureCount > 0, inGameFolder) << Doc().m_Basic.pictureCount;
    EXPECT_EQ(Doc().m_Basic.soundCount > 0, inGameFolder) << Doc().m_Basic.soundCount;

    CNadriView& view = View();
    view.m_picShadow.MoveWindow(180, 60, 145, 145);
    view.m_picShadow.ShowWindow(true);
    const CCharacter& character = *Doc().m_pCharacter[0];
    *view.NumberValue(1223) = character.shadowPicture;
    *view.NumberValue(1225) = character.shadowX;
    *view.NumberValue(1226) = character.shadowY;
    view.UpdateData(false);
    view.DrawPreview();
    EXPECT_EQ(ColouredPixels(view.m_picShadow) > 0, inGameFolder);
    EXPECT_TRUE(Modals().MessageTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, EditorStartFolder, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "game_folder" : "elsewhere");
});

}  // namespace
}  // namespace nadri_test
