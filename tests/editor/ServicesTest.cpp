// Services the pages share: rename, copy, the counter fix-up, the sound
// preview, the flash colour and the File menu's write-back.

#include <cstdint>
#include <fstream>
#include <vector>

#include "compat/audio/audio_device.h"
#include "editor/Resources.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/PageInput.h"

namespace nadri_test {
namespace {

namespace fs = std::filesystem;

// Checks handlers that the editor's pages share, by what ends up in the document's records or in
// the view. The page tests add records straight to the document, open the page so that its
// selector lists them, then pick, type and click. Rename and copy leave the view with no
// selection, so a further step has to pick again. The sound tests extend the fixture with a
// headless output and generated wave files; the reference arithmetic is tested on plain integers
// without starting the editor.
class EditorServices : public EditorTest {
  protected:
    // The document's records (the shell's document hides the frame pointer).
    CNadriDoc& Rec() { return Doc(); }
    void ShowAction(int i) {
        ClickTab(nadri::PAGE_ACTION);
        PickFromSelector(View().m_cmbAction, i);
    }
};

TEST_F(EditorServices, RenameGivesTheSelectedEntryTheTypedNameEvenAnEmptyOne) {
    ASSERT_TRUE(Start());
    for (const char* name : {"立ち", "歩き", "走り"}) Doc().AddAction(name);
    ShowAction(1);
    TypeInto(View().m_editName, "前歩き");
    ClickButton(View().m_btnRename);
    EXPECT_EQ(Doc().m_strActionName[1], "前歩き");
    ASSERT_EQ(View().m_cmbAction.GetCount(), 3);
    EXPECT_EQ(View().m_cmbAction.GetLBText(1), "前歩き");
    EXPECT_EQ(View().m_cmbAction.GetLBText(2), "走り");
    EXPECT_EQ(View().m_cmbAction.GetCurSel(), -1);
    EXPECT_EQ(View().m_nCurAction, NONE);
    // With no selection nothing is renamed.
    TypeInto(View().m_editName, "x");
    ClickButton(View().m_btnRename);
    EXPECT_EQ(Doc().m_strActionName[1], "前歩き");

    // The rename above cleared the selection, so an entry has to be picked again. An empty text
    // then counts as a name, not as nothing typed.
    PickFromSelector(View().m_cmbAction, 0);
    TypeInto(View().m_editName, "");
    ClickButton(View().m_btnRename);
    EXPECT_EQ(Doc().m_strActionName[0], "");
    EXPECT_EQ(View().m_cmbAction.GetLBText(0), "");

    // The counter page renames its selected counter the same way.
    Doc().AddCounter("気力");
    Doc().AddCounter("怒り");
    ClickTab(nadri::PAGE_COUNTER);
    View().m_nCurCounter = 1;  // as the counter selector leaves it
    TypeInto(View().m_editName, "闘気");
    ClickButton(View().m_btnRename);
    EXPECT_EQ(Doc().m_strCounterName[1], "闘気");
    EXPECT_EQ(View().m_cmbCounter.GetLBText(1), "闘気");
    EXPECT_EQ(View().m_nCurCounter, NONE);
    // Guard: a selection past the list renames nothing.
    View().m_nCurCounter = 5;
    ClickButton(View().m_btnRename);
    EXPECT_EQ(Doc().m_nCounterCount, 2);
}

TEST_F(EditorServices, CopyAppendsTheSelectedActionWithItsFramesUntil1024) {
    ASSERT_TRUE(Start());
    Doc().AddAction("立ち");
    Doc().AddAction("蹴り");
    Doc().AddFrame(0, -1, FRAME_MOTION);
    Doc().AddFrame(0, -1, FRAME_SOUND);
    // Index -1 appends, so the sound frame is entry 1 of action 0; its value 12 is the marker
    // looked for in the copy.
    Rec().m_pFrame[0][1]->sound = 12;
    Doc().m_pAction[0]->level = 3;
    ShowAction(0);
    TypeInto(View().m_editNum1223, "8");  // stored before the copy
    TypeInto(View().m_editName, "立ち2");
    ClickButton(View().m_btnCopyAction);
    ASSERT_EQ(Doc().m_nActionCount, 3);
    EXPECT_EQ(Doc().m_strActionName[2], "立ち2");
    // 8 and not 3: the typed level reaches record 0 before the copy is taken, so pending edits are
    // carried along.
    EXPECT_EQ(Doc().m_pAction[2]->level, 8);
    ASSERT_EQ(Doc().m_nFrameCount[2], 2);
    EXPECT_EQ(Rec().m_pFrame[2][1]->sound, 12);
    // The copy owns its frames. With a shared frame, editing the copy would change the original as
    // well.
    EXPECT_NE(Rec().m_pFrame[2][1].get(), Rec().m_pFrame[0][1].get());
    ASSERT_EQ(View().m_cmbAction.GetCount(), 3);
    EXPECT_EQ(View().m_cmbAction.GetLBText(2), "立ち2");
    EXPECT_EQ(View().m_cmbAction.GetCurSel(), -1);
    EXPECT_EQ(View().m_nCurAction, NONE);

    while (Doc().m_nActionCount < MAX_ACTIONS) Doc().AddAction("x");
    // The loop added actions behind the view's back, so the page is left and opened again before
    // an entry is picked. With 1024 actions present the copy is refused, and neither the document
    // nor the selector grows.
    ClickTab(nadri::PAGE_COUNTER);
    ShowAction(1);
    ClickButton(View().m_btnCopyAction);
    EXPECT_EQ(Doc().m_nActionCount, MAX_ACTIONS);
    EXPECT_EQ(View().m_cmbAction.GetCount(), MAX_ACTIONS);
}

TEST_F(EditorServices, DeletingCounter0Of3RenumbersEveryCounterReference) {
    ASSERT_TRUE(Start());
    for (const char* name : {"a", "b", "c"}) Doc().AddCounter(name);
    // These references number HP and MP first and the counters from 2 on, so 2, 3 and 4 mean
    // counters 0, 1 and 2.
    const int32_t checks[] = {2, 4, 3, GAUGE_MP, GAUGE_HP, NONE};
    for (int32_t check : checks) {
        Doc().AddAction("x");
        Doc().m_pAction[Doc().m_nActionCount - 1]->conditionGauge = check;
    }
    for (int counter : {0, 2}) {
        Doc().AddFrame(0, -1, FRAME_COUNTER);
        Rec().m_pFrame[0][Doc().m_nFrameCount[0] - 1]->counter = counter;
        Rec().m_pFrame[0][Doc().m_nFrameCount[0] - 1]->destCounter = 2 - counter;
    }
    Doc().AddStatusObject(-1, STATUS_HBAR);
    Doc().AddStatusObject(-1, STATUS_HBAR);
    Doc().m_pStatusObject[0]->source = 2;
    Doc().m_pStatusObject[1]->source = 3;

    Doc().DeleteCounter(0);
    // The index is the one the counter had before its deletion. The shift must happen once per
    // deletion; a second pass would move the later references again.
    View().FixCounterRefs(0);

    // With counter 0 gone, 2 falls back to HP, 4 becomes 3 and 3 becomes 2, while HP, MP and NONE
    // keep their values.
    const int32_t after[] = {GAUGE_HP, 3, 2, GAUGE_MP, GAUGE_HP, NONE};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Doc().m_pAction[i]->conditionGauge, after[i]) << i;
    EXPECT_EQ(Rec().m_pFrame[0][0]->counter, 0);  // the deleted one: the first counter
    EXPECT_EQ(Rec().m_pFrame[0][0]->destCounter, 1);
    EXPECT_EQ(Rec().m_pFrame[0][1]->counter, 1);
    // Unlike the counter field, which falls back to 0, a destCounter that named the deleted
    // counter becomes NONE.
    EXPECT_EQ(Rec().m_pFrame[0][1]->destCounter, NONE);
    EXPECT_EQ(Doc().m_pStatusObject[0]->source, GAUGE_HP);
    EXPECT_EQ(Doc().m_pStatusObject[1]->source, 2);
}

// FixReference takes the deleted index and a replacement. With 3 deleted, 5 becomes 4 and 4
// becomes 3 to follow their targets, 3 itself becomes -7, and 2, 0 and NONE stay. The replacement
// -7 cannot be confused with a shifted index.
TEST(EditorFixReference, LargerDropsTheDeletedIsReplacedSmallerStay) {
    struct Case {
        int32_t before;
        int32_t after;
    };
    for (const Case& c : {Case{5, 4}, Case{4, 3}, Case{3, -7}, Case{2, 2}, Case{0, 0}, Case{NONE, NONE}}) {
        int32_t value = c.before;
        FixReference(&value, 3, -7);
        EXPECT_EQ(value, c.after) << c.before;
    }
}

// An 8-bit mono wave of `frames` samples.
void WriteWave(const fs::path& file, uint32_t frames) {
    fs::create_directories(file.parent_path());
    std::vector<uint8_t> bytes;
    auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    // RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order:
    // 22050 is 0x5622 and begins with 0x22.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // The size counts what follows this field: 4 bytes for WAVE, 8 + 16 for the format chunk and 8
    // for the data header make 36, then come the samples.
    u32(36 + frames);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050);
    u16(1);
    u16(8);
    text("data");
    u32(frames);
    for (uint32_t i = 0; i < frames; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class EditorSoundPreview : public EditorServices {
  protected:
    // The audio settings outlive a single test, so they are reset here and again on teardown;
    // otherwise refuseDevice set by one test could reach the next.
    void SetUp() override {
        EditorServices::SetUp();
        audio::Settings() = {};
        audio::Settings().output = audio::Output::HEADLESS;
    }
    void TearDown() override {
        // The base fixture is torn down while the headless settings still hold; only then are the
        // defaults restored.
        EditorServices::TearDown();
        audio::Settings() = {};
    }
    // Calls the handler directly, so no page has to be open; the number travels as text through
    // the edit that OnPlay reads.
    void Play(int number) {
        View().m_editNum1223.SetWindowText(std::to_string(number));
        View().OnPlay();
    }
};

TEST_F(EditorSoundPreview, PlaysTheNumberedWaveOneAtATimeAndAMissingFileSilently) {
    ASSERT_TRUE(Start());
    // The number is padded to three digits in the file name, so 12 plays Snd012.wav and 3 plays
    // Snd003.wav. The different lengths tell the two voices apart.
    WriteWave(Temp().Path() / "fighter" / "Wav" / "Snd012.wav", 20000);
    WriteWave(Temp().Path() / "fighter" / "Wav" / "Snd003.wav", 3000);
    Doc().m_strFolder = Temp().File("fighter");

    Play(12);
    ASSERT_EQ(View().m_bSoundOpen, 1);
    ASSERT_NE(View().m_soundVoice, nullptr);
    EXPECT_TRUE(View().m_soundVoice->IsPlaying());
    EXPECT_EQ(View().m_soundVoice->Size(), 20000u);
    std::vector<int16_t> mix(2 * 4410);
    // Pulling samples moves the voice off 0, which gives the later check for position 0 its
    // meaning: the second play really began anew.
    View().m_soundDevice->Pull(mix);
    EXPECT_GT(View().m_soundVoice->Position(), 0u);
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), 1);

    // A second play closes the first and starts from the beginning.
    Play(12);
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), 1);
    EXPECT_EQ(audio::AudioDevice::LiveDevices(), 1);
    EXPECT_TRUE(View().m_soundVoice->IsPlaying());
    EXPECT_EQ(View().m_soundVoice->Position(), 0u);
    Play(3);
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), 1);
    EXPECT_EQ(View().m_soundVoice->Size(), 3000u);

    // A missing file closes what played and plays nothing, without a message.
    Play(13);
    EXPECT_EQ(View().m_bSoundOpen, 0);
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), 0);
    EXPECT_EQ(audio::AudioDevice::LiveDevices(), 0);
    EXPECT_TRUE(Modals().Shown().empty());
}

TEST_F(EditorSoundPreview, AnUnreadableFileOrNoDevicePlaysNothing) {
    ASSERT_TRUE(Start());
    const fs::path folder = Temp().Path() / "fighter" / "Wav";
    fs::create_directories(folder);
    std::ofstream(folder / "Snd001.wav") << "not a wave";
    WriteWave(folder / "Snd002.wav", 100);
    Doc().m_strFolder = Temp().File("fighter");
    Play(1);
    EXPECT_EQ(View().m_bSoundOpen, 0);
    // Snd002.wav is a valid wave, so the refused device is the only reason left for silence.
    audio::Settings().refuseDevice = true;
    Play(2);
    EXPECT_EQ(View().m_bSoundOpen, 0);
    EXPECT_EQ(audio::AudioDevice::LiveDevices(), 0);
    EXPECT_TRUE(Modals().Shown().empty());
}

TEST_F(EditorServices, ColourDialogStartsOnTheFlashColourAndOnlyOkChangesIt) {
    ASSERT_TRUE(Start());
    Modals().AnswerColor(compat::forms::Rgb{10, 20, 30});
    View().OnChooseColor();
    EXPECT_EQ(View().m_crFlash, (compat::forms::Rgb{10, 20, 30}));
    Modals().AnswerColor(std::nullopt);
    View().OnChooseColor();
    EXPECT_EQ(View().m_crFlash, (compat::forms::Rgb{10, 20, 30}));
    ASSERT_EQ(Modals().Shown().size(), 2u);
    EXPECT_EQ(Modals().Shown()[0].kind, compat::forms::ShownModal::Kind::COLOR);
    EXPECT_EQ(Modals().Shown()[0].initialColor, (compat::forms::Rgb{255, 255, 255}));
    // Each dialog starts on the current flash colour: white at first, then the one accepted in the
    // first dialog.
    EXPECT_EQ(Modals().Shown()[1].initialColor, (compat::forms::Rgb{10, 20, 30}));
}

TEST_F(EditorServices, OpeningTheFileMenuWritesTheShownPageBack) {
    ASSERT_TRUE(Start());
    Doc().AddAction("立ち");
    ClickTab(nadri::PAGE_CHARACTER);
    PickFromSelector(View().m_cmbCharacter, 0);
    TypeInto(View().m_editNum1225, "-12");
    // Popup 0 is the File menu. Its update pass stores the typed text in the record although the
    // page is never left.
    Frame().RunPopupUpdates(0);
    EXPECT_EQ(Doc().m_pCharacter[0]->shadowX, -12);

    ShowAction(0);
    TypeInto(View().m_editNum1223, "6");
    const std::string path = Temp().File("saved.nrd");
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));
    EXPECT_EQ(Doc().m_pAction[0]->level, 6);
    EXPECT_TRUE(fs::exists(path));
    // The page is still shown as it was.
    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "6");
    EXPECT_EQ(View().m_nCurAction, 0);
}

}  // namespace
}  // namespace nadri_test
