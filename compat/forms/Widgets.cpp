/*
 * Builds the Qt widgets behind a form's controls and turns what the user does into notifications
 * for the form's host. MakeControl picks the class for a template item, and each class is a Qt
 * widget joined to a ControlBase that knows the host and the control's id. User clicks and keys on
 * buttons, lists, combos and tabs end in Send, and on scroll bars in Deliver, while the setters
 * change the same state silently. An edit and its spin send nothing here: they work on each other
 * through pointers, so the edit has to exist before the spin is built.
 */
#include "compat/forms/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstdint>

#include "compat/forms/DataExchange.h"
#include "compat/forms/FormView.h"

namespace compat::forms::detail {

// The length is passed explicitly, so an embedded zero byte does not end the text. The bytes are
// taken as UTF-8, and FromQt gives UTF-8 back.
QString ToQt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

QFont FormFont() {
    QFont font(QString::fromLatin1(FORM_FONT_FAMILY));
    font.setPointSize(FORM_FONT_POINTS);
    return font;
}

// ---- ControlBase

void ControlBase::Place(const Rect& place) {
    placed_ = place;
    AsWidget()->setGeometry(place.x, place.y, place.width, place.height);
    AsWidget()->update();
}

// Fallback for kinds that do not override it: reading gives an empty string, and SetText below
// ignores what it is given.
std::string ControlBase::Text() const {
    return {};
}
void ControlBase::SetText(const std::string&) {}

// Without a host the notification is dropped, so a widget can work unconnected.
void ControlBase::Send(Notify code) {
    if (host_) host_->Notified(id_, code);
}

// Casts across from the Qt side to the ControlBase side of the same object. The result is null for
// a null pointer or a widget that is not one of these controls, so callers have to check it.
ControlBase* BaseOf(QWidget* widget) {
    return dynamic_cast<ControlBase*>(widget);
}

// ---- labels, pictures, group boxes, buttons

LabelWidget::LabelWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QLabel(parent), ControlBase(host, item.id, item.kind) {
    // QLabel would otherwise guess the format and could render a caption that looks like markup as
    // rich text.
    setTextFormat(Qt::PlainText);
    setText(ToQt(item.caption));
    if (item.kind == ControlKind::Label) {
        setAlignment(Qt::AlignCenter);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    } else if (item.kind == ControlKind::Icon) {
        // The icon is painted in code, so no image resource has to be loaded.
        QPixmap icon(32, 32);
        icon.fill(QColor(0, 64, 160));
        QPainter painter(&icon);
        painter.setPen(Qt::white);
        painter.setFont(FormFont());
        painter.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("N"));
        setPixmap(icon);
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Static controls take no clicks: they reach the form beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PictureWidget::PictureWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QWidget(parent), ControlBase(host, item.id, item.kind), caption_(item.caption) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque, so repainting it never repaints the form (whose paint draws it).
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the owner a canvas to draw into even before the first Place.
    ResetCanvas();
}

// Qt holds back the resize event of a hidden widget until it is shown, so the canvas is matched to
// the new size here. The owner can then draw before the form appears, and the late resizeEvent
// finds equal sizes and keeps that drawing.
void PictureWidget::Place(const Rect& place) {
    ControlBase::Place(place);
    if (canvas_.size() != size()) ResetCanvas();
}

// Replaces the canvas, so whatever the owner had drawn is lost and has to be drawn again after a
// change of size.
void PictureWidget::ResetCanvas() {
    // A zero-sized QImage is a null image that cannot be painted on, hence at least one pixel each
    // way.
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    canvas_ = QImage(wanted, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background is filled before the frame is drawn.
    canvas_.fill(palette().color(QPalette::Window));
    QPainter painter(&canvas_);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given width and height. For a 10 by 10
    // canvas, drawRect(0, 0, 9, 9) touches columns and rows 0 to 9, which is just inside the edge.
    painter.drawRect(0, 0, wanted.width() - 1, wanted.height() - 1);
}

void PictureWidget::resizeEvent(QResizeEvent*) {
    if (canvas_.size() != size()) ResetCanvas();
}

// Only copies the canvas, so the owner's drawing survives being covered and uncovered without the
// owner taking part.
void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_);
}

GroupWidget::GroupWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QGroupBox(ToQt(item.caption), parent), ControlBase(host, item.id, item.kind) {
    // The box covers the area of the controls it frames, so it must not catch clicks meant for
    // what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ButtonWidget::ButtonWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QPushButton(ToQt(item.caption), parent), ControlBase(host, item.id, item.kind) {
    setCheckable(item.kind == ControlKind::CheckButton);
    // In a dialog, an auto-default button becomes the default when it gets the focus. Turning this
    // off leaves that role to the DefaultPushButton kind.
    setAutoDefault(false);
    if (item.kind == ControlKind::DefaultPushButton) setDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    // clicked() comes from the user only (or click()), never from setChecked().
    connect(this, &QPushButton::clicked, this, [this] { Send(Notify::Clicked); });
}

// ---- edit

EditWidget::EditWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QLineEdit(parent), ControlBase(host, item.id, item.kind) {
    setMaxLength(limit_);
    // The limit is already set at this point, so a longer caption is cut to it, unlike text that
    // comes later through SetText.
    setText(ToQt(item.caption));
    // textEdited fires for the user's edits only, so SetText does not come back through
    // AfterUserEdit.
    connect(this, &QLineEdit::textEdited, this, [this] { AfterUserEdit(); });
}

// The maximum must be raised before setText, because QLineEdit cuts text to the maximum in force.
void EditWidget::SetText(const std::string& text) {
    const QString value = ToQt(text);
    // The limit binds typing only: text the program puts is kept whole.
    setMaxLength(std::max<int>(limit_, static_cast<int>(value.length())));
    setText(value);
}

// Zero, a negative number or anything above 32767 means 32767. Text already longer than the new
// limit stays whole, since the maximum is not set below its length.
void EditWidget::SetLimit(int characters) {
    limit_ = (characters <= 0 || characters > 32767) ? 32767 : characters;
    setMaxLength(std::max<int>(limit_, static_cast<int>(text().length())));
}

// With a limit of 5 and a program text of 8 characters, the maximum starts at 8. Deleting two
// makes it 6, so a seventh can't be typed; once the text is down to 4, the maximum rests at 5.
void EditWidget::AfterUserEdit() {
    // Once the user shortens a long text, typing may not make it grow again.
    setMaxLength(std::max<int>(limit_, static_cast<int>(text().length())));
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    // Plain Up and Down act like the spin's arrows. With a modifier, or without a spin, the keys
    // go to QLineEdit as usual.
    if (spin_ && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        spin_->Step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- up-down

SpinWidget::SpinWidget(QWidget* parent, ControlHost* host, const TemplateItem& item, EditWidget* buddy)
    : QWidget(parent), ControlBase(host, item.id, item.kind), buddy_(buddy) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        // Clicking an arrow leaves the focus where it was, so the user can go on typing in the
        // edit.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // Links back to this spin so that the edit can pass its Up and Down keys to Step.
    if (buddy_) buddy_->SetSpin(this);
}

void SpinWidget::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 above and 11 below.
    down_->setGeometry(0, half, width(), height() - half);
}

// The bounds are sorted first because std::clamp needs low <= high and the range may run
// backwards. With lower 10 and upper 0, a value of 12 becomes 10.
int SpinWidget::Clamp(int value) const {
    return std::clamp(value, std::min(lower_, upper_), std::max(lower_, upper_));
}

// Neither the position nor the buddy's text is adjusted; an old position outside the new range
// stays until the next SetPos or Step.
void SpinWidget::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

void SpinWidget::SetPos(int pos) {
    pos_ = Clamp(pos);
    if (buddy_) buddy_->SetText(std::to_string(pos_));
}

// What the user typed wins over pos_ and is returned unclamped, so the result can lie outside the
// range. pos_ counts only when there is no buddy or its text is not an integer.
int SpinWidget::Pos() const {
    int value = 0;
    if (buddy_ && ParseInteger(buddy_->Text(), value)) return value;
    return pos_;
}

// Steps from the typed number if there is one, then clamps. In a range of 0 to 100, typed 500 and
// the up arrow give 501, which becomes 100.
void SpinWidget::Step(int direction) {
    int current = pos_;
    if (buddy_) {
        int typed = 0;
        if (ParseInteger(buddy_->Text(), typed)) current = typed;
    }
    // In a backwards range, moving towards upper means counting down: with lower 10 and upper 0,
    // the up arrow takes 5 to 4.
    const int towardsUpper = upper_ >= lower_ ? direction : -direction;
    // Computed in 64 bits because a typed number may be the largest int, where adding one would
    // overflow before the clamp.
    const std::int64_t next = static_cast<std::int64_t>(current) + towardsUpper;
    const std::int64_t low = std::min(lower_, upper_);
    const std::int64_t high = std::max(lower_, upper_);
    pos_ = static_cast<int>(std::clamp(next, low, high));
    if (buddy_) buddy_->SetText(std::to_string(pos_));
}

// ---- list box

ListWidget::ListWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QListWidget(parent), ControlBase(host, item.id, item.kind) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
}

// Asks for the selection rather than the current row, because Qt can have a current row that is
// not selected.
int ListWidget::CurSel() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.front());
}

// An index out of range clears both the selection and the current row. Nothing is sent, since
// notifications come only from the event handlers below.
void ListWidget::SetCurSel(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

void ListWidget::mousePressEvent(QMouseEvent* event) {
    // A click below the items keeps the selection as it is.
    if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    // Remembers the row already reported, so a drag that starts here does not report it again. The
    // press itself is reported even when the row was chosen before.
    notified_ = CurSel();
    Send(Notify::SelectionChanged);
}

void ListWidget::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    // Dragging reports once for each change of row, not once for each mouse move.
    if ((event->buttons() & Qt::LeftButton) && CurSel() != notified_ && CurSel() >= 0) {
        notified_ = CurSel();
        Send(Notify::SelectionChanged);
    }
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
}

void ListWidget::keyPressEvent(QKeyEvent* event) {
    // Keys are reported by comparing the selection before and after, so a key that leaves it
    // alone, such as Up on the first item, sends nothing.
    const int before = CurSel();
    QListWidget::keyPressEvent(event);
    if (CurSel() != before && CurSel() >= 0) {
        notified_ = CurSel();
        Send(Notify::SelectionChanged);
    }
}

void ListWidget::wheelEvent(QWheelEvent* event) {
    QListWidget::wheelEvent(event);
}

// ---- combo box

ComboWidget::ComboWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QWidget(parent), ControlBase(host, item.id, item.kind) {
    edit_ = new QLineEdit(this);
    edit_->setText(ToQt(item.caption));
    edit_->installEventFilter(this);
    if (IsSimple()) {
        list_ = new QListWidget(this);
    } else {
        list_ = new QListWidget(this);
        // As a popup the list is a window of its own, so it can extend beyond the form and closes
        // on a click outside.
        list_->setWindowFlags(Qt::Popup);
        // The click that closes the list must not reopen it through the arrow.
        list_->setAttribute(Qt::WA_NoMouseReplay);
        // The filter lets eventFilter see the list's keys while it is open, and its hiding.
        list_->installEventFilter(this);
        arrow_ = new QToolButton(this);
        arrow_->setArrowType(Qt::DownArrow);
        arrow_->setFocusPolicy(Qt::NoFocus);
        connect(arrow_, &QToolButton::pressed, this, [this] { DropDown(!dropped_); });
    }
    // The list takes no focus on a click, so typing stays with the edit.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setUniformItemSizes(true);
    if (IsSimple()) {
        // A simple combo picks on the press and its list stays in view; the drop-down one picks on
        // the completed click and closes. Both signals come from the mouse, so selecting by code
        // does not land here.
        connect(list_, &QListWidget::itemPressed, this,
                [this](QListWidgetItem* chosen) { UserPicked(list_->row(chosen), false); });
    } else {
        connect(list_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* chosen) { UserPicked(list_->row(chosen), true); });
    }
    // Typing changes only the text: nothing is chosen, completed or inserted.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        sel_ = -1;
        ShowSelectionInList();
        Send(Notify::EditChanged);
    });
    // Giving the combo the focus puts the caret in its edit.
    setFocusProxy(edit_);
}

// Replaces the base version because a drop-down combo occupies only the edit's height on the form.
// A height of 5 * EDIT_HEIGHT shows one and leaves four for the list; a height of just EDIT_HEIGHT
// still gives the list two.
void ComboWidget::Place(const Rect& place) {
    placed_ = place;
    if (IsSimple()) {
        setGeometry(place.x, place.y, place.width, place.height);
    } else {
        // The height given includes the dropped list.
        const int shown = std::min(place.height, EDIT_HEIGHT);
        dropHeight_ = std::max(place.height - shown, 2 * EDIT_HEIGHT);
        setGeometry(place.x, place.y, place.width, shown);
    }
    // Called directly because setGeometry brings no immediate resize event when the size is
    // unchanged or the widget is hidden.
    Layout();
    update();
}

void ComboWidget::resizeEvent(QResizeEvent*) {
    Layout();
}

void ComboWidget::Layout() {
    if (IsSimple()) {
        const int editHeight = std::min(height(), EDIT_HEIGHT);
        edit_->setGeometry(0, 0, width(), editHeight);
        list_->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
    } else {
        const int arrowWidth = std::min(16, width());
        edit_->setGeometry(0, 0, width() - arrowWidth, height());
        arrow_->setGeometry(width() - arrowWidth, 0, arrowWidth, height());
    }
}

void ComboWidget::DropDown(bool show) {
    if (IsSimple()) return;
    if (show) {
        // The popup is placed in screen coordinates, hence mapToGlobal; its top edge meets the
        // combo's lower edge.
        list_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), dropHeight_)));
        ShowSelectionInList();
        list_->show();
        dropped_ = true;
    } else {
        list_->hide();
        dropped_ = false;
    }
}

// Watches both the edit and the list, so the keys work whether the list is open or closed.
// Returning true keeps a key from the watched widget, which would otherwise act on it as well.
bool ComboWidget::eventFilter(QObject* watched, QEvent* event) {
    // Qt can close the popup by itself, for instance on a click outside. Without this, dropped_
    // would stay true and the next press of the arrow would hide instead of show.
    if (watched == list_ && event->type() == QEvent::Hide) dropped_ = false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (!IsSimple() && (key->key() == Qt::Key_F4 || (alt && key->key() == Qt::Key_Down))) {
            DropDown(!dropped_);
            return true;
        }
        if (watched == list_ && (key->key() == Qt::Key_Escape)) {
            DropDown(false);
            return true;
        }
        if (watched == list_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // With no current row, Enter is swallowed and the list stays open.
            if (list_->currentRow() >= 0) UserPicked(list_->currentRow(), true);
            return true;
        }
        // Alt is excluded, so Alt+Up, and Alt+Down in a simple combo, pass on unhandled.
        if (!alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            UserStep(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Common end of mouse picks and key steps. The state, the text and the list are brought up to date
// before Send, so the owner reads the new choice in its handler. Picking the item already chosen
// notifies again.
void ComboWidget::UserPicked(int index, bool closeList) {
    if (index < 0 || index >= Count()) return;
    sel_ = index;
    // setText does not fire textEdited, so the handler that resets sel_ to -1 on typing does not
    // run.
    edit_->setText(Item(index));
    edit_->selectAll();
    ShowSelectionInList();
    if (closeList) DropDown(false);
    Send(Notify::SelectionChanged);
}

void ComboWidget::UserStep(int delta) {
    if (Count() == 0) return;
    // With nothing chosen, either direction starts at item 0. At the ends the clamp gives the same
    // index: of 3 items with 2 chosen, Down gives 2 again and nothing is sent.
    const int next = sel_ < 0 ? 0 : std::clamp(sel_ + delta, 0, Count() - 1);
    if (next == sel_) return;
    UserPicked(next, false);
}

void ComboWidget::ShowSelectionInList() {
    if (sel_ < 0) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    } else {
        list_->setCurrentRow(sel_);
    }
}

// An index out of range is treated like -1: the choice and the edit's text are both cleared.
// UserPicked is not used, so the owner is not notified.
int ComboWidget::SetCurSel(int index) {
    if (index < 0 || index >= Count()) {
        sel_ = -1;
        edit_->clear();
        ShowSelectionInList();
        return -1;
    }
    sel_ = index;
    edit_->setText(Item(index));
    ShowSelectionInList();
    return index;
}

// items_ and list_ hold the same texts in the same order, so each change is made to both. Only -1
// appends; other indexes outside 0 to Count() are refused with -1.
int ComboWidget::Insert(int index, const QString& text) {
    if (index < -1 || index > Count()) return -1;
    if (index == -1) index = Count();
    items_.insert(items_.begin() + index, text);
    list_->insertItem(index, text);
    // Keeps the choice on the same item: with item 2 chosen, inserting at 1 makes it item 3.
    if (sel_ >= index) ++sel_;
    return index;
}

int ComboWidget::Delete(int index) {
    if (index < 0 || index >= Count()) return -1;
    items_.erase(items_.begin() + index);
    // takeItem hands over ownership, so the item has to be deleted here.
    delete list_->takeItem(index);
    // Deleting the chosen item leaves nothing chosen but keeps its text in the edit. Deleting an
    // earlier one shifts the choice: 3 becomes 2.
    if (index == sel_) {
        sel_ = -1;
    } else if (index < sel_) {
        --sel_;
    }
    // The list may move its own current row when an item goes, so it is set back to match sel_.
    ShowSelectionInList();
    return Count();
}

void ComboWidget::Reset() {
    items_.clear();
    list_->clear();
    sel_ = -1;
    edit_->clear();
}

// ---- tab strip

TabStripWidget::TabStripWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QWidget(parent), ControlBase(host, item.id, item.kind) {
    // The strip is reached with the Tab key; a mouse click does not take the focus from another
    // control.
    setFocusPolicy(Qt::TabFocus);
}

// Tabs have a fixed width whatever their text. Painting and hit testing both use this rectangle,
// so they can't disagree.
QRect TabStripWidget::TabRect(int index) const {
    return QRect(index * (TAB_WIDTH + TAB_GAP), 0, TAB_WIDTH, height());
}

// Unlike the combo, an index past the end is moved to the end and a negative one is refused. The
// first tab inserted is not chosen automatically, and a chosen tab stays chosen when others go in
// before it.
int TabStripWidget::Insert(int index, const QString& text) {
    if (index < 0) return -1;
    index = std::min(index, Count());
    tabs_.insert(tabs_.begin() + index, text);
    if (sel_ >= index) ++sel_;
    update();
    return index;
}

void TabStripWidget::Clear() {
    tabs_.clear();
    sel_ = -1;
    update();
}

// Only -1 clears the choice; other indexes out of range change nothing. A result of -1 can
// therefore mean either a refusal or that no tab was chosen before.
int TabStripWidget::SetCurSel(int index) {
    if (index < -1 || index >= Count()) return -1;
    const int previous = sel_;
    sel_ = index;
    update();
    return previous;
}

void TabStripWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < Count(); ++i) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = TabRect(i);
        option.text = TabText(i);
        // initFrom copies the focus state of the whole strip, which would otherwise draw a focus
        // mark on each tab.
        option.state &= ~QStyle::State_HasFocus;
        option.state |= (i == sel_) ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
}

void TabStripWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A click in a gap or beyond the last tab matches no rectangle and is ignored.
    for (int i = 0; i < Count(); ++i) {
        if (TabRect(i).contains(event->position().toPoint())) {
            UserChoose(i);
            return;
        }
    }
}

void TabStripWidget::keyPressEvent(QKeyEvent* event) {
    if (Count() == 0) return;
    if (event->key() == Qt::Key_Right) {
        // With no tab chosen, either arrow key chooses the first. At the ends the index stays the
        // same, and UserChoose then does nothing.
        UserChoose(sel_ < 0 ? 0 : std::min(sel_ + 1, Count() - 1));
    } else if (event->key() == Qt::Key_Left) {
        UserChoose(sel_ < 0 ? 0 : std::max(sel_ - 1, 0));
    } else {
        QWidget::keyPressEvent(event);
    }
}

// The order matters: during TabChanging the owner still reads the old tab from sel_, and during
// TabChanged the new one. Choosing the current tab sends neither.
void TabStripWidget::UserChoose(int index) {
    if (index == sel_) return;
    Send(Notify::TabChanging);
    sel_ = index;
    update();
    Send(Notify::TabChanged);
}

// ---- scroll bar

ScrollWidget::ScrollWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QScrollBar(item.kind == ControlKind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent),
      ControlBase(host, item.id, item.kind) {
    setRange(0, 100);
    setPageStep(10);
    // The thumb follows a drag, but the position moves only when the owner sets it.
    setTracking(false);
    // Its menu would move the position behind the owner's back.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QScrollBar::actionTriggered, this, [this](int action) { UserAction(action); });
    connect(this, &QScrollBar::sliderMoved, this,
            [this](int pos) { Deliver(static_cast<int>(ScrollCode::ThumbTrack), pos); });
    // The dropped position is read first because the next line puts the thumb back. Dragged from
    // 20 to 57, the bar returns to 20 and the owner gets ThumbPosition with 57, then EndScroll.
    // Without the reset, Qt would make 57 the value once this handler returns.
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        const int pos = sliderPosition();
        setSliderPosition(value());
        Deliver(static_cast<int>(ScrollCode::ThumbPosition), pos);
        Deliver(static_cast<int>(ScrollCode::EndScroll), 0);
    });
}

void ScrollWidget::UserAction(int action) {
    ScrollCode code;
    switch (action) {
        case SliderSingleStepSub:
            code = ScrollCode::LineUp;
            break;
        case SliderSingleStepAdd:
            code = ScrollCode::LineDown;
            break;
        case SliderPageStepSub:
            code = ScrollCode::PageUp;
            break;
        case SliderPageStepAdd:
            code = ScrollCode::PageDown;
            break;
        case SliderToMinimum:
            code = ScrollCode::ToTop;
            break;
        case SliderToMaximum:
            code = ScrollCode::ToBottom;
            break;
        default:
            // Other actions are undone as well, but the owner is not told of them.
            setSliderPosition(value());
            return;
    }
    // Undo the bar's own step before the owner decides.
    setSliderPosition(value());
    Deliver(static_cast<int>(code), 0);
    Deliver(static_cast<int>(ScrollCode::EndScroll), 0);
}

// Scroll messages carry a code and a position, which Send cannot, so they go to FormView directly.
// A host of another type receives none.
void ScrollWidget::Deliver(int code, int pos) {
    if (auto* view = dynamic_cast<FormView*>(host_))
        view->ScrollNotified(id_, static_cast<ScrollCode>(code), pos);
}

void ScrollWidget::wheelEvent(QWheelEvent* event) {
    // An ignored event passes on to the parent, so the wheel over the bar does not move it.
    event->ignore();
}

// ---- factory

ControlBase* MakeControl(QWidget* parent, ControlHost* host, const TemplateItem& item, QWidget* previous) {
    switch (item.kind) {
        case ControlKind::TabStrip:
            return new TabStripWidget(parent, host, item);
        case ControlKind::Label:
        case ControlKind::PlainText:
        case ControlKind::Icon:
            return new LabelWidget(parent, host, item);
        case ControlKind::PictureFrame:
            return new PictureWidget(parent, host, item);
        case ControlKind::GroupBox:
            return new GroupWidget(parent, host, item);
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::CheckButton:
            return new ButtonWidget(parent, host, item);
        case ControlKind::SimpleCombo:
        case ControlKind::DropDownCombo:
            return new ComboWidget(parent, host, item);
        case ControlKind::Edit:
            return new EditWidget(parent, host, item);
        case ControlKind::ListBox:
            return new ListWidget(parent, host, item);
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar:
            return new ScrollWidget(parent, host, item);
        case ControlKind::SpinButton:
            return new SpinWidget(parent, host, item, dynamic_cast<EditWidget*>(previous));
    }
    // Reached only for a kind that has no case above, so the caller has to be ready for null.
    return nullptr;
}

}  // namespace compat::forms::detail
