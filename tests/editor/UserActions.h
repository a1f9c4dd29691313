#pragma once
// What a user does with the form's lists, combos and buttons, as real mouse
// and key events on the widgets.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <string>

#include "compat/forms/controls.h"

namespace nadri_test {

// Clicks the entry at `index` of a list box or of a combo's list.
inline void ClickEntry(QListWidget* list, int index) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, list->count());
    list->scrollToItem(list->item(index));
    const QPoint at = list->visualItemRect(list->item(index)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

inline void ClickEntry(compat::forms::ListBox& list, int index) {
    ClickEntry(static_cast<QListWidget*>(list.Widget()), index);
}

inline void ClickEntry(compat::forms::ComboBox& combo, int index) {
    auto* widget = dynamic_cast<compat::forms::detail::ComboWidget*>(combo.Widget());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->IsSimple()) << "a drop-down combo is chosen through its arrow";
    ClickEntry(widget->List(), index);
}

inline void Click(compat::forms::Button& button) {
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
}

// Replaces the text of a combo's edit part by typing.
inline void TypeIntoCombo(compat::forms::ComboBox& combo, const std::string& text) {
    auto* widget = dynamic_cast<compat::forms::detail::ComboWidget*>(combo.Widget());
    ASSERT_NE(widget, nullptr);
    QLineEdit* edit = widget->EditField();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

}  // namespace nadri_test
