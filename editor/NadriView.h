#pragma once
// CNadriView: the editor's only view, a form whose seven tab pages edit the
// one document. A single set of controls serves every page: each page moves
// the controls it needs into place, captions, fills and shows them.

#include <map>
#include <string>

#include "compat/forms/command_target.h"
#include "compat/forms/controls.h"
#include "compat/forms/form_view.h"
#include "editor/NadriForm.h"
#include "editor/PageFrames.h"
#include "fighterdata/Records.h"

class CNadriDoc;

class CNadriView : public compat::forms::FormView {
  public:
    CNadriView();
    ~CNadriView() override;

    void SetDocument(CNadriDoc* document) { m_pDocument = document; }
    CNadriDoc* GetDocument() const { return m_pDocument; }

    void OnInitialUpdate() override;
    void ResetView();
    void DoDataExchange(compat::forms::DataExchange& dx) override;
    void PreTranslateKeyDown(compat::forms::Key key) override;

    // Page switching and the page store.
    void OnSelchangingTab();
    void OnSelchangeTab();
    void OnUpdateFileSave(compat::forms::CommandState& state);
    void StorePage();

    // Page frames and the hide routines.
    void ShowPage();
    void HideAll();
    void HideCharacterFields();
    void HideCounterFields();
    void HideActionFields();
    void HideFrameFields();
    void HideCommandFields();
    void HideStatusFields();
    void HideCpuFields();

    // The control of an id, nullptr for an id the form does not have.
    compat::forms::Window* Control(int id) const;
    // The value member m_nNum<id> of a numeric edit, nullptr for other ids.
    int* NumberValue(int id);
    // The order in which DoDataExchange binds the control members.
    static const std::vector<int>& ControlExchangeOrder();

    // Control members with a fixed role.
    compat::forms::TabStrip m_tabPage;
    compat::forms::ComboBox m_cmbCharacter;
    compat::forms::ComboBox m_cmbCounter;
    compat::forms::ComboBox m_cmbAction;
    compat::forms::ComboBox m_cmbCommand;
    compat::forms::ComboBox m_cmbCpuPattern;
    compat::forms::ComboBox m_cmbKind;
    compat::forms::ComboBox m_cmbCpuAction;
    compat::forms::ListBox m_lstFrame;
    compat::forms::ListBox m_lstCommandCharacter;
    compat::forms::ListBox m_lstStep;
    compat::forms::ListBox m_lstStatusObject;
    compat::forms::Button m_btnAddCharacter;
    compat::forms::Button m_btnDeleteCharacter;
    compat::forms::Button m_btnAddCounter;
    compat::forms::Button m_btnDeleteCounter;
    compat::forms::Button m_btnAddAction;
    compat::forms::Button m_btnDeleteAction;
    compat::forms::Button m_btnAddFrame;
    compat::forms::Button m_btnDeleteFrame;
    compat::forms::Button m_btnPlay;
    compat::forms::Button m_btnChooseColor;
    compat::forms::Button m_btnAddCommand;
    compat::forms::Button m_btnDeleteCommand;
    compat::forms::Button m_btnMoveCommandUp;
    compat::forms::Button m_btnMoveCommandDown;
    compat::forms::Button m_btnAddStep;
    compat::forms::Button m_btnDeleteStep;
    compat::forms::Button m_btnAddStatusObject;
    compat::forms::Button m_btnDeleteStatusObject;
    compat::forms::Button m_btnRename;
    compat::forms::Button m_btnCopyAction;
    compat::forms::Edit m_editFolder;
    compat::forms::Edit m_editName;
    compat::forms::Edit m_edit1338;
    compat::forms::Static m_picShadow;
    compat::forms::Static m_picFrame;
    compat::forms::Static m_picFlashColor;
    compat::forms::Static m_picStatus;
    compat::forms::Static m_picCpuRange;
    compat::forms::ScrollBar m_sbPreviewX;
    compat::forms::ScrollBar m_sbPreviewY;

    // The families, named by control id.
#define NADRI_DECLARE_LABEL(id) compat::forms::Static m_stLabel##id;
    NADRI_LABEL_IDS(NADRI_DECLARE_LABEL)
#undef NADRI_DECLARE_LABEL
#define NADRI_DECLARE_GROUP_BOX(id) compat::forms::Button m_grpBox##id;
    NADRI_GROUP_BOX_IDS(NADRI_DECLARE_GROUP_BOX)
#undef NADRI_DECLARE_GROUP_BOX
#define NADRI_DECLARE_NUMERIC_EDIT(id) \
    compat::forms::Edit m_editNum##id; \
    int m_nNum##id = 0;
    NADRI_NUMERIC_EDIT_IDS(NADRI_DECLARE_NUMERIC_EDIT)
#undef NADRI_DECLARE_NUMERIC_EDIT
#define NADRI_DECLARE_SPIN(id) compat::forms::SpinButton m_spin##id;
    NADRI_SPIN_IDS(NADRI_DECLARE_SPIN)
#undef NADRI_DECLARE_SPIN
#define NADRI_DECLARE_CHECK(id)      \
    compat::forms::Button m_chk##id; \
    int m_bCheck##id = 0;
    NADRI_CHECK_IDS_FIRST(NADRI_DECLARE_CHECK)
    NADRI_CHECK_IDS_LAST(NADRI_DECLARE_CHECK)
#undef NADRI_DECLARE_CHECK
#define NADRI_DECLARE_FIELD_COMBO(id) compat::forms::ComboBox m_cmbField##id;
    NADRI_FIELD_COMBO_IDS(NADRI_DECLARE_FIELD_COMBO)
#undef NADRI_DECLARE_FIELD_COMBO

    // Values of the text edits and scroll bars.
    std::string m_strFolderText;
    std::string m_strNewName;
    std::string m_str1338;
    int m_nScrollY = 0;
    int m_nScrollX = 0;

    // Selections: indices into the document's lists, or NONE.
    // Guard: every selection, the computer-play character's too, starts as
    // NONE; one left unset would index the document with an arbitrary value.
    int m_nCurCpuCharacter = NONE;
    int m_nCurCpuItem = NONE;
    int m_nCurCpuPattern = NONE;
    int m_nCurStatusObject = NONE;
    int m_nCurCommand = NONE;
    int m_nCurFrame = NONE;
    int m_nCurCounter = NONE;
    int m_nCurAction = NONE;
    int m_nCurCharacter = NONE;

    // Mouse editing of the hit rectangles.
    int m_bRightDrag = 0;
    int m_bLeftDrag = 0;
    int m_bRectArmed[8] = {};

    std::string m_strStatusKindName[6];
    std::string m_strFrameKindName[28];
    compat::forms::Rgb m_crFlash{255, 255, 255};
    int m_bSoundOpen = 0;

    // Action page: frame list and frame editors.
    void OnSelchangeFrameList();
    void OnAddFrame();
    void OnDeleteFrame();
    void StoreFramePage();
    // Draws the previews of the shown page.
    void DrawPreview();

  private:
    void RegisterFrameHandlers();
    void ShowFrameEditor(CActionFrame& frame);
    CActionFrame* SelectedFrame();
    int* CheckValue(int id);

  private:
    void RegisterControls();
    void RegisterHandlers();
    void LayOutRow(const nadri::FrameRow& row);
    void FillNames(compat::forms::Window& control, nadri::NameSource source);
    void ApplyHideRoutine(nadri::HideRoutineId routine);
    void StoreBasicPage();
    int* Selection(unsigned bit);
    std::string StatusKindName(int kind) const;

    CNadriDoc* m_pDocument = nullptr;
    // Tabs are inserted at the first initial update only.
    bool m_bFirstUpdate = true;
    std::map<int, compat::forms::Window*> m_controls;
    std::map<int, int*> m_numbers;
};
