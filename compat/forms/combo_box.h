#pragma once
// Combo boxes of both styles: the facade `ComboBox` and its widget.

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "compat/forms/qt_support.h"
#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class ComboWidget;
}

class ComboBox : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    void SetWindowText(const std::string& text) override;  // the edit field
    std::string GetWindowText() const override;
    int GetCount() const;
    int GetCurSel() const;  // -1 when nothing is chosen
    // Chooses item index and shows its text in the edit field; -1 clears both.
    // Returns the index, or -1 when it was out of range.
    int SetCurSel(int index);
    // Inserts at index without sorting; -1 appends. Returns the new index.
    int InsertString(int index, const std::string& text);
    int AddString(const std::string& text) { return InsertString(-1, text); }
    int DeleteString(int index);  // returns the remaining count, -1 when out of range
    void ResetContent();          // no items, empty edit field
    std::string GetLBText(int index) const;
    int FindStringExact(int startAfter, const std::string& text) const;
    void LimitText(int characters);

  private:
    detail::ComboWidget* combo_ = nullptr;
};

namespace detail {

// Both combo styles: an edit field over an always-open list, or an edit field
// with an arrow that drops the list down.
class ComboWidget : public QWidget, public ControlBase {
  public:
    ComboWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    void Place(const Rect& place) override;
    std::string Text() const override { return FromQt(edit_->text()); }
    void SetText(const std::string& text) override { edit_->setText(ToQt(text)); }

    bool IsSimple() const { return kind_ == ControlKind::SIMPLE_COMBO; }
    int Count() const { return static_cast<int>(items_.size()); }
    int CurSel() const { return sel_; }
    int SetCurSel(int index);
    int Insert(int index, const QString& text);
    int Delete(int index);
    void Reset();
    QString Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    QLineEdit* EditField() const { return edit_; }
    QListWidget* List() const { return list_; }
    QToolButton* Arrow() const { return arrow_; }
    bool IsDropped() const { return dropped_; }
    void DropDown(bool show);

    static constexpr int EDIT_HEIGHT = 20;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Layout();
    void ShowSelectionInList();
    void UserPicked(int index, bool closeList);
    void UserStep(int delta);

    std::vector<QString> items_;
    int sel_ = -1;
    QLineEdit* edit_;
    QListWidget* list_;
    QToolButton* arrow_ = nullptr;
    bool dropped_ = false;
    int dropHeight_ = 100;
};

}  // namespace detail
}  // namespace compat::forms
