#include "compat/forms/frame_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

#include "compat/forms/form_view.h"
#include "compat/forms/qt_support.h"

namespace compat::forms {

using detail::FromQt;
using detail::ToQt;

// Sees every key pressed in the frame before the widget that would take it,
// and the frame being shown.
class FrameWindow::EventFilter : public QObject {
  public:
    explicit EventFilter(FrameWindow& frame) : frame_(frame) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == frame_.Widget() && event->type() == QEvent::Show) frame_.RunPendingFit();
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || OwningWindow(widget) != frame_.Widget()) return false;
        // A key goes first to the focus widget (the window when none has the
        // focus) and, when ignored there, on to its parents: one key, one look.
        // Event addresses repeat from key to key, so they cannot tell this.
        QWidget* first = widget->window()->focusWidget();
        if (widget != (first ? first : widget->window())) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return frame_.HandleKey(detail::KeyStrokeOf(*key));
    }

  private:
    // A dropped combo list is a popup window of its own, owned by the window
    // of its combo. An open menu keeps its keys to itself.
    static QWidget* OwningWindow(QWidget* widget) {
        QWidget* window = widget->window();
        while (window->windowType() == Qt::Popup && !qobject_cast<QMenu*>(window) && window->parentWidget())
            window = window->parentWidget()->window();
        return window;
    }

    FrameWindow& frame_;
};

FrameWindow::FrameWindow() : window_(std::make_unique<QMainWindow>()) {
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    // A new overlapped window starts large; the view then shrinks it to the form.
    window_->resize(1024, 768);
    eventFilter_ = std::make_unique<EventFilter>(*this);
    qApp->installEventFilter(eventFilter_.get());
}

FrameWindow::~FrameWindow() {
    qApp->removeEventFilter(eventFilter_.get());
    if (view_) {
        // The view owns its widget: take it out before the window goes.
        if (auto* area = qobject_cast<QScrollArea*>(window_->centralWidget())) area->takeWidget();
        view_->Widget()->setParent(nullptr);
        view_->SetParentFrame(nullptr);
    }
}

void FrameWindow::LoadMenu(const MenuSpec& menu) {
    QMenuBar* bar = window_->menuBar();
    bar->clear();
    popups_.clear();
    popupCommands_.clear();
    for (const Popup& popup : menu) {
        QMenu* qmenu = bar->addMenu(ToQt(popup.text));
        const int index = static_cast<int>(popups_.size());
        popups_.push_back(qmenu);
        popupCommands_.emplace_back();
        for (const MenuItem& item : popup.items) {
            if (item.text.empty()) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(ToQt(item.text));
            action->setData(item.command);
            const int command = item.command;
            QObject::connect(action, &QAction::triggered, window_.get(),
                             [this, command] { RouteCommand(command); });
            popupCommands_.back().push_back(command);
        }
        QObject::connect(qmenu, &QMenu::aboutToShow, window_.get(),
                         [this, index] { RunPopupUpdates(index); });
    }
}

void FrameWindow::LoadAccelerators(std::vector<Accelerator> table) {
    accelerators_ = std::move(table);
}

bool FrameWindow::HandleKey(KeyStroke keys) {
    // Alt combinations are system keys (menu access keys among them): the
    // view's key hook, which arms things by letter, never sees them.
    if (view_ && keys.key != Key::ALT && !Holds(keys.modifiers, Modifier::ALT))
        view_->PreTranslateKeyDown(keys.key);
    for (const Accelerator& accelerator : accelerators_) {
        if (accelerator.keys == keys) {
            // Kept on purpose: an accelerator without a handler still takes its
            // key, so the clipboard keys do nothing inside the form's edits.
            RouteCommand(accelerator.command);
            return true;
        }
    }
    return false;
}

void FrameWindow::SetView(FormView* view) {
    view_ = view;
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // A window made larger than the form shows more of it, as a form view does: controls a page
    // places beyond the form's own size come into sight.
    area->setWidgetResizable(true);
    area->setWidget(view->Widget());
    window_->setCentralWidget(area);
    view->SetParentFrame(this);
}

void FrameWindow::DetachView(FormView* view) {
    if (view_ != view) return;
    if (auto* area = qobject_cast<QScrollArea*>(window_->centralWidget())) area->takeWidget();
    view_ = nullptr;
}

void FrameWindow::SetTitle(const std::string& title) {
    title_ = title;
    window_->setWindowTitle(ToQt(documentTitle_.empty() ? title_ : documentTitle_ + " - " + title_));
}

void FrameWindow::SetDocumentTitle(const std::string& documentTitle) {
    documentTitle_ = documentTitle;
    SetTitle(title_);
}

void FrameWindow::SetWindowText(const std::string& caption) {
    window_->setWindowTitle(ToQt(caption));
}

std::string FrameWindow::GetWindowText() const {
    return FromQt(window_->windowTitle());
}

void FrameWindow::RecalcLayout(bool) {
    if (QWidget* central = window_->centralWidget()) central->updateGeometry();
}

void FrameWindow::ShowWindow(bool show) {
    window_->setVisible(show);
}

Size FrameWindow::GetClientSize() const {
    QWidget* central = window_->centralWidget();
    if (!central) return {window_->width(), window_->height()};
    return {central->width(), central->height()};
}

void FrameWindow::SetClientSize(Size size) {
    QWidget* central = window_->centralWidget();
    const int extraWidth = central ? window_->width() - central->width() : 0;
    const int extraHeight =
        central ? window_->height() - central->height() : window_->menuBar()->sizeHint().height();
    window_->resize(size.width + extraWidth, size.height + extraHeight);
}

void FrameWindow::FitToView(bool shrinkOnly) {
    if (!view_) return;
    if (!window_->isVisible()) {
        pendingFit_ = shrinkOnly;
        return;
    }
    // The form's own size, however far a larger window has stretched the view.
    const Size fit{view_->Widget()->minimumWidth(), view_->Widget()->minimumHeight()};
    Size client = GetClientSize();
    if (shrinkOnly) {
        client.width = std::min(client.width, fit.width);
        client.height = std::min(client.height, fit.height);
    } else {
        client = fit;
    }
    SetClientSize(client);
}

// The frame is laid out by the time it is shown, before it reaches the screen.
void FrameWindow::RunPendingFit() {
    if (!pendingFit_) return;
    const bool shrinkOnly = *pendingFit_;
    pendingFit_.reset();
    FitToView(shrinkOnly);
}

bool FrameWindow::RouteCommand(int id) {
    if (view_ && view_->RunCommand(id)) return true;
    if (document_ && document_->RunCommand(id)) return true;
    if (RunCommand(id)) return true;
    return application_ && application_->RunCommand(id);
}

void FrameWindow::RunPopupUpdates(int popupIndex) {
    if (popupIndex < 0 || popupIndex >= PopupCount()) return;
    for (QAction* action : popups_[static_cast<size_t>(popupIndex)]->actions()) {
        if (action->isSeparator()) continue;
        const int id = action->data().toInt();
        CommandState state(id);
        CommandTarget* route[] = {view_, document_, this, application_};
        bool updated = false;
        for (CommandTarget* target : route) {
            if (target && target->RunUpdate(state)) {
                updated = true;
                break;
            }
        }
        bool handled = false;
        for (CommandTarget* target : route) handled = handled || (target && target->HasCommand(id));
        // An item nobody handles is greyed, as is one its update handler disabled.
        action->setEnabled(updated && state.EnableWasSet() ? state.Enabled() : handled);
    }
}

bool FrameWindow::ChooseMenuCommand(int id) {
    for (int index = 0; index < PopupCount(); ++index) {
        const std::vector<int>& commands = popupCommands_[static_cast<size_t>(index)];
        if (std::find(commands.begin(), commands.end(), id) == commands.end()) continue;
        QMenu* menu = popups_[static_cast<size_t>(index)];
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toInt() == id) {
                if (!action->isEnabled()) return false;
                action->trigger();
                return true;
            }
        }
    }
    return false;
}

QMenu* FrameWindow::PopupMenu(int popupIndex) const {
    return popupIndex >= 0 && popupIndex < PopupCount() ? popups_[static_cast<size_t>(popupIndex)] : nullptr;
}

int FrameWindow::PopupCount() const {
    return static_cast<int>(popups_.size());
}

}  // namespace compat::forms
