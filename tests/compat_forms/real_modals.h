#pragma once
// Driving the real Qt dialogs from a test: act on the next modal of a kind as
// soon as it shows, from inside the event loop that runs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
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

// Accepts a file dialog as the user's OK does. A box Qt shows instead ("no such
// file") is closed and so is the dialog, so a wrong path fails and never hangs.
inline void AcceptFileDialog(QFileDialog* dialog) {
    QTimer::singleShot(300, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) dialog->reject();
}

// The current folder changed for a scope, as a program started elsewhere has it.
class InFolder {
  public:
    explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    QString previous_;
};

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
