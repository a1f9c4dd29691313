#pragma once
// The controls a form holds, as member objects of the form's owner. Each
// member is bound to its control by DDX_Control and then offers the
// operations the owner calls by name. Changes made through these operations
// never notify the owner; only the user's own clicks and keys do.

#include <string>

#include "compat/forms/Geometry.h"

class QImage;
class QWidget;

namespace compat::forms {

class ControlHost;
namespace detail {
class TabStripWidget;
class ComboWidget;
class ListWidget;
class EditWidget;
class SpinWidget;
class ScrollWidget;
class PictureWidget;
}  // namespace detail

// What every control can do.
class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() = default;

    bool IsBound() const { return widget_ != nullptr; }
    int GetDlgCtrlID() const { return id_; }
    QWidget* Widget() const { return widget_; }

    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    // Moves and sizes the control (client pixels of its form); always repaints.
    void MoveWindow(int x, int y, int width, int height);
    void MoveWindow(Rect place) { MoveWindow(place.x, place.y, place.width, place.height); }
    Rect GetWindowRect() const;  // in the form's client pixels
    Size GetClientSize() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    virtual void SetWindowText(const std::string& text);
    virtual std::string GetWindowText() const;
    void SetFocus();
    bool HasFocus() const;
    void Invalidate();

    // Used by DDX_Control: binds this member to the host's control of that id.
    virtual void Attach(QWidget* widget, int id);

  protected:
    QWidget* widget_ = nullptr;
    int id_ = 0;
};

class Edit : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    // The most characters typing may enter; text the program sets is kept whole.
    void LimitText(int characters);
    int GetLimitText() const;
    void SetSel(int start, int end);  // end -1: to the end of the text
    void SetReadOnly(bool readOnly);

  private:
    detail::EditWidget* edit_ = nullptr;
};

// Push button, check button (drawn as a push button) or group box.
class Button : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    int GetCheck() const;        // 0 or 1
    void SetCheck(int checked);  // 0 or 1; no notification
};

// A label, or a picture frame the owner draws into at any time (not only while
// painting). Both let mouse clicks through to the form below them.
class Static : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    // The picture the frame shows, the size of its client area.
    QImage& Canvas();
    void FillSolid(Rect area, Rgb colour);
    void FillSolid(Rgb colour);  // the whole client area
    // A one-pixel line; the end point itself is not drawn.
    void DrawLine(Point from, Point to, Rgb colour);
    void SetPixel(Point at, Rgb colour);
    // Copies source (part `from` of image) with its top-left at `to`, cut at
    // the client area's edges.
    void DrawImage(Point to, const QImage& image, Rect from);
    Rgb GetPixel(Point at) const;

  private:
    detail::PictureWidget* picture_ = nullptr;
};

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

class ListBox : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    int GetCount() const;
    int GetCurSel() const;                                 // -1 when nothing is chosen
    int SetCurSel(int index);                              // -1 clears; returns -1 when out of range
    int InsertString(int index, const std::string& text);  // -1 appends
    int AddString(const std::string& text) { return InsertString(-1, text); }
    int DeleteString(int index);
    void ResetContent();
    std::string GetText(int index) const;
    int GetTopIndex() const;

  private:
    detail::ListWidget* list_ = nullptr;
};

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

// Up-down arrows bound to the edit before them. An arrow reads the buddy's
// text as an integer (its last position when the text is none), steps by one,
// keeps the result in the range and writes it back as plain digits. Typed text
// is never checked against the range.
class SpinButton : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    // The up arrow moves towards upper, also when upper < lower.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    void SetPos(int pos);  // clamped into the range, written to the buddy
    int GetPos() const;    // the buddy's integer, else the last position
    QWidget* GetBuddy() const;

  private:
    detail::SpinWidget* spin_ = nullptr;
};

// A scroll bar whose position moves only when the owner sets it: the user's
// actions reach the owner as scroll notifications (FormView::OnHScroll,
// FormView::OnVScroll).
class ScrollBar : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    void SetScrollRange(int minimum, int maximum);
    void GetScrollRange(int& minimum, int& maximum) const;
    int SetScrollPos(int pos);  // kept inside the range; returns the previous position
    int GetScrollPos() const;
    bool IsHorizontal() const;

  private:
    detail::ScrollWidget* bar_ = nullptr;
};

}  // namespace compat::forms
