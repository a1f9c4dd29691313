// The previews of CNadriView: the shadow, the frame picture with its hit
// rectangles, the status display and the computer-play trigger box; the
// preview scroll bars; drawing rectangles and moving pictures with the mouse.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "compat/forms/form_view.h"
#include "editor/FrameEditors.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::Point;
using compat::forms::Rgb;
using compat::forms::ScrollBar;
using compat::forms::ScrollCode;
using compat::forms::Static;

namespace {

// The transparent colour of the fighter's pictures, the previews' background.
constexpr Rgb TRANSPARENT_GREEN{0, 135, 0};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb RED{255, 0, 0};

// Where the preview controls stand in the view; the mouse works from these.
constexpr Point SHADOW_AT{180, 60};
constexpr Point FRAME_AT{220, 40};
constexpr Point CPU_RANGE_AT{425, 40};
// The shadow and frame previews put their anchor this far below the point
// two thirds down.
constexpr int ANCHOR_DROP = 20;
// The computer-play preview shows the game's pixels at a quarter.
constexpr int CPU_SCALE = 4;

constexpr int SCROLL_X_ID = 1395;
constexpr int SCROLL_Y_ID = 1397;
constexpr int LINE_STEP = 1;
constexpr int PAGE_STEP = 10;

// The status display's area, as the game gives each fighter.
constexpr int STATUS_WIDTH = 150;
constexpr int STATUS_HEIGHT = 50;

// Values typed into the edits may be any int; positions beyond this lie far
// outside every preview, so clamping them changes nothing that is drawn.
constexpr int64_t FAR_AWAY = 1 << 24;
int Place(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -FAR_AWAY, FAR_AWAY));
}
int Place(double value) {
    return static_cast<int>(std::trunc(std::clamp<double>(value, -FAR_AWAY, FAR_AWAY)));
}

// The preview anchor, a character's foot point, of a W x H control.
struct Anchor {
    int64_t x;
    int64_t y;
};
Anchor AnchorOf(const Static& control, int offsetX, int offsetY) {
    const auto size = control.GetClientSize();
    return {int64_t{size.width} / 2 + offsetX, int64_t{size.height} * 2 / 3 + offsetY};
}

// A mouse point of the view relative to the anchor of a preview standing at `at`.
Point FromAnchor(Point mouse, Point at, const Static& control, int offsetX, int offsetY) {
    const Anchor anchor = AnchorOf(control, offsetX, offsetY);
    return {static_cast<int>(mouse.x - at.x - anchor.x), static_cast<int>(mouse.y - at.y - anchor.y)};
}

// A mouse point of the view in the game's pixels around the computer-play
// preview's centre.
Point InCpuRange(Point mouse, const Static& range) {
    const auto size = range.GetClientSize();
    return {(mouse.x - size.width / 2) * CPU_SCALE - CPU_RANGE_AT.x * CPU_SCALE,
            (mouse.y - size.height / 2) * CPU_SCALE - CPU_RANGE_AT.y * CPU_SCALE};
}

// The copies j = 0 .. count - 1 of a picture at start + j * step along one axis
// that reach into [0, extent): the first and one past the last.
struct CopyRange {
    int64_t first;
    int64_t end;
};
CopyRange VisibleCopies(int64_t start, int64_t step, int64_t count, int64_t extent) {
    if (count <= 0) return {0, 0};
    // Guard: every copy lands on the same place, so one of them shows them all.
    if (step <= 0) return {0, 1};
    // The first copy whose far edge passes 0, and the first that starts at the extent.
    const int64_t first = start + step > 0 ? 0 : (-start - step) / step + 1;
    const int64_t end = start >= extent ? 0 : (extent - start + step - 1) / step;
    return {std::min(first, count), std::min(end, count)};
}

}  // namespace

void CNadriView::OnPaint() {
    DrawPreview();
}

void CNadriView::DrawPreview() {
    // Guard: painting follows what is typed without a message and without
    // writing back into the controls, so a field being typed ("-") is kept
    // as it stands and the preview uses the field's last integer meanwhile.
    // The view may paint before it has a document: there is nothing to show.
    if (!GetDocument()) return;
    UpdateDataQuietly();
    switch (m_tabPage.GetCurSel()) {
        case nadri::PAGE_CHARACTER:
            DrawPicture(m_picShadow, m_nNum1223, m_nNum1225, m_nNum1226, 0, ANCHOR_DROP);
            break;
        case nadri::PAGE_ACTION: {
            DrawPicture(m_picFrame, m_nNum1223, m_nNum1225, m_nNum1226, m_nScrollX, m_nScrollY + ANCHOR_DROP);
            for (const nadri::HitRectangle& rectangle : nadri::HIT_RECTANGLES) {
                if (*CheckValue(rectangle.check) != 1) continue;
                DrawPreviewRect(m_picFrame, m_nScrollX, m_nScrollY + ANCHOR_DROP,
                                *NumberValue(rectangle.edits[0]), *NumberValue(rectangle.edits[1]),
                                *NumberValue(rectangle.edits[2]), *NumberValue(rectangle.edits[3]),
                                rectangle.colour);
            }
            FillColorBox(m_picFlashColor, m_crFlash);
            break;
        }
        case nadri::PAGE_STATUS:
            DrawStatusPreview();
            break;
        case nadri::PAGE_CPU:
            DrawCpuPreview();
            break;
        default:
            break;
    }
}

void CNadriView::DrawPicture(Static& control, int picture, int correctionX, int correctionY, int offsetX,
                             int offsetY) {
    const auto size = control.GetClientSize();
    const Anchor anchor = AnchorOf(control, offsetX, offsetY);
    FillColorBox(control, TRANSPARENT_GREEN);
    if (m_pictureCache.Read(GetDocument()->m_strFolder, picture)) {
        const QImage& image = m_pictureCache.Picture();
        const int left = Place(static_cast<double>(anchor.x) - image.width() / 2.0 + correctionX);
        const int top = Place(anchor.y + correctionY - image.height());
        control.DrawImage({left, top}, image, {0, 0, image.width(), image.height()});
    }
    const int w = size.width, h = size.height;
    DrawPreviewLine(control, 0, 0, w - 1, 0, BLACK);
    DrawPreviewLine(control, w - 1, 0, w - 1, h - 1, BLACK);
    DrawPreviewLine(control, w - 1, h - 1, 0, h - 1, BLACK);
    DrawPreviewLine(control, 0, h - 1, 0, 0, BLACK);
    const int ax = Place(anchor.x), ay = Place(anchor.y);
    if (ay < h) DrawPreviewLine(control, 0, ay, w, ay, BLACK);
    DrawPreviewLine(control, ax, 0, ax, h, BLACK);
}

void CNadriView::GetPictureSize(int& width, int& height, int picture) {
    if (!m_pictureCache.Read(GetDocument()->m_strFolder, picture)) return;
    width = m_pictureCache.Picture().width();
    height = m_pictureCache.Picture().height();
}

void CNadriView::DrawPictureAt(Static& control, int x, int y, int picture) {
    if (!m_pictureCache.Read(GetDocument()->m_strFolder, picture)) return;
    const QImage& image = m_pictureCache.Picture();
    // Guard: a position read from a file may lie at the int's end, where the
    // picture's far edge would overflow; far away is drawn the same.
    control.DrawImage({Place(int64_t{x}), Place(int64_t{y})}, image, {0, 0, image.width(), image.height()});
}

void CNadriView::DrawPreviewLine(Static& control, int x1, int y1, int x2, int y2, Rgb colour) {
    control.DrawLine({x1, y1}, {x2, y2}, colour);
}

void CNadriView::DrawPreviewRect(Static& control, int offsetX, int offsetY, int left, int top, int right,
                                 int bottom, Rgb colour) {
    const auto size = control.GetClientSize();
    const Anchor anchor = AnchorOf(control, offsetX, offsetY);
    const int64_t maxX = std::max(1, size.width - 1), maxY = std::max(1, size.height - 1);
    const int l = static_cast<int>(std::clamp<int64_t>(left + anchor.x, 1, maxX));
    const int t = static_cast<int>(std::clamp<int64_t>(top + anchor.y, 1, maxY));
    const int r = static_cast<int>(std::clamp<int64_t>(right + anchor.x, 1, maxX));
    const int b = static_cast<int>(std::clamp<int64_t>(bottom + anchor.y, 1, maxY));
    if (l == r || t == b) return;
    // An edge on the clamping border is left out: the rectangle goes on beyond.
    if (t != 1) DrawPreviewLine(control, l, t, r, t, colour);
    if (r != maxX) DrawPreviewLine(control, r, t, r, b, colour);
    if (b != maxY) DrawPreviewLine(control, r, b, l, b, colour);
    if (l != 1) DrawPreviewLine(control, l, b, l, t, colour);
}

void CNadriView::FillColorBox(Static& control, Rgb colour) {
    control.FillSolid(colour);
}

void CNadriView::DrawStatusPreview() {
    FillColorBox(m_picStatus, TRANSPARENT_GREEN);
    const CNadriDoc& doc = *GetDocument();
    // Kept on purpose: a picture that cannot be read leaves the size of the
    // one before, 0 for the first.
    int w = 0, h = 0;
    const int count = std::clamp(doc.m_nStatusObjectCount, 0, MAX_STATUS_OBJECTS);
    for (int i = 0; i < count; ++i) {
        const CStatusObject& object = *doc.m_pStatusObject[i];
        GetPictureSize(w, h, object.picture);
        // Guard: repeated pictures stop at the area's edge, so a huge count or
        // position never loops over copies that cannot show.
        switch (object.kind) {
            case STATUS_BACKGROUND:
                DrawPictureAt(m_picStatus, 0, 0, object.picture);
                break;
            case STATUS_HBAR:
            case STATUS_VBAR:
                DrawPictureAt(m_picStatus, object.x, object.y, object.picture);
                break;
            case STATUS_HCOUNTER:
            case STATUS_NUMBER: {
                const int picture = object.kind == STATUS_NUMBER ? object.digitPicture[0] : object.picture;
                const CopyRange copies = VisibleCopies(object.x, w, object.count, STATUS_WIDTH);
                for (int64_t j = copies.first; j < copies.end; ++j)
                    DrawPictureAt(m_picStatus, Place(object.x + j * w), object.y, picture);
                break;
            }
            case STATUS_VCOUNTER: {
                const CopyRange copies = VisibleCopies(object.y, h, object.count, STATUS_HEIGHT);
                for (int64_t j = copies.first; j < copies.end; ++j)
                    DrawPictureAt(m_picStatus, object.x, Place(object.y + j * h), object.picture);
                break;
            }
            default:
                break;
        }
    }
}

void CNadriView::DrawCpuPreview() {
    FillColorBox(m_picCpuRange, TRANSPARENT_GREEN);
    DrawPreviewLine(m_picCpuRange, 0, 0, 317, 0, BLACK);
    DrawPreviewLine(m_picCpuRange, 317, 0, 317, 237, BLACK);
    DrawPreviewLine(m_picCpuRange, 317, 237, 0, 237, BLACK);
    DrawPreviewLine(m_picCpuRange, 0, 237, 0, 0, BLACK);
    DrawPreviewLine(m_picCpuRange, 317, 120, 0, 120, BLACK);
    DrawPreviewLine(m_picCpuRange, 160, 0, 160, 237, BLACK);
    DrawPreviewRect(m_picCpuRange, 0, -40, m_nNum1226 / CPU_SCALE, m_nNum1227 / CPU_SCALE,
                    m_nNum1228 / CPU_SCALE, m_nNum1229 / CPU_SCALE, RED);
}

bool CNadriView::FrameQualifies() const {
    const CNadriDoc& doc = *GetDocument();
    // Guard: the selections are checked against the document before use.
    if (!nadri::Selects(m_nCurAction, std::min(doc.m_nActionCount, MAX_ACTIONS))) return false;
    const int frames = std::min(doc.m_nFrameCount[m_nCurAction], MAX_FRAMES);
    if (!nadri::Selects(m_nCurFrame, frames)) return false;
    return doc.m_pFrame[m_nCurAction][m_nCurFrame]->kind == FRAME_MOTION;
}

bool CNadriView::PatternQualifies() const {
    return m_nCurCpuPattern >= 0 && m_nCurCpuItem < 0;
}

void CNadriView::PullAndStoreQuietly() {
    // Guard: a field that is not an integer keeps its last value and is shown
    // with it again, so the store that follows finds nothing to warn about
    // and no message comes back with every mouse move.
    UpdateDataQuietly();
    UpdateData(false);
    StorePage();
}

// The frame preview's anchor moves with the scroll bars.
Point CNadriView::FromFrameAnchor(Point mouse) const {
    return FromAnchor(mouse, FRAME_AT, m_picFrame, m_nScrollX, m_nScrollY + ANCHOR_DROP);
}

void CNadriView::MoveDraggedCorners(Point point) {
    const int page = m_tabPage.GetCurSel();
    if (page == nadri::PAGE_ACTION && FrameQualifies()) {
        const Point p = FromFrameAnchor(point);
        for (std::size_t k = 0; k < nadri::HIT_RECTANGLES.size(); ++k) {
            if (!m_bRectArmed[k]) continue;
            *NumberValue(nadri::HIT_RECTANGLES[k].edits[2]) = p.x;
            *NumberValue(nadri::HIT_RECTANGLES[k].edits[3]) = p.y;
        }
    } else if (page == nadri::PAGE_CPU && PatternQualifies()) {
        const Point q = InCpuRange(point, m_picCpuRange);
        // Guard: the box is kept smaller value first on each axis, whichever
        // way it is dragged; the corner pressed stays where it was.
        m_nNum1226 = std::min(m_ptBoxDragFrom.x, q.x);
        m_nNum1228 = std::max(m_ptBoxDragFrom.x, q.x);
        m_nNum1227 = std::min(m_ptBoxDragFrom.y, q.y);
        m_nNum1229 = std::max(m_ptBoxDragFrom.y, q.y);
    }
}

void CNadriView::MovePictureOrShadow(Point point) {
    const int page = m_tabPage.GetCurSel();
    if (page == nadri::PAGE_CHARACTER) {
        const Point p = FromAnchor(point, SHADOW_AT, m_picShadow, 0, ANCHOR_DROP);
        m_nNum1225 = p.x;
        m_nNum1226 = p.y;
    } else if (page == nadri::PAGE_ACTION && FrameQualifies()) {
        const Point p = FromFrameAnchor(point);
        m_nNum1225 = p.x;
        m_nNum1226 = p.y;
    }
}

void CNadriView::OnLButtonDown(Point point) {
    m_bLeftDrag = 1;
    SetCapture();
    PullAndStoreQuietly();
    const int page = m_tabPage.GetCurSel();
    if (page == nadri::PAGE_ACTION && FrameQualifies()) {
        const Point p = FromFrameAnchor(point);
        for (std::size_t k = 0; k < nadri::HIT_RECTANGLES.size(); ++k) {
            if (!m_bRectArmed[k]) continue;
            for (int edge = 0; edge < 4; ++edge)
                *NumberValue(nadri::HIT_RECTANGLES[k].edits[edge]) = edge % 2 ? p.y : p.x;
        }
    } else if (page == nadri::PAGE_CPU && PatternQualifies()) {
        m_ptBoxDragFrom = InCpuRange(point, m_picCpuRange);
        MoveDraggedCorners(point);
    }
    UpdateData(false);
    DrawPreview();
    FormView::OnLButtonDown(point);
}

void CNadriView::OnMouseMove(Point point) {
    if (m_bLeftDrag) {
        PullAndStoreQuietly();
        MoveDraggedCorners(point);
        UpdateData(false);
        DrawPreview();
    }
    if (m_bRightDrag) {
        PullAndStoreQuietly();
        MovePictureOrShadow(point);
        UpdateData(false);
        DrawPreview();
    }
    FormView::OnMouseMove(point);
}

void CNadriView::OnLButtonUp(Point point) {
    ReleaseCapture();
    m_bLeftDrag = 0;
    // Kept on purpose: the keys arm rectangles until the left button goes up,
    // not only while they are held.
    std::fill(std::begin(m_bRectArmed), std::end(m_bRectArmed), 0);
    DrawPreview();
    FormView::OnLButtonUp(point);
}

void CNadriView::OnRButtonDown(Point point) {
    m_bRightDrag = 1;
    SetCapture();
    PullAndStoreQuietly();
    MovePictureOrShadow(point);
    UpdateData(false);
    DrawPreview();
    FormView::OnRButtonDown(point);
}

void CNadriView::OnRButtonUp(Point point) {
    ReleaseCapture();
    m_bRightDrag = 0;
    DrawPreview();
    FormView::OnRButtonUp(point);
}

namespace {

// The new position of a preview scroll bar; false for the codes that only redraw.
// Kept on purpose: the jumps to an end go to 0 or the range's maximum, never
// to its minimum.
bool ScrolledPosition(ScrollCode code, int thumbPos, const ScrollBar& bar, bool horizontal, int& position) {
    int minimum = 0, maximum = 0;
    bar.GetScrollRange(minimum, maximum);
    switch (code) {
        case ScrollCode::LINE_UP:
            position -= LINE_STEP;
            return true;
        case ScrollCode::LINE_DOWN:
            position += LINE_STEP;
            return true;
        case ScrollCode::PAGE_UP:
            position -= PAGE_STEP;
            return true;
        case ScrollCode::PAGE_DOWN:
            position += PAGE_STEP;
            return true;
        case ScrollCode::THUMB_POSITION:
            position = thumbPos;
            return true;
        case ScrollCode::TO_TOP:
            position = horizontal ? 0 : maximum;
            return true;
        case ScrollCode::TO_BOTTOM:
            position = horizontal ? maximum : 0;
            return true;
        case ScrollCode::THUMB_TRACK:
        case ScrollCode::END_SCROLL:
            return false;
    }
    return false;
}

}  // namespace

void CNadriView::OnHScroll(ScrollCode code, int thumbPos, ScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == SCROLL_X_ID) {
        int position = m_sbPreviewX.GetScrollPos();
        if (ScrolledPosition(code, thumbPos, m_sbPreviewX, true, position)) {
            m_sbPreviewX.SetScrollPos(position);
        } else {
            DrawPreview();
        }
    }
    FormView::OnHScroll(code, thumbPos, bar);
}

void CNadriView::OnVScroll(ScrollCode code, int thumbPos, ScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == SCROLL_Y_ID) {
        int position = m_sbPreviewY.GetScrollPos();
        if (ScrolledPosition(code, thumbPos, m_sbPreviewY, false, position)) {
            m_sbPreviewY.SetScrollPos(position);
        } else {
            DrawPreview();
        }
    }
    FormView::OnVScroll(code, thumbPos, bar);
}
