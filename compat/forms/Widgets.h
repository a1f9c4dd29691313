/*
 * Gives each dialog control a class that is a Qt widget and a ControlBase at once, so shared code
 * can place it, read its text and find its id without knowing the Qt type. MakeControl turns a
 * template item into such a widget; AsWidget and BaseOf lead from one side of it to the other.
 * Text crosses this boundary as std::string and is converted by ToQt and FromQt. A spin holds a
 * pointer to its buddy edit and an edit can hold one to its spin, while the combo and the tab
 * strip keep their items in vectors beside a selected index.
 */
#pragma once
// The Qt widgets behind the controls. Private to compat/forms: owners reach
// them through the control members of Controls.h.

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "compat/forms/ControlHost.h"
#include "compat/forms/Geometry.h"
#include "compat/forms/Template.h"

namespace compat::forms::detail {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// What every control widget knows: its host, its id and where it was placed.
class ControlBase {
  public:
    ControlBase(ControlHost* host, int id, ControlKind kind) : host_(host), id_(id), kind_(kind) {}
    // Virtual, so deleting through a ControlBase pointer destroys the whole widget. ControlBase is
    // the second base of the widget classes, so its fields are gone before the Qt base is
    // destroyed; a signal raised that late must not use them.
    virtual ~ControlBase() = default;
    int Id() const { return id_; }
    ControlKind Kind() const { return kind_; }
    ControlHost* Host() const { return host_; }
    // ControlBase does not derive from QWidget; this is how code that holds only the base pointer
    // reaches geometry, visibility and focus.
    virtual QWidget* AsWidget() = 0;
    // The place as the owner gave it; a drop-down combo shows only its edit
    // field of it until the list drops.
    virtual void Place(const Rect& place);
    // Can differ from the widget's geometry: a drop-down combo placed 120 high reports 120 here
    // while the widget itself is 20 high.
    Rect Placed() const { return placed_; }
    // Has a body because not all controls show text: the spin, list, tab strip and scroll bar do
    // not override it.
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);

  protected:
    void Send(Notify code);

    ControlHost* host_;
    int id_;
    ControlKind kind_;
    Rect placed_;
};

ControlBase* BaseOf(QWidget* widget);

class LabelWidget : public QLabel, public ControlBase {
  public:
    LabelWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    // text() is QLabel's and Text() is ControlBase's. The two differ only in case, here and in the
    // button and edit.
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
};

class PictureWidget : public QWidget, public ControlBase {
  public:
    PictureWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    // Hands out the widget's own image, not a copy. Painting into a QImage does not make Qt
    // repaint the widget, so a caller that wants the change shown also needs update().
    QImage& Canvas() { return canvas_; }
    void Place(const Rect& place) override;
    std::string Text() const override { return caption_; }
    void SetText(const std::string& text) override { caption_ = text; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ResetCanvas();
    QImage canvas_;
    // A plain QWidget has no text, so the caption is stored just to let Text return what SetText
    // was given.
    std::string caption_;
};

class GroupWidget : public QGroupBox, public ControlBase {
  public:
    GroupWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(title()); }
    void SetText(const std::string& text) override { setTitle(ToQt(text)); }
};

class ButtonWidget : public QPushButton, public ControlBase {
  public:
    ButtonWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
};

// EditWidget and SpinWidget point at each other; the edit comes first and holds only a pointer, so
// the name is enough.
class SpinWidget;

class EditWidget : public QLineEdit, public ControlBase {
  public:
    EditWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override;
    void SetLimit(int characters);
    int Limit() const { return limit_; }
    // True while the text is longer than the limit because the program put it there.
    bool HoldsProgramText() const { return text().length() > limit_; }
    void SetSpin(SpinWidget* spin) { spin_ = spin; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AfterUserEdit();
    // Counted in QString units. It lies below QLineEdit's own default maximum of 32767, so a
    // program text of 30001 characters fits in the field and makes HoldsProgramText true.
    int limit_ = 30000;
    // Null for an edit without a spin; a plain pointer, so the edit does not delete the spin.
    SpinWidget* spin_ = nullptr;
};

class SpinWidget : public QWidget, public ControlBase {
  public:
    SpinWidget(QWidget* parent, ControlHost* host, const TemplateItem& item, EditWidget* buddy);
    QWidget* AsWidget() override { return this; }
    // lower may be greater than upper, as the defaults 100 and 0 show; do not assume an ascending
    // range.
    void SetRange(int lower, int upper);
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }
    void SetPos(int pos);
    int Pos() const;
    EditWidget* Buddy() const { return buddy_; }
    // One arrow step: +1 is the up arrow.
    void Step(int direction);
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Must cope with lower_ above upper_: std::clamp is undefined when its low bound exceeds its
    // high one.
    int Clamp(int value) const;
    EditWidget* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int lower_ = 100;  // the platform's default range runs backwards
    int upper_ = 0;
    int pos_ = 0;
};

class ListWidget : public QListWidget, public ControlBase {
  public:
    ListWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    int CurSel() const;
    void SetCurSel(int index);

  protected:
    // This and the overrides below replace QListWidget's own handling, so an input they do not
    // pass to the base class neither moves the selection nor scrolls.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int notified_ = -1;
};

// Both combo styles: an edit field over an always-open list, or an edit field
// with an arrow that drops the list down.
class ComboWidget : public QWidget, public ControlBase {
  public:
    ComboWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    void Place(const Rect& place) override;
    // Reads the edit field, not the chosen item, so typed text is returned even when no item
    // matches it.
    std::string Text() const override { return FromQt(edit_->text()); }
    // Leaves sel_ alone: QLineEdit::setText does not emit textEdited, the signal that drops the
    // selection.
    void SetText(const std::string& text) override { edit_->setText(ToQt(text)); }

    bool IsSimple() const { return kind_ == ControlKind::SimpleCombo; }
    int Count() const { return static_cast<int>(items_.size()); }
    int CurSel() const { return sel_; }
    int SetCurSel(int index);
    int Insert(int index, const QString& text);
    int Delete(int index);
    void Reset();
    // The index must be valid: at() throws for one out of range, and -1 becomes a huge size_t and
    // throws too.
    QString Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    QLineEdit* EditField() const { return edit_; }
    QListWidget* List() const { return list_; }
    // Null for a simple combo, which has no arrow.
    QToolButton* Arrow() const { return arrow_; }
    bool IsDropped() const { return dropped_; }
    void DropDown(bool show);

    static constexpr int EDIT_HEIGHT = 20;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Layout();
    void RefillList();
    void ShowSelectionInList();
    void UserPicked(int index, bool closeList);
    void UserStep(int delta);

    // Item i here is row i of list_. Insert, Delete and Reset change both together, and indexes go
    // wrong if only one is changed.
    std::vector<QString> items_;
    int sel_ = -1;
    QLineEdit* edit_;
    QListWidget* list_;
    QToolButton* arrow_ = nullptr;
    bool dropped_ = false;
    // Height of the dropped list in pixels; Place replaces this starting value.
    int dropHeight_ = 100;
};

class TabStripWidget : public QWidget, public ControlBase {
  public:
    TabStripWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    int Insert(int index, const QString& text);
    void Clear();
    int Count() const { return static_cast<int>(tabs_.size()); }
    QString TabText(int index) const { return tabs_.at(static_cast<size_t>(index)); }
    int CurSel() const { return sel_; }
    int SetCurSel(int index);
    QRect TabRect(int index) const;

    static constexpr int TAB_WIDTH = 96;
    static constexpr int TAB_GAP = 3;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UserChoose(int index);
    std::vector<QString> tabs_;
    // Starts at -1, since a new strip has no tabs and so no valid index.
    int sel_ = -1;
};

class ScrollWidget : public QScrollBar, public ControlBase {
  public:
    ScrollWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }

  protected:
    // Replaces QScrollBar's wheel handling, so a wheel turn moves the bar only if this override
    // does it or passes the event on.
    void wheelEvent(QWheelEvent* event) override;

  private:
    void UserAction(int action);
    void Deliver(int code, int pos);
};

// Makes the widget of one template item (buddy: the edit just before a spin).
ControlBase* MakeControl(QWidget* parent, ControlHost* host, const TemplateItem& item, QWidget* previous);

QFont FormFont();

}  // namespace compat::forms::detail
