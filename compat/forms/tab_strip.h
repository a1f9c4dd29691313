#pragma once
// Tab strips: the facade `TabStrip` and its widget.

#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class TabStripWidget;
}

// A tab strip that can have no tab chosen. A user's click on another tab
// notifies TabChanging while the old tab is still current, then TabChanged.
class TabStrip : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    int InsertItem(int index, const std::string& text);  // returns the index used
    bool DeleteAllItems();
    int GetItemCount() const;
    std::string GetItemText(int index) const;
    int GetCurSel() const;              // -1 when no tab is chosen
    int SetCurSel(int index);           // -1 chooses none; returns the previous tab
    Rect GetItemRect(int index) const;  // in the tab strip's own pixels

  private:
    detail::TabStripWidget* tabs_ = nullptr;
};

namespace detail {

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
    int sel_ = -1;
};

}  // namespace detail
}  // namespace compat::forms
