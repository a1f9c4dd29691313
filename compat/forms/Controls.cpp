/*
 * Offers Windows-style control calls on top of Qt widgets, mostly by forwarding to the widget
 * classes in detail. Attach must come first: the derived versions check the widget's class and
 * keep a typed pointer beside the one in Window, and the other methods use these pointers mostly
 * without testing them. A widget of the wrong class throws logic_error, while the list and tab
 * text getters answer an out-of-range index with an empty string. Static draws into an image in
 * memory and then asks Qt for a repaint.
 */
#include "compat/forms/Controls.h"

#include <QPainter>
#include <stdexcept>

#include "compat/forms/Widgets.h"

namespace compat::forms {

using detail::BaseOf;
using detail::FromQt;
using detail::ToQt;

namespace {

// A null widget throws as well, since casting null gives null.
template <typename W>
W* Expect(QWidget* widget, int id, const char* what) {
    auto* typed = dynamic_cast<W*>(widget);
    if (!typed) throw std::logic_error("control " + std::to_string(id) + " is not " + what);
    return typed;
}

QColor ToColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

// ---- Window

void Window::Attach(QWidget* widget, int id) {
    widget_ = widget;
    id_ = id;
}

void Window::ShowWindow(bool show) {
    widget_->setVisible(show);
}

// The control's own visibility, whether or not its form is on screen.
bool Window::IsWindowVisible() const {
    return !widget_->isHidden();
}

void Window::MoveWindow(int x, int y, int width, int height) {
    // GetWindowRect makes the same choice, so a rectangle is read back from where it was set: the
    // base where there is one, Qt's geometry otherwise.
    if (auto* base = BaseOf(widget_)) {
        base->Place({x, y, width, height});
    } else {
        widget_->setGeometry(x, y, width, height);
    }
}

Rect Window::GetWindowRect() const {
    if (auto* base = BaseOf(widget_)) return base->Placed();
    const QRect r = widget_->geometry();
    // Width and height are passed rather than right(), which in a QRect is the last column inside,
    // one less than x + width.
    return {r.x(), r.y(), r.width(), r.height()};
}

Size Window::GetClientSize() const {
    return {widget_->width(), widget_->height()};
}

void Window::EnableWindow(bool enable) {
    widget_->setEnabled(enable);
}
bool Window::IsWindowEnabled() const {
    return widget_->isEnabled();
}

void Window::SetWindowText(const std::string& text) {
    // A widget without a base drops the text, and GetWindowText then returns an empty string.
    if (auto* base = BaseOf(widget_)) base->SetText(text);
}

std::string Window::GetWindowText() const {
    if (auto* base = BaseOf(widget_)) return base->Text();
    return {};
}

void Window::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}
bool Window::HasFocus() const {
    // A widget with a focus proxy hands the focus on to it, so focus on the proxy counts as this
    // control's own.
    return widget_->hasFocus() || (widget_->focusProxy() && widget_->focusProxy()->hasFocus());
}
void Window::Invalidate() {
    // Only schedules a repaint; Qt merges several requests into one when control returns to the
    // event loop.
    widget_->update();
}

// ---- Edit

void Edit::Attach(QWidget* widget, int id) {
    // The check runs before either pointer is stored, so a throw leaves an earlier attachment as
    // it was.
    edit_ = Expect<detail::EditWidget>(widget, id, "an edit");
    Window::Attach(widget, id);
}

void Edit::SetWindowText(const std::string& text) {
    edit_->SetText(text);
}
std::string Edit::GetWindowText() const {
    return edit_->Text();
}
void Edit::LimitText(int characters) {
    edit_->SetLimit(characters);
}
int Edit::GetLimitText() const {
    return edit_->Limit();
}

void Edit::SetSel(int start, int end) {
    const int length = static_cast<int>(edit_->text().length());
    if (start < 0) {
        edit_->deselect();
        return;
    }
    // SetSel(0, -1) therefore selects everything, and SetSel(2, 9) on a text of 5 selects the last
    // 3 characters. An end before the start gives a negative length, which Qt selects leftwards.
    if (end < 0 || end > length) end = length;
    edit_->setSelection(start, end - start);
}

void Edit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

// ---- Button

void Button::Attach(QWidget* widget, int id) {
    // Group boxes are accepted as buttons although they are no QAbstractButton. For them GetCheck
    // answers 0 and SetCheck does nothing, which is why both cast again instead of keeping a typed
    // pointer.
    if (!dynamic_cast<detail::GroupWidget*>(widget)) Expect<QAbstractButton>(widget, id, "a button");
    Window::Attach(widget, id);
}

int Button::GetCheck() const {
    auto* button = dynamic_cast<QAbstractButton*>(widget_);
    return button && button->isChecked() ? 1 : 0;
}

void Button::SetCheck(int checked) {
    if (auto* button = dynamic_cast<QAbstractButton*>(widget_)) button->setChecked(checked != 0);
}

// ---- Static

void Static::Attach(QWidget* widget, int id) {
    // Null for a label, which is a valid static too. Text and placement work on both, but Canvas
    // throws for a label.
    picture_ = dynamic_cast<detail::PictureWidget*>(widget);
    if (!picture_) Expect<detail::LabelWidget>(widget, id, "a static");
    Window::Attach(widget, id);
}

QImage& Static::Canvas() {
    if (!picture_) throw std::logic_error("control " + std::to_string(id_) + " is not a picture frame");
    return picture_->Canvas();
}

void Static::FillSolid(Rect area, Rgb colour) {
    QImage& canvas = Canvas();
    // An area starting at x = -5 and 20 wide paints columns 0 to 14.
    const QRect clipped = QRect(area.x, area.y, area.width, area.height).intersected(canvas.rect());
    // An empty canvas also ends here, so no painter is opened on an image that cannot be painted.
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
    // setPixel needs a position inside the image, so points outside are dropped. rgb() gives a
    // fully opaque pixel.
    if (canvas.rect().contains(at.x, at.y)) canvas.setPixel(at.x, at.y, ToColor(colour).rgb());
    widget_->update();
}

Rgb Static::GetPixel(Point at) const {
    // Unlike the drawing calls, reading does not throw on a label: it returns a default Rgb, as it
    // does outside the canvas.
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
    int y = from.y;
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    // The error term balances steps in x (dx, positive) against steps in y (dy, negative). From
    // (0,0) to (4,2) it starts at 2 and the line sets (0,0), (1,1), (2,1) and (3,2). Equal end
    // points set nothing.
    int error = dx + dy;
    while (x != to.x || y != to.y) {
        // Clipped pixel by pixel, so a line that starts outside enters the canvas at the same
        // pixels as the full line would.
        if (canvas.rect().contains(x, y)) canvas.setPixel(x, y, pixel);
        // Taken once before either test: both must see the same error, and when both hold the step
        // is diagonal.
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
    // Whatever the image bounds cut off at the left or top shifts the target equally: from.x = -3
    // with to.x = 10 reads from column 0 and draws at 13.
    QRect target(to.x + (source.x() - from.x), to.y + (source.y() - from.y), source.width(), source.height());
    const QRect visible = target.intersected(canvas.rect());
    if (!visible.isEmpty()) {
        // The canvas cut is carried back to the source: a target starting at -4 skips the first 4
        // source columns. Both rectangles end up the same size, so drawImage does not scale.
        source.translate(visible.x() - target.x(), visible.y() - target.y());
        source.setSize(visible.size());
        QPainter painter(&canvas);
        // Replaces the canvas pixels, alpha included, instead of blending over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(visible.topLeft(), image, source);
    }
    widget_->update();
}

// ---- ComboBox

void ComboBox::Attach(QWidget* widget, int id) {
    combo_ = Expect<detail::ComboWidget>(widget, id, "a combo box");
    Window::Attach(widget, id);
}

void ComboBox::SetWindowText(const std::string& text) {
    combo_->SetText(text);
}
std::string ComboBox::GetWindowText() const {
    return combo_->Text();
}
int ComboBox::GetCount() const {
    return combo_->Count();
}
int ComboBox::GetCurSel() const {
    return combo_->CurSel();
}
int ComboBox::SetCurSel(int index) {
    return combo_->SetCurSel(index);
}
int ComboBox::InsertString(int index, const std::string& text) {
    return combo_->Insert(index, ToQt(text));
}
int ComboBox::DeleteString(int index) {
    return combo_->Delete(index);
}
void ComboBox::ResetContent() {
    combo_->Reset();
}

std::string ComboBox::GetLBText(int index) const {
    if (index < 0 || index >= combo_->Count()) return {};
    return FromQt(combo_->Item(index));
}

int ComboBox::FindStringExact(int startAfter, const std::string& text) const {
    const QString wanted = ToQt(text);
    const int count = combo_->Count();
    for (int step = 1; step <= count; ++step) {
        // The search wraps and tries the start entry last: with 4 entries and startAfter 2 the
        // order is 3, 0, 1, 2. A negative start begins at 0. An empty list never enters the loop,
        // so there is no division by zero.
        const int index = ((startAfter < 0 ? -1 : startAfter) + step) % count;
        if (combo_->Item(index).compare(wanted, Qt::CaseInsensitive) == 0) return index;
    }
    return -1;
}

void ComboBox::LimitText(int characters) {
    // Zero or less puts back QLineEdit's default limit.
    combo_->EditField()->setMaxLength(characters <= 0 ? 32767 : characters);
}

// ---- ListBox

void ListBox::Attach(QWidget* widget, int id) {
    list_ = Expect<detail::ListWidget>(widget, id, "a list box");
    Window::Attach(widget, id);
}

int ListBox::GetCount() const {
    return list_->count();
}
int ListBox::GetCurSel() const {
    return list_->CurSel();
}

int ListBox::SetCurSel(int index) {
    // The index is passed on before it is checked, so -1 comes back both for clearing the
    // selection and for an index out of range.
    list_->SetCurSel(index);
    return (index < 0 || index >= list_->count()) ? -1 : index;
}

int ListBox::InsertString(int index, const std::string& text) {
    // -1 and the count both append: a list of 3 takes 3 but refuses 4.
    if (index < -1 || index > list_->count()) return -1;
    if (index == -1) index = list_->count();
    list_->insertItem(index, ToQt(text));
    return index;
}

int ListBox::DeleteString(int index) {
    if (index < 0 || index >= list_->count()) return -1;
    // takeItem removes the item from the list and gives up ownership, so it has to be deleted
    // here. The result is the number of items left.
    delete list_->takeItem(index);
    return list_->count();
}

void ListBox::ResetContent() {
    list_->clear();
}

std::string ListBox::GetText(int index) const {
    if (index < 0 || index >= list_->count()) return {};
    return FromQt(list_->item(index)->text());
}

int ListBox::GetTopIndex() const {
    // Looks up the item under a point just inside the view's top left corner. With no item there,
    // as in an empty list, the answer is 0.
    QListWidgetItem* top = list_->itemAt(2, 2);
    return top ? list_->row(top) : 0;
}

// ---- TabStrip

void TabStrip::Attach(QWidget* widget, int id) {
    tabs_ = Expect<detail::TabStripWidget>(widget, id, "a tab strip");
    Window::Attach(widget, id);
}

int TabStrip::InsertItem(int index, const std::string& text) {
    return tabs_->Insert(index, ToQt(text));
}

bool TabStrip::DeleteAllItems() {
    tabs_->Clear();
    return true;
}

int TabStrip::GetItemCount() const {
    return tabs_->Count();
}

std::string TabStrip::GetItemText(int index) const {
    if (index < 0 || index >= tabs_->Count()) return {};
    return FromQt(tabs_->TabText(index));
}

int TabStrip::GetCurSel() const {
    return tabs_->CurSel();
}
int TabStrip::SetCurSel(int index) {
    return tabs_->SetCurSel(index);
}

Rect TabStrip::GetItemRect(int index) const {
    const QRect r = tabs_->TabRect(index);
    return {r.x(), r.y(), r.width(), r.height()};
}

// ---- SpinButton

void SpinButton::Attach(QWidget* widget, int id) {
    spin_ = Expect<detail::SpinWidget>(widget, id, "an up-down control");
    Window::Attach(widget, id);
}

void SpinButton::SetRange(int lower, int upper) {
    spin_->SetRange(lower, upper);
}

void SpinButton::GetRange(int& lower, int& upper) const {
    lower = spin_->Lower();
    upper = spin_->Upper();
}

void SpinButton::SetPos(int pos) {
    spin_->SetPos(pos);
}
int SpinButton::GetPos() const {
    return spin_->Pos();
}
QWidget* SpinButton::GetBuddy() const {
    return spin_->Buddy();
}

// ---- ScrollBar

void ScrollBar::Attach(QWidget* widget, int id) {
    bar_ = Expect<detail::ScrollWidget>(widget, id, "a scroll bar");
    Window::Attach(widget, id);
}

void ScrollBar::SetScrollRange(int minimum, int maximum) {
    bar_->setRange(minimum, maximum);
}

void ScrollBar::GetScrollRange(int& minimum, int& maximum) const {
    minimum = bar_->minimum();
    maximum = bar_->maximum();
}

int ScrollBar::SetScrollPos(int pos) {
    // Read before the change, because the caller gets the old position. Qt holds the new one
    // within the range: 15 in a range of 0 to 10 becomes 10.
    const int previous = bar_->value();
    bar_->setValue(pos);
    return previous;
}

int ScrollBar::GetScrollPos() const {
    return bar_->value();
}
bool ScrollBar::IsHorizontal() const {
    return bar_->orientation() == Qt::Horizontal;
}

}  // namespace compat::forms
