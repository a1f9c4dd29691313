/*
 * Builds a 640 by 480 form, binds its controls to members and records what they notify, so tests
 * can drive real widgets and compare the record. The TestForm constructor starts Qt, hands the
 * template to FormView, and runs UpdateData(false), which reaches DoDataExchange to tie members to
 * control ids. Handlers, positions and showing follow, and depend on that binding. Notifications
 * end up as strings in log and scroll calls as entries in scrolls, both in order of arrival.
 */
#pragma once
// A small form holding one control of every kind, shown on Qt's offscreen
// platform, that records the notifications it gets.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

#include "compat/forms/Controls.h"
#include "compat/forms/DataExchange.h"
#include "compat/forms/FormView.h"

namespace forms_test {

using namespace compat::forms;

inline QApplication& EnsureQt() {
    // The tests never need a display, however they are started.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and goes on using argv, so both need static storage
    // to live as long as it does.
    static int argc = 1;
    static char name[] = "compat_forms_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Types text character by character, as a keyboard (or input method) would.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        // The event's text carries the character, not its key code, so kana can be typed too. The
        // loop goes by UTF-16 unit: a surrogate pair would arrive as two presses.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

enum Id {
    kTab = 1000,
    kLabel = 1001,
    kGroup = 1024,
    kPicture = 1102,
    kPush = 1029,
    kCheck = 1260,
    kSimple = 1263,
    kDrop = 1258,
    kEditNum = 1223,
    kSpin = 1224,
    kEditNum2 = 1225,
    kEditName = 1257,
    kList = 1120,
    kHBar = 1395,
    kVBar = 1397,
};

// Order matters: the spin button follows kEditNum, and the tests expect that edit, not kEditNum2
// after it, to be its buddy.
inline FormTemplate TestTemplate() {
    return FormTemplate{"",
                        {640, 480},
                        {{kEditNum, ControlKind::Edit, "", {}},
                         {kSpin, ControlKind::SpinButton, "", {}},
                         {kEditNum2, ControlKind::Edit, "", {}},
                         {kTab, ControlKind::TabStrip, "", {}},
                         {kLabel, ControlKind::Label, "Static", {}},
                         {kGroup, ControlKind::GroupBox, "", {}},
                         {kPicture, ControlKind::PictureFrame, "", {}},
                         {kPush, ControlKind::PushButton, "追加", {}},
                         {kCheck, ControlKind::CheckButton, "", {}},
                         {kSimple, ControlKind::SimpleCombo, "", {}},
                         {kDrop, ControlKind::DropDownCombo, "", {}},
                         {kEditName, ControlKind::Edit, "", {}},
                         {kList, ControlKind::ListBox, "", {}},
                         {kHBar, ControlKind::HScrollBar, "", {}},
                         {kVBar, ControlKind::VScrollBar, "", {}}}};
}

class TestForm : public FormView {
  public:
    // The comma operator runs EnsureQt() before the base constructor, because no widget may be
    // created without a QApplication.
    TestForm() : FormView((EnsureQt(), TestTemplate())) {
        // The members are constructed by now, and exchangeValues is still false, so this binds
        // controls without moving values.
        UpdateData(false);
        for (int id : {kPush, kCheck}) OnNotify(id, Notify::Clicked, [this, id] { Log("clicked", id); });
        for (int id : {kSimple, kDrop, kList})
            OnNotify(id, Notify::SelectionChanged, [this, id] { Log("selchange", id); });
        for (int id : {kSimple, kDrop})
            OnNotify(id, Notify::EditChanged, [this, id] { Log("editchange", id); });
        // The selection is read when the notice arrives, so the first entry shows the tab being
        // left and the second the new one.
        OnNotify(kTab, Notify::TabChanging,
                 [this] { Log("changing " + std::to_string(tab.GetCurSel()), kTab); });
        OnNotify(kTab, Notify::TabChanged,
                 [this] { Log("changed " + std::to_string(tab.GetCurSel()), kTab); });
        tab.MoveWindow(5, 5, 700, 20);
        edit.MoveWindow(140, 65, 50, 20);
        spin.MoveWindow(190, 65, 20, 20);
        edit2.MoveWindow(140, 90, 50, 20);
        name.MoveWindow(140, 40, 400, 20);
        // A combo box's height includes its list: of these 230 pixels the tests expect 20 for the
        // edit field and 210 for the list.
        simple.MoveWindow(5, 120, 100, 230);
        drop.MoveWindow(110, 120, 100, 230);
        list.MoveWindow(215, 120, 100, 233);
        push.MoveWindow(5, 360, 100, 20);
        check.MoveWindow(110, 360, 100, 20);
        picture.MoveWindow(320, 120, 160, 120);
        label.MoveWindow(10, 40, 120, 20);
        hbar.MoveWindow(320, 250, 160, 16);
        vbar.MoveWindow(490, 120, 16, 120);
        Widget()->show();
        (void)QTest::qWaitForWindowExposed(Widget());
    }

    void DoDataExchange(DataExchange& dx) override {
        DDX_Control(dx, kTab, tab);
        DDX_Control(dx, kLabel, label);
        DDX_Control(dx, kGroup, group);
        DDX_Control(dx, kPicture, picture);
        DDX_Control(dx, kPush, push);
        DDX_Control(dx, kCheck, check);
        DDX_Control(dx, kSimple, simple);
        DDX_Control(dx, kDrop, drop);
        DDX_Control(dx, kList, list);
        DDX_Control(dx, kEditNum, edit);
        DDX_Control(dx, kSpin, spin);
        DDX_Control(dx, kEditNum2, edit2);
        DDX_Control(dx, kEditName, name);
        DDX_Control(dx, kHBar, hbar);
        DDX_Control(dx, kVBar, vbar);
        // Tests of the controls alone leave this off, so member defaults such as number = 0 are
        // not exchanged with the fields.
        if (!exchangeValues) return;
        DDX_Check(dx, kCheck, checked);
        DDX_Text(dx, kEditNum, number);
        DDX_Text(dx, kEditNum2, number2);
        DDX_Text(dx, kEditName, text);
        DDV_MaxChars(dx, text, 128);
        DDX_Scroll(dx, kHBar, scrollX);
    }

    void OnHScroll(ScrollCode code, int pos, ScrollBar* bar) override {
        scrolls.push_back({code, pos, bar->GetDlgCtrlID()});
    }
    void OnVScroll(ScrollCode code, int pos, ScrollBar* bar) override {
        scrolls.push_back({code, pos, bar->GetDlgCtrlID()});
    }
    void OnLButtonDown(Point at) override {
        Log("ldown " + std::to_string(at.x) + "," + std::to_string(at.y), 0);
    }

    // An id of 0 leaves the suffix off: ("clicked", 1029) gives "clicked 1029", while a form click
    // stays "ldown 327,129".
    void Log(const std::string& what, int id) { log.push_back(what + (id ? " " + std::to_string(id) : "")); }

    struct Scroll {
        ScrollCode code;
        int pos;
        int id;
    };

    TabStrip tab;
    Static label, picture;
    Button group, push, check;
    ComboBox simple, drop;
    ListBox list;
    Edit edit, edit2, name;
    SpinButton spin;
    ScrollBar hbar, vbar;

    bool exchangeValues = false;
    int checked = 0;
    int number = 0;
    int number2 = 0;
    std::string text;
    int scrollX = 0;

    std::vector<std::string> log;
    std::vector<Scroll> scrolls;
};

}  // namespace forms_test
