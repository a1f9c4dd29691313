/*
 * Drives combo boxes and buttons by sending synthesised Qt mouse and key events to the widgets
 * behind them, so what reacts is the widgets' own event handling. The ASSERTs sit in void
 * functions: a failure ends the helper, while the calling test runs on.
 */
#include "tests/editor/PageInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace nadri_test {

void PickFromSelector(compat::forms::ComboBox& selector, int index) {
    auto* combo = static_cast<compat::forms::detail::ComboWidget*>(selector.Widget());
    ASSERT_TRUE(combo->isVisible());
    QListWidget* list = combo->List();
    QListWidgetItem* item = list->item(index);
    ASSERT_NE(item, nullptr) << index;
    // visualItemRect gives a place in the viewport, so an item further down must be scrolled in
    // before its centre can be clicked.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void TypeIntoSelector(compat::forms::ComboBox& selector, const std::string& text) {
    QLineEdit* edit = static_cast<compat::forms::detail::ComboWidget*>(selector.Widget())->EditField();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar c : QString::fromStdString(text)) {
        // The character travels as the event's text, so kana and other characters without a key
        // code can be typed too.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void ClickButton(compat::forms::Button& button) {
    ASSERT_TRUE(button.IsWindowVisible());
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
}

}  // namespace nadri_test
