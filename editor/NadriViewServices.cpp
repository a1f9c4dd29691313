// Services several pages share: renaming, copying an action, the sound
// preview, the flash colour, and renumbering references after a delete.

#include <cstdio>

#include "compat/audio/audio_device.h"
#include "compat/audio/wave_file.h"
#include "compat/forms/controls.h"
#include "compat/forms/modal.h"
#include "editor/DataFolder.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::Notify;

namespace {

// The file of sound number n in the data folder's Wav folder.
std::string SoundFileName(int number) {
    char name[32];
    // Pads to at least three digits: 7 gives Snd007.wav and 1234 gives Snd1234.wav. Even the
    // longest int needs 19 bytes with the ending zero, so the name fits.
    std::snprintf(name, sizeof name, "Snd%03d.wav", number);
    return name;
}

}  // namespace

// Adjusts one stored index after an entry was removed from its list. With 2 deleted, 5 becomes 4,
// 2 becomes the replacement and 1 stays. The else matters: a 3 that has just become 2 must not
// then be taken for the deleted entry.
void FixReference(int32_t* ref, int deleted, int32_t replacement) {
    if (*ref > deleted) {
        --*ref;
    } else if (*ref == deleted) {
        *ref = replacement;
    }
}

void CNadriView::RegisterServiceHandlers() {
    // Button 1417 stands on the counter, action and command pages, so OnRename asks the tab which
    // list is meant.
    OnNotify(1417, Notify::CLICKED, [this] { OnRename(); });
    OnNotify(1418, Notify::CLICKED, [this] { OnCopyAction(); });
    OnNotify(1118, Notify::CLICKED, [this] { OnPlay(); });
    OnNotify(1174, Notify::CLICKED, [this] { OnChooseColor(); });
}

void CNadriView::FixCounterRefs(int deleted) {
    CNadriDoc& doc = *GetDocument();
    // Gauge references count the counters from GAUGE_FIRST_COUNTER on, while counter frames count
    // them from 0. Deleting counter 3 therefore means looking for GAUGE_FIRST_COUNTER + 3 in
    // conditions and status sources, but for 3 in frames.
    const int gauge = GAUGE_FIRST_COUNTER + deleted;
    for (int a = 0; a < doc.m_nActionCount; ++a) {
        FixReference(&doc.m_pAction[a]->conditionGauge, gauge, GAUGE_HP);
        // Guard: counter frames and status objects name counters too and
        // follow the delete, each in its own numbering.
        for (int f = 0; f < doc.m_nFrameCount[a]; ++f) {
            CActionFrame& frame = *doc.m_pFrame[a][f];
            // Frames of other kinds are skipped, so whatever they hold in these two ints is not
            // shifted.
            if (frame.kind != FRAME_COUNTER) continue;
            // A lost counter falls back to the first one, index 0, whereas a lost destination
            // becomes NONE.
            FixReference(&frame.counter, deleted, 0);
            FixReference(&frame.destCounter, deleted, NONE);
        }
    }
    for (int i = 0; i < doc.m_nStatusObjectCount; ++i)
        FixReference(&doc.m_pStatusObject[i]->source, gauge, GAUGE_HP);
}

void CNadriView::OnRename() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    ComboBox* list = nullptr;
    int* member = nullptr;
    std::string shown;
    // Guard: each selection is checked against the document's count.
    switch (m_tabPage.GetCurSel()) {
        case nadri::PAGE_COUNTER:
            if (!nadri::Selects(m_nCurCounter, doc.m_nCounterCount)) break;
            doc.RenameCounter(m_nCurCounter, m_strNewName);
            list = &m_cmbCounter;
            member = &m_nCurCounter;
            shown = doc.m_strCounterName[m_nCurCounter];
            break;
        case nadri::PAGE_ACTION:
            if (m_nCurAction < 0) break;
            m_nCurAction = m_cmbAction.GetCurSel();
            EmptyActionLists();
            if (!nadri::Selects(m_nCurAction, doc.m_nActionCount)) {
                m_nCurAction = NONE;
                break;
            }
            doc.RenameAction(m_nCurAction, m_strNewName);
            list = &m_cmbAction;
            member = &m_nCurAction;
            shown = doc.m_strActionName[m_nCurAction];
            break;
        case nadri::PAGE_COMMAND:
            if (!nadri::Selects(m_nCurCharacter, doc.m_nCharacterCount) || m_nCurCommand < 0) break;
            m_nCurCommand = m_cmbCommand.GetCurSel();
            m_nCurFrame = NONE;
            m_lstStep.ResetContent();
            m_cmbKind.ResetContent();
            m_cmbCpuAction.ResetContent();
            m_cmbField1258.ResetContent();
            for (int id = 1339; id <= 1375; ++id) static_cast<ComboBox*>(Control(id))->ResetContent();
            if (!nadri::Selects(m_nCurCommand, doc.m_nCommandCount[m_nCurCharacter])) {
                m_nCurCommand = NONE;
                break;
            }
            doc.RenameCommand(m_nCurCharacter, m_nCurCommand, m_strNewName);
            list = &m_cmbCommand;
            member = &m_nCurCommand;
            shown = doc.m_strCommandName[m_nCurCharacter][m_nCurCommand];
            break;
        default:
            break;
    }
    if (list != nullptr) {
        list->DeleteString(*member);
        list->InsertString(*member, shown);
        // Kept on purpose: the renamed entry shows no selection, so nothing is
        // stored until an entry is chosen again.
        *member = NONE;
        list->SetCurSel(-1);
    }
    UpdateData(false);
}

void CNadriView::OnCopyAction() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    if (m_tabPage.GetCurSel() == nadri::PAGE_ACTION && m_nCurAction >= 0) {
        m_nCurAction = m_cmbAction.GetCurSel();
        EmptyActionLists();
        // Guard: the selection is checked against the document's count.
        if (nadri::Selects(m_nCurAction, doc.m_nActionCount)) {
            const int before = doc.m_nActionCount;
            doc.CopyAction(m_nCurAction, m_strNewName);
            // Kept on purpose: at 1024 actions the copy adds nothing, silently.
            if (doc.m_nActionCount > before) m_cmbAction.InsertString(-1, doc.m_strActionName[before]);
        }
        m_nCurAction = NONE;
        m_cmbAction.SetCurSel(-1);
    }
    UpdateData(false);
}

void CNadriView::OnPlay() {
    UpdateData(true);
    const auto file = nadri::FindDataFile(GetDocument()->m_strFolder, "Wav", SoundFileName(m_nNum1223));
    // The running sound stops even when the new number has no file.
    if (m_bSoundOpen) CloseSound();
    // A missing or unreadable file, or no sound output, plays nothing and says nothing.
    if (!file) return;
    const auto wave = audio::ReadWaveFile(*file);
    if (!wave) return;
    // Device and voice stay in locals until both exist, so an early return leaves the members
    // closed.
    auto device = audio::AudioDevice::Open();
    if (!device) return;
    auto voice = device->CreateVoice(wave->format, wave->samples);
    if (!voice) return;
    // The members keep both alive after the handler returns, while the sound is still playing.
    m_soundDevice = std::move(device);
    m_soundVoice = std::move(voice);
    m_bSoundOpen = 1;
    m_soundVoice->Play(false);
    UpdateData(false);
}

// The voice was created by the device, so it is released first. Calling this with nothing open
// changes nothing.
void CNadriView::CloseSound() {
    m_soundVoice.reset();
    m_soundDevice.reset();
    m_bSoundOpen = 0;
}

void CNadriView::OnChooseColor() {
    const auto chosen = compat::forms::ChooseColor(m_crFlash);
    if (!chosen) return;
    m_crFlash = *chosen;
    m_bFlashChosen = true;
    DrawPreview();
}
