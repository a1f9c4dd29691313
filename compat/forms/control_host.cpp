/*
 * Builds the controls of a form or dialog from its template, then links them to their owner.
 * Construction fills a list in template order and maps by id, which later lookups use. A user
 * action reaches Notified, which runs the handler registered for that id and code. UpdateData and
 * its quiet variant each make a DataExchange and hand it to the virtual DoDataExchange, where a
 * derived class binds its members.
 */
#include "compat/forms/control_host.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include "compat/forms/controls.h"
#include "compat/forms/data_exchange.h"
#include "compat/forms/qt_support.h"

namespace compat::forms {

namespace {

// The widget of one template item (buddy: the edit just before an up-down).
detail::ControlBase* MakeControl(QWidget* parent, ControlHost* host, const TemplateItem& item,
                                 QWidget* previous) {
    switch (item.kind) {
        case ControlKind::TAB_STRIP:
            return new detail::TabStripWidget(parent, host, item);
        case ControlKind::LABEL:
        case ControlKind::PLAIN_TEXT:
        case ControlKind::ICON:
            return new detail::LabelWidget(parent, host, item);
        case ControlKind::PICTURE_FRAME:
            return new detail::PictureWidget(parent, host, item);
        case ControlKind::GROUP_BOX:
            return new detail::GroupWidget(parent, host, item);
        case ControlKind::PUSH_BUTTON:
        case ControlKind::DEFAULT_PUSH_BUTTON:
        case ControlKind::CHECK_BUTTON:
            return new detail::ButtonWidget(parent, host, item);
        case ControlKind::SIMPLE_COMBO:
        case ControlKind::DROP_DOWN_COMBO:
            return new detail::ComboWidget(parent, host, item);
        case ControlKind::EDIT:
            return new detail::EditWidget(parent, host, item);
        case ControlKind::LIST_BOX:
            return new detail::ListWidget(parent, host, item);
        case ControlKind::H_SCROLL_BAR:
        case ControlKind::V_SCROLL_BAR:
            return new detail::ScrollWidget(parent, host, item);
        case ControlKind::SPIN_BUTTON:
            // The cast gives null when the previous item is missing or not an edit, so the up-down
            // is then made without a buddy.
            return new detail::SpinWidget(parent, host, item, dynamic_cast<detail::EditWidget*>(previous));
    }
    // CreateControls uses the result unchecked, so a new ControlKind needs its own case above.
    return nullptr;
}

}  // namespace

ControlHost::ControlHost(FormTemplate formTemplate, QWidget* hostWidget)
    : template_(std::move(formTemplate)), widget_(hostWidget) {
    widget_->setFont(detail::FormFont());
    CreateControls();
}

// The controls die with the host widget, which the derived class owns.
ControlHost::~ControlHost() = default;

void ControlHost::CreateControls() {
    QWidget* previous = nullptr;
    for (const TemplateItem& item : template_.items) {
        detail::ControlBase* control = MakeControl(widget_, this, item, previous);
        QWidget* widget = control->AsWidget();
        // An item without a width gets the whole placeholder rectangle, its x and y included,
        // until code lays it out.
        const Rect place = item.place.width > 0 ? item.place : Rect{0, 0, 80, 20};
        control->Place(place);
        widget->show();
        all_.push_back(widget);
        // emplace keeps the first entry of a repeated id: with three items of id -1,
        // GetDlgItem(-1) finds the first, and the other two are reachable only through all_.
        controls_.emplace(item.id, widget);
        kinds_.emplace(item.id, item.kind);
        previous = widget;
    }
    // Group boxes frame other controls: keep them beneath.
    for (size_t i = 0; i < all_.size(); ++i) {
        // Both lists share one index, so every template item must add exactly one widget to all_.
        if (template_.items[i].kind == ControlKind::GROUP_BOX) all_[i]->lower();
    }
}

QWidget* ControlHost::GetDlgItem(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

ControlKind ControlHost::KindOf(int id) const {
    // Throws std::out_of_range for an unknown id, where GetDlgItem returns null.
    return kinds_.at(id);
}

void ControlHost::OnNotify(int id, Notify code, Handler handler) {
    handlers_[{id, code}] = std::move(handler);
}

ControlHost::Handler ControlHost::NotifyHandler(int id, Notify code) const {
    const auto found = handlers_.find({id, code});
    return found == handlers_.end() ? Handler() : found->second;
}

void ControlHost::Notified(int id, Notify code) {
    const auto found = handlers_.find({id, code});
    if (found == handlers_.end()) return;
    // A copy: the handler may replace itself.
    Handler handler = found->second;
    handler();
}

bool ControlHost::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    try {
        // Nothing is rolled back: if the third of five fields fails, the first two members already
        // hold their new values. Only ExchangeStopped is caught, so a std::logic_error for a wrong
        // id reaches the caller.
        DoDataExchange(dx);
    } catch (const ExchangeStopped&) {
        return false;
    }
    return true;
}

bool ControlHost::UpdateDataQuietly() {
    // The exchange functions ask PassOver before Fail, so no ExchangeStopped arises from them
    // here; an override that calls Fail directly would throw through this method.
    DataExchange dx(*this, true, true);
    DoDataExchange(dx);
    return !dx.Failed();
}

void ControlHost::DoDataExchange(DataExchange&) {}

bool ControlHost::SaveSnapshot(const std::string& path) const {
    QCoreApplication::sendPostedEvents();
    return widget_->grab().save(detail::ToQt(path), "PNG");
}

}  // namespace compat::forms
