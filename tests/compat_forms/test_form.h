/*
 * Builds a form from an in-memory template and keeps what happens to it in two lists that a test
 * can read back. The constructor starts Qt, hands the template to the base class, binds the member
 * controls by id through DoDataExchange, registers handlers, places the controls and shows the
 * window. Button, list, tab and edit notifications and left presses end up as strings in log,
 * scroll calls as records in scrolls. Values are exchanged only once a test sets exchangeValues.
 */
#pragma once
// A small form holding one control of every kind, shown on Qt's offscreen
// platform, that records the notifications it gets.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

#include "compat/forms/controls.h"
#include "compat/forms/data_exchange.h"
#include "compat/forms/form_view.h"

namespace forms_test {

using namespace compat::forms;

inline QApplication& EnsureQt() {
    // The tests never need a display, however they are started.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static.
    static int argc = 1;
    static char name[] = "compat_forms_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Types text character by character, as a keyboard (or input method) would.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        // The character travels only in the event's text, since the key code is unknown. sendEvent
        // delivers before it returns, so events on the stack will do.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// No id is 0, because Log takes 0 to mean that no control is involved.
enum Id {
    TAB = 1000,
    LABEL = 1001,
    GROUP = 1024,
    PICTURE = 1102,
    PUSH = 1029,
    CHECK = 1260,
    SIMPLE = 1263,
    DROP = 1258,
    EDIT_NUM = 1223,
    SPIN = 1224,
    EDIT_NUM2 = 1225,
    EDIT_NAME = 1257,
    LIST = 1120,
    H_BAR = 1395,
    V_BAR = 1397,
};

// The ids here match those bound in DoDataExchange one for one. The constructor gives the controls
// their places later, except the group box.
inline FormTemplate TestTemplate() {
    return FormTemplate{"",
                        {640, 480},
                        {{EDIT_NUM, ControlKind::EDIT, "", {}},
                         {SPIN, ControlKind::SPIN_BUTTON, "", {}},
                         {EDIT_NUM2, ControlKind::EDIT, "", {}},
                         {TAB, ControlKind::TAB_STRIP, "", {}},
                         {LABEL, ControlKind::LABEL, "Static", {}},
                         {GROUP, ControlKind::GROUP_BOX, "", {}},
                         {PICTURE, ControlKind::PICTURE_FRAME, "", {}},
                         {PUSH, ControlKind::PUSH_BUTTON, "追加", {}},
                         {CHECK, ControlKind::CHECK_BUTTON, "", {}},
                         {SIMPLE, ControlKind::SIMPLE_COMBO, "", {}},
                         {DROP, ControlKind::DROP_DOWN_COMBO, "", {}},
                         {EDIT_NAME, ControlKind::EDIT, "", {}},
                         {LIST, ControlKind::LIST_BOX, "", {}},
                         {H_BAR, ControlKind::H_SCROLL_BAR, "", {}},
                         {V_BAR, ControlKind::V_SCROLL_BAR, "", {}}}};
}

class TestForm : public FormView {
  public:
    // The comma operator runs EnsureQt before the base class is built, because Qt needs a
    // QApplication before the first widget.
    TestForm() : FormView((EnsureQt(), TestTemplate())) {
        // Comes before the MoveWindow calls because those go through the members that this pass
        // binds.
        UpdateData(false);
        // id is captured by value, as the loop variable is gone when the handler runs. A click on
        // PUSH logs "clicked 1029".
        for (int id : {PUSH, CHECK}) OnNotify(id, Notify::CLICKED, [this, id] { Log("clicked", id); });
        for (int id : {SIMPLE, DROP, LIST})
            OnNotify(id, Notify::SELECTION_CHANGED, [this, id] { Log("selchange", id); });
        for (int id : {SIMPLE, DROP})
            OnNotify(id, Notify::EDIT_CHANGED, [this, id] { Log("editchange", id); });
        OnNotify(TAB, Notify::TAB_CHANGING,
                 [this] { Log("changing " + std::to_string(tab.GetCurSel()), TAB); });
        OnNotify(TAB, Notify::TAB_CHANGED, [this] { Log("changed " + std::to_string(tab.GetCurSel()), TAB); });
        tab.MoveWindow(5, 5, 700, 20);
        edit.MoveWindow(140, 65, 50, 20);
        spin.MoveWindow(190, 65, 20, 20);
        edit2.MoveWindow(140, 90, 50, 20);
        name.MoveWindow(140, 40, 400, 20);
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
        DDX_Control(dx, TAB, tab);
        DDX_Control(dx, LABEL, label);
        DDX_Control(dx, GROUP, group);
        DDX_Control(dx, PICTURE, picture);
        DDX_Control(dx, PUSH, push);
        DDX_Control(dx, CHECK, check);
        DDX_Control(dx, SIMPLE, simple);
        DDX_Control(dx, DROP, drop);
        DDX_Control(dx, LIST, list);
        DDX_Control(dx, EDIT_NUM, edit);
        DDX_Control(dx, SPIN, spin);
        DDX_Control(dx, EDIT_NUM2, edit2);
        DDX_Control(dx, EDIT_NAME, name);
        DDX_Control(dx, H_BAR, hbar);
        DDX_Control(dx, V_BAR, vbar);
        // Binding happens on every pass, values only on request; the constructor's pass stops
        // here.
        if (!exchangeValues) return;
        DDX_Check(dx, CHECK, checked);
        DDX_Text(dx, EDIT_NUM, number);
        DDX_Text(dx, EDIT_NUM2, number2);
        DDX_Text(dx, EDIT_NAME, text);
        DDV_MaxChars(dx, text, 128);
        DDX_Scroll(dx, H_BAR, scrollX);
    }

    // Both directions share one list, in order of arrival, and the bar's id tells them apart.
    void OnHScroll(ScrollCode code, int pos, ScrollBar* bar) override {
        scrolls.push_back({code, pos, bar->GetDlgCtrlID()});
    }
    void OnVScroll(ScrollCode code, int pos, ScrollBar* bar) override {
        scrolls.push_back({code, pos, bar->GetDlgCtrlID()});
    }
    void OnLButtonDown(Point at) override {
        Log("ldown " + std::to_string(at.x) + "," + std::to_string(at.y), 0);
    }

    // A zero id is left out: a left press at 3,4 gives "ldown 3,4" with nothing after it.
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
