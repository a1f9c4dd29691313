/*
 * Shows labels, icons and picture frames, and lets the owner draw into a frame at any moment.
 * Drawing goes into an in-memory image held by PictureWidget, and paintEvent only copies that
 * image to the screen. The facade's drawing methods cut their work at the image's edges and then
 * ask for a repaint. The image follows the widget's size, and a change of size replaces it, so the
 * owner must draw again afterwards.
 */
#include "compat/forms/static.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace compat::forms {

namespace {

QColor ToColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

// ---- Static

void Static::Attach(QWidget* widget, int id) {
    picture_ = dynamic_cast<detail::PictureWidget*>(widget);
    // Labels are accepted too, but leave picture_ null; any other widget throws here.
    if (!picture_) detail::Expect<detail::LabelWidget>(widget, id, "a static");
    Window::Attach(widget, id);
}
// Throws for a label, and so do the drawing methods that call it. Whoever draws through the
// returned reference must call Invalidate() to have the change shown.
QImage& Static::Canvas() {
    if (!picture_) throw std::logic_error("control " + std::to_string(id_) + " is not a picture frame");
    return picture_->Canvas();
}

void Static::FillSolid(Rect area, Rgb colour) {
    QImage& canvas = Canvas();
    // Only the part on the canvas is filled: x -5 with width 20 becomes x 0 with width 15.
    const QRect clipped = QRect(area.x, area.y, area.width, area.height).intersected(canvas.rect());
    if (!clipped.isEmpty()) {
        QPainter painter(&canvas);
        painter.fillRect(clipped, ToColor(colour));
    }
    widget_->update();
}

void Static::FillSolid(Rgb colour) {
    Canvas().fill(ToColor(colour));
    widget_->update();
}

void Static::SetPixel(Point at, Rgb colour) {
    QImage& canvas = Canvas();
    if (canvas.rect().contains(at.x, at.y)) canvas.setPixel(at.x, at.y, ToColor(colour).rgb());
    widget_->update();
}

// Unlike the drawing methods this does not throw for a label; a label or a point off the canvas
// gives a default Rgb.
Rgb Static::GetPixel(Point at) const {
    if (!picture_ || !picture_->Canvas().rect().contains(at.x, at.y)) return {};
    const QRgb pixel = picture_->Canvas().pixel(at.x, at.y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

void Static::DrawLine(Point from, Point to, Rgb colour) {
    QImage& canvas = Canvas();
    const QRgb pixel = ToColor(colour).rgb();
    // Bresenham from the start point up to, not including, the end point.
    int x = from.x;
    // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2. The loop sets (0,0), (1,0) and
    // (2,1), then stops on reaching (3,1). Equal end points draw nothing.
    int y = from.y;
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    while (x != to.x || y != to.y) {
        // Points off the canvas are still walked, only not set, so the visible part keeps the
        // slope of the whole line.
        if (canvas.rect().contains(x, y)) canvas.setPixel(x, y, pixel);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    widget_->update();
}

void Static::DrawImage(Point to, const QImage& image, Rect from) {
    QImage& canvas = Canvas();
    QRect source(from.x, from.y, from.width, from.height);
    source = source.intersected(image.rect());
    // Cutting the source at its left or top moves the target by the same amount: from.x of -2
    // starts the copy at to.x + 2.
    QRect target(to.x + (source.x() - from.x), to.y + (source.y() - from.y), source.width(), source.height());
    const QRect visible = target.intersected(canvas.rect());
    if (!visible.isEmpty()) {
        // Carry the canvas cut back to the source. A 10 by 10 copy to x -4 has 6 visible columns,
        // so the source starts 4 columns further right and is 6 wide.
        source.translate(visible.x() - target.x(), visible.y() - target.y());
        source.setSize(visible.size());
        QPainter painter(&canvas);
        // Pixels replace what is on the canvas instead of being blended with it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(visible.topLeft(), image, source);
    }
    widget_->update();
}

namespace detail {

// ---- LabelWidget

LabelWidget::LabelWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QLabel(parent), ControlBase(host, item.id, item.kind) {
    // Set before the text, so a caption that looks like markup is shown as written.
    setTextFormat(Qt::PlainText);
    setText(ToQt(item.caption));
    if (item.kind == ControlKind::LABEL) {
        setAlignment(Qt::AlignCenter);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    } else if (item.kind == ControlKind::ICON) {
        QPixmap icon(32, 32);
        icon.fill(QColor(0, 64, 160));
        QPainter painter(&icon);
        painter.setPen(Qt::white);
        painter.setFont(FormFont());
        painter.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("N"));
        // A QLabel shows either text or a pixmap, so this replaces the caption set above.
        setPixmap(icon);
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Static controls take no clicks: they reach the form beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---- PictureWidget

PictureWidget::PictureWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QWidget(parent), ControlBase(host, item.id, item.kind), caption_(item.caption) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque, so repainting it never repaints the form (whose paint draws it).
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResetCanvas();
}

void PictureWidget::Place(const Rect& place) {
    ControlBase::Place(place);
    // Qt holds back the resize event of a hidden widget, so the canvas is fitted here and the
    // owner can draw before the form is shown. When the event arrives the sizes agree and the
    // drawing survives.
    if (canvas_.size() != size()) ResetCanvas();
}

void PictureWidget::ResetCanvas() {
    // At least one pixel each way, since an image of size zero cannot be painted on.
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    canvas_ = QImage(wanted, QImage::Format_RGB32);
    // A new QImage has undefined contents, so fill it before drawing the frame.
    canvas_.fill(palette().color(QPalette::Window));
    QPainter painter(&canvas_);
    painter.setPen(Qt::black);
    // The outline reaches one pixel beyond the given width and height: for 40 by 20, 39 and 19 end
    // on the last column and row.
    painter.drawRect(0, 0, wanted.width() - 1, wanted.height() - 1);
}

void PictureWidget::resizeEvent(QResizeEvent*) {
    if (canvas_.size() != size()) ResetCanvas();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_);
}

}  // namespace detail
}  // namespace compat::forms
