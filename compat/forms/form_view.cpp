/*
 * Connects a form view to its Qt surface and its frame. The surface widget turns paint and mouse
 * events into calls of the view's virtual handlers, while scroll bars report through
 * ScrollNotified, which picks the horizontal or vertical handler. The view and widget point at
 * each other, so the destructor separates them before deleting the widget.
 */
#include "compat/forms/form_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "compat/forms/frame_window.h"
#include "compat/forms/scroll_bar.h"

namespace compat::forms {

namespace {

// The form's own surface: paints through OnPaint and passes the mouse on.
class ViewWidget : public QWidget {
  public:
    explicit ViewWidget(Size size) {
        setMinimumSize(size.width, size.height);
        resize(size.width, size.height);
        // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
        // plain hovering.
        setMouseTracking(true);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::ClickFocus);
    }
    FormView* view = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (view) view->OnPaint();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!view) return;
        const Point at = Where(event);
        if (event->button() == Qt::LeftButton) view->OnLButtonDown(at);
        if (event->button() == Qt::RightButton) view->OnRButtonDown(at);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (view) view->OnMouseMove(Where(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!view) return;
        const Point at = Where(event);
        if (event->button() == Qt::LeftButton) view->OnLButtonUp(at);
        if (event->button() == Qt::RightButton) view->OnRButtonUp(at);
    }

  private:
    static Point Where(QMouseEvent* event) {
        const QPoint at = event->position().toPoint();
        return {at.x(), at.y()};
    }
};

}  // namespace

FormView::FormView(const FormTemplate& formTemplate)
    : ControlHost(formTemplate, new ViewWidget(formTemplate.size)) {
    static_cast<ViewWidget*>(Widget())->view = this;
}

FormView::~FormView() {
    // The frame must let go of the view first. The back pointer is then cleared so that events
    // during the widget's deletion find no half-destroyed view.
    if (frame_) frame_->DetachView(this);
    static_cast<ViewWidget*>(Widget())->view = nullptr;
    delete Widget();
}

void FormView::OnInitialUpdate() {
    UpdateData(false);
}

void FormView::ResizeParentToFit(bool shrinkOnly) {
    if (frame_) frame_->FitToView(shrinkOnly);
}

void FormView::Invalidate() {
    Widget()->update();
}

void FormView::SetCapture() {
    capture_ = true;
    // A hidden widget cannot grab the mouse, yet capture_ is set regardless, so HasCapture reports
    // the request and not the actual grab.
    if (Widget()->isVisible()) Widget()->grabMouse();
}

void FormView::ReleaseCapture() {
    if (capture_ && Widget()->isVisible()) Widget()->releaseMouse();
    capture_ = false;
}

void FormView::ScrollNotified(int id, ScrollCode code, int thumbPos) {
    QWidget* widget = GetDlgItem(id);
    if (!widget) return;
    // This facade lives only for the call, so a scroll handler must not keep the pointer it
    // receives.
    ScrollBar handle;
    handle.Attach(widget, id);
    if (handle.IsHorizontal()) {
        OnHScroll(code, thumbPos, &handle);
    } else {
        OnVScroll(code, thumbPos, &handle);
    }
}

}  // namespace compat::forms
