#pragma once
// Driving the real Qt dialogs from a test: act on the next modal of a kind as
// soon as it shows, from inside the event loop that runs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms_test {

// Runs act on the next modal widget of type T. A modal of that kind that never
// shows fails the test and closes whatever modal runs, so nothing hangs.
template <typename T>
void WhenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected dialog never showed";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    timer->start(10);
}

// The name field and the filter names a file dialog shows.
inline QLineEdit* FileNameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
inline std::vector<std::string> ShownFilters(QFileDialog* dialog) {
    std::vector<std::string> shown;
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < types->count(); ++i) shown.push_back(types->itemText(i).toStdString());
    }
    return shown;
}

}  // namespace forms_test
