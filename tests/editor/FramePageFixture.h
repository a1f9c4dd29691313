#pragma once
// The action page's frame column as a user drives it: an action viewed, a
// frame clicked in the list, every shown field of a frame editor changed.

#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "editor/NadriForm.h"
#include "fighterdata/NadriDoc.h"
#include "tests/editor/EditorFixture.h"

namespace nadri_test {

class FramePageTest : public EditorTest {
  protected:
    // The fighter's records (the shell's document names its frame window alike).
    CNadriDoc& Data() { return Doc(); }
    // Shows the action in the selector with its frames listed, as viewing the
    // action does.
    void ViewAction(int action) {
        View().m_cmbAction.SetCurSel(action);
        View().m_lstFrame.ResetContent();
        for (int f = 0; f < Data().m_nFrameCount[action]; ++f)
            View().m_lstFrame.InsertString(-1, FrameKindName(Data().m_pFrame[action][f]->kind));
    }
    // The user clicks the frame's entry in the frame list.
    void ClickFrame(int index) {
        auto* list = static_cast<QListWidget*>(View().m_lstFrame.Widget());
        QListWidgetItem* item = list->item(index);
        ASSERT_NE(item, nullptr) << index;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
    }
    std::vector<int> Kinds(int action) {
        std::vector<int> kinds;
        for (int f = 0; f < Data().m_nFrameCount[action]; ++f)
            kinds.push_back(Data().m_pFrame[action][f]->kind);
        return kinds;
    }
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < View().m_lstFrame.GetCount(); ++i) names.push_back(View().m_lstFrame.GetText(i));
        return names;
    }
    static std::vector<std::string> NamesOf(const std::vector<int>& kinds) {
        std::vector<std::string> names;
        for (int kind : kinds) names.push_back(FrameKindName(kind));
        return names;
    }
    // Types a value of its own into every shown numeric edit, clicks every
    // shown check box, chooses the last entry of every shown field combo and
    // chooses a flash colour in the colour dialog.
    void EditEveryShownField() {
        int value = 1;
#define NADRI_TYPE(id) \
    if (View().m_editNum##id.IsWindowVisible()) TypeInto(View().m_editNum##id, std::to_string(value++));
        NADRI_NUMERIC_EDIT_IDS(NADRI_TYPE)
#undef NADRI_TYPE
#define NADRI_CLICK(id) \
    if (View().m_chk##id.IsWindowVisible()) QTest::mouseClick(View().m_chk##id.Widget(), Qt::LeftButton);
        NADRI_CHECK_IDS_FIRST(NADRI_CLICK)
#undef NADRI_CLICK
        auto chooseLast = [](compat::forms::ComboBox& combo) {
            if (combo.IsWindowVisible()) combo.SetCurSel(combo.GetCount() - 1);
        };
        chooseLast(View().m_cmbCpuAction);
#define NADRI_CHOOSE(id) chooseLast(View().m_cmbField##id);
        NADRI_FIELD_COMBO_IDS(NADRI_CHOOSE)
#undef NADRI_CHOOSE
        if (View().m_btnChooseColor.IsWindowVisible()) {
            Modals().AnswerColor(compat::forms::Rgb{10, 20, 30});
            QTest::mouseClick(View().m_btnChooseColor.Widget(), Qt::LeftButton);
        }
    }
};

}  // namespace nadri_test
