#pragma once
// What a user does with lists, combos and buttons of the form, by mouse.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "compat/forms/controls.h"

namespace nadri_test {

inline void ClickListRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks the entry of a list box.
inline void PickEntry(compat::forms::ListBox& list, int row) {
    ClickListRow(static_cast<QListWidget*>(list.Widget()), row);
}

// Chooses the entry of a combo: from its open list, or by dropping it down first.
inline void PickEntry(compat::forms::ComboBox& combo, int row) {
    auto* widget = static_cast<compat::forms::detail::ComboWidget*>(combo.Widget());
    if (!widget->IsSimple()) QTest::mouseClick(widget->Arrow(), Qt::LeftButton);
    ClickListRow(widget->List(), row);
}

// Types into the edit field of a combo, a key for each character.
inline void TypeIntoCombo(compat::forms::ComboBox& combo, const QString& text) {
    QLineEdit* edit = static_cast<compat::forms::detail::ComboWidget*>(combo.Widget())->EditField();
    edit->setFocus(Qt::MouseFocusReason);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

inline void Click(compat::forms::Button& button) {
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
}

}  // namespace nadri_test
