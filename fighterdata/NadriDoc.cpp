/*
 * Keeps a fighter under edit as fixed tables of record slots, each list with its own count. The
 * editing operations rely on one rule: slots below a count hold records and the slot at the count
 * is empty, ready for the next entry. A list's records, names, children and child counts sit in
 * parallel arrays under the same index, so an edit has to move them together. Additions fill the
 * empty slot and may rotate it into place; deletions rotate the entry to the last used slot, lower
 * the count and empty that slot. A full list or an index outside the list leaves the document
 * unchanged.
 */
#include "fighterdata/NadriDoc.h"

#include <algorithm>
#include <utility>

#include "compat/text/text.h"

namespace {

// A name as it enters the document: look-alikes that code page 932 holds under
// another code point become that one, so the name shown is the name saved.
std::string Entered(std::string_view name) {
    return compat::text::NormalizeForCp932(name);
}

// Entry i of a list leaves: every later entry of each parallel array moves down
// one place, and entry i ends up in the last used place, for the caller to empty.
template <typename... Arrays>
void RotateOut(int i, int count, Arrays&... arrays) {
    // With i = 1 and count = 4, A B C D becomes A C D B: B is swapped with C, then with D. The
    // arrays take each swap together, so entries stay matched across them. For the last entry the
    // loop does not run, as it is already in place.
    for (int j = i; j + 1 < count; ++j) (std::swap(arrays[j], arrays[j + 1]), ...);
}

// The empty place at `count` moves to `at`; the entries from `at` on move up one.
template <typename... Arrays>
void RotateIn(int at, int count, Arrays&... arrays) {
    // With at = 1 and count = 3, A B C and the new X in slot 3 become A X B C. Slot `count` must
    // exist, so callers check the list's limit first. When at equals count nothing moves, which is
    // a plain append.
    for (int j = count; j > at; --j) (std::swap(arrays[j], arrays[j - 1]), ...);
}

template <typename T, size_t N>
void ResetAll(std::array<RecordPtr<T>, N>& slots) {
    for (auto& p : slots) p.reset();
}

// Guard: an index that names no entry makes an operation do nothing; used as
// given it would have reached outside the tables.
bool InList(int i, int count) {
    return i >= 0 && i < count;
}

// Where an insertion lands: before `at`, or at the end when `at` is not in the list.
int InsertionPlace(int at, int count) {
    // In a list of 3, at = 1 gives 1, while -1 and 3 both give 3, the append position.
    return InList(at, count) ? at : count;
}

}  // namespace

CNadriDoc::CNadriDoc()
    : m_nCpuPatternCount{},
      m_nCpuItemCount{},
      m_nStatusObjectCount(0),
      m_nStepCount{},
      m_nCommandCount{},
      m_nCounterCount(0),
      m_nFrameCount{},
      m_nActionCount(0),
      m_nCharacterCount(0) {}

CNadriDoc::~CNadriDoc() = default;

// ClearAll comes first so that the character lands in slot 0; in a full document AddCharacter
// would have refused it. DeleteCharacter keeps at least one character, so the document does not
// lose its last one by editing.
bool CNadriDoc::OnNewDocument() {
    ClearAll();
    AddCharacter("通常");
    return true;
}

// Goes through whole tables rather than up to the counts, so it does not depend on the counts
// being right. Names are left in place: a slot at or past its count is unused, and the operation
// that next fills it writes a new name.
void CNadriDoc::ClearAll() {
    for (int c = 0; c < MAX_CHARACTERS; ++c) {
        m_CpuSettings[c].Clear();
        ResetAll(m_pCpuPattern[c]);
        for (auto& items : m_pCpuItem[c]) ResetAll(items);
        std::fill(std::begin(m_nCpuItemCount[c]), std::end(m_nCpuItemCount[c]), 0);
        m_nCpuPatternCount[c] = 0;
        ResetAll(m_pCommand[c]);
        for (auto& steps : m_pStep[c]) ResetAll(steps);
        std::fill(std::begin(m_nStepCount[c]), std::end(m_nStepCount[c]), 0);
        m_nCommandCount[c] = 0;
    }
    ResetAll(m_pStatusObject);
    ResetAll(m_pCharacter);
    ResetAll(m_pAction);
    ResetAll(m_pCounter);
    for (auto& frames : m_pFrame) ResetAll(frames);
    std::fill(std::begin(m_nFrameCount), std::end(m_nFrameCount), 0);
    m_nStatusObjectCount = m_nCharacterCount = m_nActionCount = m_nCounterCount = 0;
    // No slot holds a record any more: their memory goes back at once.
    m_records.Release();
}

// Only the slots below the larger of the two counts can hold a record, so the
// rest of the slot tables (most of the document's size) is left alone.
void CNadriDoc::Swap(CNadriDoc& other) {
    // Counts 3 and 5 give 5, so the two extra records cross over and the shorter side hands back
    // empty slots. The clamp turns a negative count into 0 and holds a large one to the table
    // size, which keeps the ranges below inside the tables.
    auto used = [](int32_t a, int32_t b, size_t size) {
        return static_cast<size_t>(std::clamp<int32_t>(std::max(a, b), 0, static_cast<int32_t>(size)));
    };
    auto swapSlots = [](auto& a, auto& b, size_t n) {
        std::swap_ranges(a.begin(), a.begin() + n, b.begin());
    };
    for (int c = 0; c < MAX_CHARACTERS; ++c) {
        const size_t patterns = used(m_nCpuPatternCount[c], other.m_nCpuPatternCount[c], MAX_CPU_PATTERNS);
        swapSlots(m_pCpuPattern[c], other.m_pCpuPattern[c], patterns);
        // Children are exchanged for each parent slot in use on either side, so a pattern that
        // only one document has still takes its items along.
        for (size_t p = 0; p < patterns; ++p)
            swapSlots(m_pCpuItem[c][p], other.m_pCpuItem[c][p],
                      used(m_nCpuItemCount[c][p], other.m_nCpuItemCount[c][p], MAX_CPU_ITEMS));
        const size_t commands = used(m_nCommandCount[c], other.m_nCommandCount[c], MAX_COMMANDS);
        swapSlots(m_pCommand[c], other.m_pCommand[c], commands);
        for (size_t k = 0; k < commands; ++k)
            swapSlots(m_pStep[c][k], other.m_pStep[c][k],
                      used(m_nStepCount[c][k], other.m_nStepCount[c][k], MAX_STEPS));
    }
    swapSlots(m_pStatusObject, other.m_pStatusObject,
              used(m_nStatusObjectCount, other.m_nStatusObjectCount, MAX_STATUS_OBJECTS));
    swapSlots(m_pCounter, other.m_pCounter, used(m_nCounterCount, other.m_nCounterCount, MAX_COUNTERS));
    const size_t actions = used(m_nActionCount, other.m_nActionCount, MAX_ACTIONS);
    swapSlots(m_pAction, other.m_pAction, actions);
    for (size_t a = 0; a < actions; ++a)
        swapSlots(m_pFrame[a], other.m_pFrame[a], used(m_nFrameCount[a], other.m_nFrameCount[a], MAX_FRAMES));
    swapSlots(m_pCharacter, other.m_pCharacter,
              used(m_nCharacterCount, other.m_nCharacterCount, MAX_CHARACTERS));

    // Counts, names and plain values are exchanged whole, without regard to how much of them is in
    // use.
    std::swap(m_nCpuPatternCount, other.m_nCpuPatternCount);
    std::swap(m_nCpuItemCount, other.m_nCpuItemCount);
    std::swap(m_strCpuPatternName, other.m_strCpuPatternName);
    std::swap(m_CpuSettings, other.m_CpuSettings);
    std::swap(m_strFilePath, other.m_strFilePath);
    std::swap(m_nStatusObjectCount, other.m_nStatusObjectCount);
    std::swap(m_strCommandName, other.m_strCommandName);
    std::swap(m_nStepCount, other.m_nStepCount);
    std::swap(m_nCommandCount, other.m_nCommandCount);
    std::swap(m_strCounterName, other.m_strCounterName);
    std::swap(m_nCounterCount, other.m_nCounterCount);
    std::swap(m_nFrameCount, other.m_nFrameCount);
    std::swap(m_nActionCount, other.m_nActionCount);
    std::swap(m_strActionName, other.m_strActionName);
    std::swap(m_nCharacterCount, other.m_nCharacterCount);
    std::swap(m_strCharacterName, other.m_strCharacterName);
    std::swap(m_Basic, other.m_Basic);
    std::swap(m_strFolder, other.m_strFolder);
    // The record store has to change hands with the slots. ClearAll releases a document's store
    // once its own slots are empty; had the stores stayed behind, that would have taken the memory
    // of records the other document still holds.
    m_records.Swap(other.m_records);
}

// Characters

void CNadriDoc::AddCharacter(std::string name) {
    if (m_nCharacterCount >= MAX_CHARACTERS) return;
    RecordPtr<CCharacter> character = NewRecord<CCharacter>();
    // The game file reader keeps only character records of kind 0; with another kind this one
    // would be skipped on reading and later characters would take a lower number.
    character->kind = 0;
    m_pCharacter[m_nCharacterCount] = std::move(character);
    m_strCharacterName[m_nCharacterCount] = Entered(name);
    ++m_nCharacterCount;
}

void CNadriDoc::DeleteCharacter(int i) {
    // The last remaining character cannot be deleted, so a count of 1 is refused along with a bad
    // index.
    if (m_nCharacterCount < 2 || !InList(i, m_nCharacterCount)) return;
    // Every table indexed by character moves in step. Deleting character 0 of 3 brings characters
    // 1 and 2 down to 0 and 1 with their commands, steps and computer play, and leaves the deleted
    // one in slot 2 for ClearCharacterSlot. A table left out here would attach its data to the
    // wrong character.
    RotateOut(i, m_nCharacterCount, m_pCharacter, m_strCharacterName, m_pCommand, m_strCommandName, m_pStep,
              m_nStepCount, m_nCommandCount, m_CpuSettings, m_nCpuPatternCount, m_pCpuPattern,
              m_strCpuPatternName, m_pCpuItem, m_nCpuItemCount);
    --m_nCharacterCount;
    ClearCharacterSlot(m_nCharacterCount);
}

// Empties more than the record because AddCharacter sets only the record and the name: a command
// count left behind would give the next character in this slot the old one's commands.
void CNadriDoc::ClearCharacterSlot(int c) {
    m_pCharacter[c].reset();
    m_strCharacterName[c].clear();
    ResetAll(m_pCommand[c]);
    for (auto& steps : m_pStep[c]) ResetAll(steps);
    for (auto& name : m_strCommandName[c]) name.clear();
    std::fill(std::begin(m_nStepCount[c]), std::end(m_nStepCount[c]), 0);
    m_nCommandCount[c] = 0;
    m_CpuSettings[c].Clear();
    for (int p = 0; p < MAX_CPU_PATTERNS; ++p) ClearCpuPatternSlot(c, p);
    m_nCpuPatternCount[c] = 0;
}

// Actions and frames

void CNadriDoc::AddAction(std::string name) {
    if (m_nActionCount >= MAX_ACTIONS) return;
    m_pAction[m_nActionCount] = NewRecord<CAction>();
    m_strActionName[m_nActionCount] = Entered(name);
    m_nFrameCount[m_nActionCount] = 0;
    ++m_nActionCount;
}

// Later actions move down, so each of their numbers drops by one; their frames and frame counts
// move with them.
void CNadriDoc::DeleteAction(int i) {
    if (!InList(i, m_nActionCount)) return;
    RotateOut(i, m_nActionCount, m_pAction, m_strActionName, m_pFrame, m_nFrameCount);
    --m_nActionCount;
    m_pAction[m_nActionCount].reset();
    m_strActionName[m_nActionCount].clear();
    ResetAll(m_pFrame[m_nActionCount]);
    m_nFrameCount[m_nActionCount] = 0;
}

// The copy goes to the end of the list, not beside the original: with 4 actions, copying action 1
// fills slot 4 and the count becomes 5. The action and its frames get records of their own, so
// editing the copy leaves the original alone.
void CNadriDoc::CopyAction(int i, std::string name) {
    if (m_nActionCount >= MAX_ACTIONS || !InList(i, m_nActionCount)) return;
    const int n = m_nActionCount;
    m_pAction[n] = NewRecord<CAction>(*m_pAction[i]);
    for (int f = 0; f < m_nFrameCount[i]; ++f) m_pFrame[n][f] = NewRecord<CActionFrame>(*m_pFrame[i][f]);
    m_nFrameCount[n] = m_nFrameCount[i];
    m_strActionName[n] = Entered(name);
    ++m_nActionCount;
}

void CNadriDoc::RenameAction(int i, std::string name) {
    if (InList(i, m_nActionCount)) m_strActionName[i] = Entered(name);
}

void CNadriDoc::AddFrame(int action, int at, int kind) {
    if (!InList(action, m_nActionCount)) return;
    int& count = m_nFrameCount[action];
    if (count >= MAX_FRAMES) return;
    auto& frames = m_pFrame[action];
    const int place = InsertionPlace(at, count);
    frames[count] = NewRecord<CActionFrame>();
    // Set before the rotation, because afterwards frames[count] may be a different frame. With 3
    // frames and at = 1, the new one is made in slot 3 and ends up in slot 1, while the old last
    // frame lands in slot 3.
    frames[count]->kind = kind;
    RotateIn(place, count, frames);
    ++count;
}

void CNadriDoc::DeleteFrame(int action, int i) {
    if (!InList(action, m_nActionCount)) return;
    int& count = m_nFrameCount[action];
    if (!InList(i, count)) return;
    RotateOut(i, count, m_pFrame[action]);
    // count is a reference into the table, so this lowers the stored count, and the reset that
    // follows empties the slot just vacated.
    --count;
    m_pFrame[action][count].reset();
}

// Counters

void CNadriDoc::AddCounter(std::string name) {
    if (m_nCounterCount >= MAX_COUNTERS) return;
    m_pCounter[m_nCounterCount] = NewRecord<CCounter>();
    m_strCounterName[m_nCounterCount] = Entered(name);
    ++m_nCounterCount;
}

// The name is cleared along with the record, so the vacated slot keeps nothing of the deleted
// counter.
void CNadriDoc::DeleteCounter(int i) {
    if (!InList(i, m_nCounterCount)) return;
    RotateOut(i, m_nCounterCount, m_pCounter, m_strCounterName);
    --m_nCounterCount;
    m_pCounter[m_nCounterCount].reset();
    m_strCounterName[m_nCounterCount].clear();
}

void CNadriDoc::RenameCounter(int i, std::string name) {
    if (InList(i, m_nCounterCount)) m_strCounterName[i] = Entered(name);
}

// Commands and steps

void CNadriDoc::AddCommand(int character, int at, std::string name) {
    if (!InList(character, m_nCharacterCount)) return;
    const int c = character;
    int& count = m_nCommandCount[c];
    if (count >= MAX_COMMANDS) return;
    const int place = InsertionPlace(at, count);
    m_pCommand[c][count] = NewRecord<CCommand>();
    m_strCommandName[c][count] = Entered(name);
    // Zeroed before the rotation so that the 0 travels with the new command to its place; the step
    // counts of the commands it passes move up with them.
    m_nStepCount[c][count] = 0;
    RotateIn(place, count, m_pCommand[c], m_strCommandName[c], m_pStep[c], m_nStepCount[c]);
    ++count;
}

void CNadriDoc::DeleteCommand(int character, int k) {
    if (!InList(character, m_nCharacterCount)) return;
    const int c = character;
    int& count = m_nCommandCount[c];
    if (!InList(k, count)) return;
    // Steps and their counts move with the commands; otherwise each later command would take over
    // the steps of the one before it.
    RotateOut(k, count, m_pCommand[c], m_strCommandName[c], m_pStep[c], m_nStepCount[c]);
    --count;
    m_pCommand[c][count].reset();
    m_strCommandName[c][count].clear();
    ResetAll(m_pStep[c][count]);
    m_nStepCount[c][count] = 0;
}

// Both indexes must name existing commands; the steps and their counts change places too, so each
// command keeps its own sequence.
void CNadriDoc::SwapCommands(int character, int a, int b) {
    if (!InList(character, m_nCharacterCount)) return;
    const int c = character;
    if (!InList(a, m_nCommandCount[c]) || !InList(b, m_nCommandCount[c])) return;
    std::swap(m_pCommand[c][a], m_pCommand[c][b]);
    std::swap(m_strCommandName[c][a], m_strCommandName[c][b]);
    std::swap(m_pStep[c][a], m_pStep[c][b]);
    std::swap(m_nStepCount[c][a], m_nStepCount[c][b]);
}

void CNadriDoc::RenameCommand(int character, int k, std::string name) {
    // The order of the checks matters: the command count is looked up by character only once that
    // index is known to be valid. AddStep and DeleteStep rely on the same short circuit.
    if (!InList(character, m_nCharacterCount) || !InList(k, m_nCommandCount[character])) return;
    m_strCommandName[character][k] = Entered(name);
}

void CNadriDoc::AddStep(int character, int command, int at) {
    if (!InList(character, m_nCharacterCount) || !InList(command, m_nCommandCount[character])) return;
    int& count = m_nStepCount[character][command];
    if (count >= MAX_STEPS) return;
    auto& steps = m_pStep[character][command];
    const int place = InsertionPlace(at, count);
    steps[count] = NewRecord<CCommandStep>();
    // The new step is made in the free slot and then moved, so inserting at 0 in a list of 2
    // shifts both old steps up by one.
    RotateIn(place, count, steps);
    ++count;
}

void CNadriDoc::DeleteStep(int character, int command, int s) {
    if (!InList(character, m_nCharacterCount) || !InList(command, m_nCommandCount[character])) return;
    int& count = m_nStepCount[character][command];
    if (!InList(s, count)) return;
    RotateOut(s, count, m_pStep[character][command]);
    --count;
    m_pStep[character][command][count].reset();
}

// Status display

void CNadriDoc::AddStatusObject(int at, int kind) {
    if (m_nStatusObjectCount >= MAX_STATUS_OBJECTS) return;
    const int place = InsertionPlace(at, m_nStatusObjectCount);
    m_pStatusObject[m_nStatusObjectCount] = NewRecord<CStatusObject>();
    // The kind is set while the new object is still in the last slot; after RotateIn that slot may
    // hold an older one.
    m_pStatusObject[m_nStatusObjectCount]->kind = kind;
    RotateIn(place, m_nStatusObjectCount, m_pStatusObject);
    ++m_nStatusObjectCount;
}

void CNadriDoc::DeleteStatusObject(int i) {
    if (!InList(i, m_nStatusObjectCount)) return;
    RotateOut(i, m_nStatusObjectCount, m_pStatusObject);
    --m_nStatusObjectCount;
    m_pStatusObject[m_nStatusObjectCount].reset();
}

// Computer play. Its data lives in all five slots, whatever the character count.

void CNadriDoc::AddCpuPattern(int character, std::string name) {
    // Checked against the table size rather than the character count, so patterns can be stored
    // for a slot that has no character yet.
    if (!InList(character, MAX_CHARACTERS)) return;
    const int c = character;
    int& count = m_nCpuPatternCount[c];
    if (count >= MAX_CPU_PATTERNS) return;
    m_pCpuPattern[c][count] = NewRecord<CCpuPattern>();
    m_strCpuPatternName[c][count] = Entered(name);
    m_nCpuItemCount[c][count] = 0;
    // New patterns go to the end; SwapCpuPatterns is what changes their order.
    ++count;
}

// Leaves m_nCpuPatternCount to the caller: DeleteCpuPattern has already lowered it, and
// ClearCharacterSlot sets it to 0 after emptying the slots.
void CNadriDoc::ClearCpuPatternSlot(int c, int p) {
    m_pCpuPattern[c][p].reset();
    m_strCpuPatternName[c][p].clear();
    ResetAll(m_pCpuItem[c][p]);
    m_nCpuItemCount[c][p] = 0;
}

void CNadriDoc::DeleteCpuPattern(int character, int p) {
    if (!InList(character, MAX_CHARACTERS)) return;
    const int c = character;
    int& count = m_nCpuPatternCount[c];
    if (!InList(p, count)) return;
    // Once the count is lowered it is also the index of the deleted pattern, which is why it can
    // be passed to ClearCpuPatternSlot.
    RotateOut(p, count, m_pCpuPattern[c], m_strCpuPatternName[c], m_pCpuItem[c], m_nCpuItemCount[c]);
    --count;
    ClearCpuPatternSlot(c, count);
}

// The item slots and item counts follow their patterns; a count left behind could make a loop over
// items run into empty slots.
void CNadriDoc::SwapCpuPatterns(int character, int a, int b) {
    if (!InList(character, MAX_CHARACTERS)) return;
    const int c = character;
    if (!InList(a, m_nCpuPatternCount[c]) || !InList(b, m_nCpuPatternCount[c])) return;
    std::swap(m_pCpuPattern[c][a], m_pCpuPattern[c][b]);
    std::swap(m_strCpuPatternName[c][a], m_strCpuPatternName[c][b]);
    std::swap(m_pCpuItem[c][a], m_pCpuItem[c][b]);
    std::swap(m_nCpuItemCount[c][a], m_nCpuItemCount[c][b]);
}

void CNadriDoc::AddCpuItem(int character, int pattern, int action) {
    // The pattern must exist already, since items hang on a pattern and are counted per pattern.
    if (!InList(character, MAX_CHARACTERS) || !InList(pattern, m_nCpuPatternCount[character])) return;
    int& count = m_nCpuItemCount[character][pattern];
    if (count >= MAX_CPU_ITEMS) return;
    RecordPtr<CCpuPatternItem> item = NewRecord<CCpuPatternItem>();
    item->action = action;
    m_pCpuItem[character][pattern][count] = std::move(item);
    ++count;
}

void CNadriDoc::DeleteCpuItem(int character, int pattern, int i) {
    if (!InList(character, MAX_CHARACTERS) || !InList(pattern, m_nCpuPatternCount[character])) return;
    int& count = m_nCpuItemCount[character][pattern];
    if (!InList(i, count)) return;
    // Later items close the gap, so the remaining ones keep their order and the freed slot is the
    // last used one.
    RotateOut(i, count, m_pCpuItem[character][pattern]);
    --count;
    m_pCpuItem[character][pattern][count].reset();
}
