#pragma once
// CNadriView: the editor's only view, a form whose seven tab pages edit the
// one document. A single set of controls serves every page: each page moves
// the controls it needs into place, captions, fills and shows them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "compat/forms/command_target.h"
#include "compat/forms/controls.h"
#include "compat/forms/form_view.h"
#include "editor/NadriForm.h"
#include "editor/PageFrames.h"
#include "editor/PictureCache.h"
#include "fighterdata/Records.h"

class CNadriDoc;
namespace audio {
class AudioDevice;
class Voice;
}  // namespace audio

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

    // Character page.
    void OnSelchangeCharacterCombo();
    void OnEditchangeCharacterCombo();
    void OnAddCharacter();
    void OnDeleteCharacter();
    void StoreCharacterPage();
    // Renumbers the characters named by character-change frames.
    void FixCharacterRefs(int deleted);

    // Action page: the actions.
    void OnSelchangeActionCombo();
    void OnEditchangeActionCombo();
    void OnAddAction();
    void OnDeleteAction();
    void StoreActionPage();
    void FixActionRefs(int deleted);

    // Services shared by the pages: renaming, copying, the sound preview,
    // the flash colour and the counter fix-up.
    void OnRename();
    void OnCopyAction();
    void OnPlay();
    void CloseSound();
    void OnChooseColor();
    void FixCounterRefs(int deleted);
    // The open sound preview: one device and its one voice while m_bSoundOpen.
    std::unique_ptr<audio::AudioDevice> m_soundDevice;
    std::unique_ptr<audio::Voice> m_soundVoice;

    // Status display and computer-play pages.
    // The handlers of the controls the computer-play page shares with other
    // pages (character list, pattern and item buttons) are registered through
    // RouteOnPage, which leaves the other pages' handlers in place, so
    // RegisterCpuHandlers runs after the other pages' registrations.
    void RegisterStatusHandlers();
    void RegisterCpuHandlers();
    // Runs `handler` for the notification while `page` is shown and whatever
    // was registered for it before on every other page.
    void RouteOnPage(int page, int id, compat::forms::Notify code, std::function<void()> handler);
    void OnSelchangeStatusObjectList();
    void OnAddStatusObject();
    void OnDeleteStatusObject();
    void StoreStatusPage();
    void OnSelchangeCpuCharacter();
    void OnSelchangePatternCombo();
    void OnEditchangePatternCombo();
    void OnSelchangeCpuItem();
    void OnAddCpuPattern();
    void OnDeleteCpuPattern();
    void OnMoveCpuPatternUp();
    void OnMoveCpuPatternDown();
    void OnAddCpuItem();
    void OnDeleteCpuItem();
    void StoreCpuPage();
    // The chosen pattern's items, fields and preview, without storing first.
    void ShowCpuPattern();

    // The control of an id, nullptr for an id the form does not have.
    compat::forms::Window* Control(int id) const;
    // The value member m_nNum<id> of a numeric edit, nullptr for other ids.
    int* NumberValue(int id);
    // The value member m_bCheck<id> of a check box, nullptr for other ids.
    int* CheckValue(int id);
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

    // Previews and mouse editing.
    void OnPaint() override;
    void OnLButtonDown(compat::forms::Point point) override;
    void OnMouseMove(compat::forms::Point point) override;
    void OnLButtonUp(compat::forms::Point point) override;
    void OnRButtonDown(compat::forms::Point point) override;
    void OnRButtonUp(compat::forms::Point point) override;
    void OnHScroll(compat::forms::ScrollCode code, int thumbPos, compat::forms::ScrollBar* bar) override;
    void OnVScroll(compat::forms::ScrollCode code, int thumbPos, compat::forms::ScrollBar* bar) override;
    // Draws the preview of the page shown from the controls as they stand.
    void DrawPreview();
    void DrawPicture(compat::forms::Static& control, int picture, int correctionX, int correctionY,
                     int offsetX, int offsetY);
    void GetPictureSize(int& width, int& height, int picture);
    void DrawPictureAt(compat::forms::Static& control, int x, int y, int picture);
    void DrawPreviewLine(compat::forms::Static& control, int x1, int y1, int x2, int y2,
                         compat::forms::Rgb colour);
    void DrawPreviewRect(compat::forms::Static& control, int offsetX, int offsetY, int left, int top,
                         int right, int bottom, compat::forms::Rgb colour);
    void FillColorBox(compat::forms::Static& control, compat::forms::Rgb colour);
    void DrawStatusPreview();
    void DrawCpuPreview();
    bool FrameQualifies() const;
    bool PatternQualifies() const;
    // Pulls the controls without a message, then stores the page (mouse steps).
    void PullAndStoreQuietly();
    // A step of a left drag: the right and bottom edges of the armed hit
    // rectangles (action page) or the far corner of the trigger box
    // (computer-play page) go to the mouse.
    void MoveDraggedCorners(compat::forms::Point point);
    // A mouse point of the view relative to the frame preview's anchor.
    compat::forms::Point FromFrameAnchor(compat::forms::Point mouse) const;
    void MovePictureOrShadow(compat::forms::Point point);
    // The last picture read, and where a drag of the trigger box began.
    nadri::PictureCache m_pictureCache;
    compat::forms::Point m_ptBoxDragFrom;

    std::string m_strStatusKindName[6];
    std::string m_strFrameKindName[28];
    compat::forms::Rgb m_crFlash{255, 255, 255};
    // Whether the colour dialog set m_crFlash since the frame was shown; only
    // then does the store write it into the frame.
    bool m_bFlashChosen = false;
    int m_bSoundOpen = 0;

    // Counter page.
    void RegisterCounterHandlers();
    void StoreCounterPage();
    void OnSelchangeCounterCombo();
    void OnEditchangeCounterCombo();
    void OnAddCounter();
    void OnDeleteCounter();

    // Command page.
    void RegisterCommandHandlers();
    void StoreCommandPage();
    void OnSelchangeCommandCharacterList();
    void OnSelchangeCommandCombo();
    void OnEditchangeCommandCombo();
    void OnSelchangeStepList();
    void OnAddCommand();
    void OnDeleteCommand();
    void OnMoveCommandUp();
    void OnMoveCommandDown();
    void OnAddStep();
    void OnDeleteStep();
    // Action page: frame list and frame editors.
    void OnSelchangeFrameList();
    void OnAddFrame();
    void OnDeleteFrame();
    void StoreFramePage();

  private:
    void RegisterFrameHandlers();
    void ShowFrameEditor(CActionFrame& frame);
    CActionFrame* SelectedFrame();

    void RegisterControls();
    void RegisterHandlers();
    void LayOutRow(const nadri::FrameRow& row);
    void FillNames(compat::forms::Window& control, nadri::NameSource source);
    void ApplyHideRoutine(nadri::HideRoutineId routine);
    void StoreBasicPage();
    // Character page, action page and services.
    void RegisterCharacterHandlers();
    void RegisterActionHandlers();
    void RegisterServiceHandlers();
    void ShowCharacterFields();
    void ShowActionFields();
    // Empties what a shown action filled: the frame list (its frame editor
    // hidden, no frame chosen) and the action's combos 1336, 1258, 1339-1351.
    void EmptyActionLists();
    int* Selection(unsigned bit);
    std::string StatusKindName(int kind) const;

    CNadriDoc* m_pDocument = nullptr;
    // Tabs are inserted at the first initial update only.
    bool m_bFirstUpdate = true;
    std::map<int, compat::forms::Window*> m_controls;
    std::map<int, int*> m_numbers;
};

// Renumbers one stored index after entry `deleted` of its list goes: a larger
// index drops by one, the deleted one becomes `replacement`, smaller ones
// (NONE among them) stay.
void FixReference(int32_t* ref, int deleted, int32_t replacement);
