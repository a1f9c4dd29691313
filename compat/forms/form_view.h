#pragma once
// A form view: a fixed-size form of controls laid out by code, the frame's
// only view. The owner derives from it, binds its members in DoDataExchange,
// registers notification handlers and overrides the event handlers it needs.

#include <string>

#include "compat/forms/command_target.h"
#include "compat/forms/control_host.h"
#include "compat/forms/geometry.h"
#include "compat/forms/keys.h"

namespace compat::forms {

class FrameWindow;
class ScrollBar;

enum class ScrollCode {
    LINE_UP,    // also line left
    LINE_DOWN,  // also line right
    PAGE_UP,    // also page left
    PAGE_DOWN,  // also page right
    THUMB_POSITION,
    THUMB_TRACK,
    TO_TOP,      // also to the left end
    TO_BOTTOM,   // also to the right end
    END_SCROLL,  // ends every user action
};

class FormView : public ControlHost, public CommandTarget {
  public:
    explicit FormView(const FormTemplate& formTemplate);
    ~FormView() override;

    // The frame the view stands in, once FrameWindow::SetView placed it there.
    FrameWindow* GetParentFrame() const { return frame_; }
    void SetParentFrame(FrameWindow* frame) { frame_ = frame; }

    // Pushes the members into the controls (UpdateData with false).
    virtual void OnInitialUpdate();
    // Sizes the frame to the form; shrinkOnly never makes it larger.
    void ResizeParentToFit(bool shrinkOnly = true);

    // Repaints the form: OnPaint runs from the next paint.
    void Invalidate();
    // Mouse capture: moves keep reaching the view while the button is held.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return capture_; }

    // Event handlers; points are the view's client pixels.
    virtual void OnPaint() {}
    virtual void OnLButtonDown(Point) {}
    virtual void OnMouseMove(Point) {}
    virtual void OnLButtonUp(Point) {}
    virtual void OnRButtonDown(Point) {}
    virtual void OnRButtonUp(Point) {}
    // The user's action on one of the form's scroll bars.
    virtual void OnHScroll(ScrollCode, int /*thumbPos*/, ScrollBar*) {}
    virtual void OnVScroll(ScrollCode, int /*thumbPos*/, ScrollBar*) {}
    // Every key pressed anywhere in the frame reaches this first, before the
    // frame's accelerators and the focused control. The key goes on in any
    // case. Keys held with Alt are system keys and do not come here.
    virtual void PreTranslateKeyDown(Key /*key*/) {}

    // Used by the scroll bar controls: delivers their notification.
    void ScrollNotified(int id, ScrollCode code, int thumbPos);

  private:
    FrameWindow* frame_ = nullptr;
    bool capture_ = false;
};

}  // namespace compat::forms
