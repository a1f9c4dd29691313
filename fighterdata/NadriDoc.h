// CNadriDoc: the editor's document, one whole fighter. The form view reads and
// writes the records and names below directly and changes the lists only
// through the list operations, which keep every count equal to the number of
// records held: entries below a count hold a record, entries at and above it
// are empty (null record, empty name, zero count, no children).
//
// Every add creates its record with the editor's defaults and does nothing once
// its list is full; every delete does nothing while its list is empty; an index
// that names no existing entry does nothing. No operation renumbers references
// held by other records. A name given to an operation is taken as
// compat::text::NormalizeForCp932 gives it (¥ becomes '\', 〜 becomes ～ ...), so
// a save and a read-back never change it.
//
// Free of any UI library: the editor's shell derives from it and adds the file
// dialogs, the caption and the registry value. The document is large (its slot
// tables are fixed): create it on the heap.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "fighterdata/RecordArena.h"
#include "fighterdata/Records.h"

// One slot of the document: a record the document holds, or none. It reads
// like the owning pointer it stands for (->, *, get(), a test against
// nullptr); the records themselves live in the document's arena, which the
// document's list operations and the work-file reader take them from.
template <typename T>
class RecordPtr {
  public:
    RecordPtr() = default;
    RecordPtr(std::nullptr_t) {}
    // For the document and its reader: `record` lives in the document's arena.
    explicit RecordPtr(T* record) : record_(record) {}
    RecordPtr(RecordPtr&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    RecordPtr& operator=(RecordPtr&& other) noexcept {
        record_ = std::exchange(other.record_, nullptr);
        return *this;
    }
    RecordPtr(const RecordPtr&) = delete;
    RecordPtr& operator=(const RecordPtr&) = delete;
    ~RecordPtr() = default;

    T* get() const { return record_; }
    T& operator*() const { return *record_; }
    T* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }
    friend bool operator==(const RecordPtr& p, std::nullptr_t) { return p.record_ == nullptr; }
    // Empties the slot; the record's memory goes with the arena.
    void reset() { record_ = nullptr; }
    friend void swap(RecordPtr& a, RecordPtr& b) noexcept { std::swap(a.record_, b.record_); }

  private:
    T* record_ = nullptr;
};

class CNadriDoc {
  public:
    template <typename T, size_t N>
    using Slots = std::array<RecordPtr<T>, N>;

    CNadriDoc();
    virtual ~CNadriDoc();
    // A document is large: it comes from memory that faults in few pages.
    static void* operator new(size_t size) { return fighterdata::LargeAllocation(size); }
    static void operator delete(void* memory) { fighterdata::LargeFree(memory); }
    CNadriDoc(const CNadriDoc&) = delete;
    CNadriDoc& operator=(const CNadriDoc&) = delete;

    // Exchanges the whole contents with another document, so a file is read
    // into a fresh one and takes the place of the current one only once it was
    // read completely.
    void Swap(CNadriDoc& other);

    // A new document: one character "通常" and nothing else.
    virtual bool OnNewDocument();
    // Empties every list and clears the five computer-play blocks; names, the
    // basic data and the data folder are left as they are.
    void ClearAll();

    void AddCharacter(std::string name);
    void DeleteCharacter(int i);

    void AddAction(std::string name);
    void DeleteAction(int i);
    void CopyAction(int i, std::string name);
    void RenameAction(int i, std::string name);

    // Inserts before frame `at`, or appends when `at` is negative or not below
    // the frame count. The same rule holds for commands, steps and status objects.
    void AddFrame(int action, int at, int kind);
    void DeleteFrame(int action, int i);

    void AddCounter(std::string name);
    void DeleteCounter(int i);
    void RenameCounter(int i, std::string name);

    void AddCommand(int character, int at, std::string name);
    void DeleteCommand(int character, int k);
    void SwapCommands(int character, int a, int b);
    void RenameCommand(int character, int k, std::string name);

    void AddStep(int character, int command, int at);
    void DeleteStep(int character, int command, int s);

    void AddStatusObject(int at, int kind);
    void DeleteStatusObject(int i);

    void AddCpuPattern(int character, std::string name);
    void DeleteCpuPattern(int character, int p);
    void SwapCpuPatterns(int character, int a, int b);
    void AddCpuItem(int character, int pattern, int action);
    void DeleteCpuItem(int character, int pattern, int i);

    // Computer-play data, per character slot (all five slots are kept).
    int32_t m_nCpuPatternCount[MAX_CHARACTERS];
    int32_t m_nCpuItemCount[MAX_CHARACTERS][MAX_CPU_PATTERNS];
    std::string m_strCpuPatternName[MAX_CHARACTERS][MAX_CPU_PATTERNS];
    CCpuSettings m_CpuSettings[MAX_CHARACTERS];
    Slots<CCpuPattern, MAX_CPU_PATTERNS> m_pCpuPattern[MAX_CHARACTERS];
    Slots<CCpuPatternItem, MAX_CPU_ITEMS> m_pCpuItem[MAX_CHARACTERS][MAX_CPU_PATTERNS];

    // The path last chosen in the open, save or game-file dialog.
    std::string m_strFilePath;
    int32_t m_nStatusObjectCount;
    Slots<CStatusObject, MAX_STATUS_OBJECTS> m_pStatusObject;

    // Commands, per character slot.
    std::string m_strCommandName[MAX_CHARACTERS][MAX_COMMANDS];
    int32_t m_nStepCount[MAX_CHARACTERS][MAX_COMMANDS];
    Slots<CCommandStep, MAX_STEPS> m_pStep[MAX_CHARACTERS][MAX_COMMANDS];
    int32_t m_nCommandCount[MAX_CHARACTERS];
    Slots<CCommand, MAX_COMMANDS> m_pCommand[MAX_CHARACTERS];

    std::string m_strCounterName[MAX_COUNTERS];
    Slots<CCounter, MAX_COUNTERS> m_pCounter;
    int32_t m_nCounterCount;

    Slots<CActionFrame, MAX_FRAMES> m_pFrame[MAX_ACTIONS];
    int32_t m_nFrameCount[MAX_ACTIONS];
    int32_t m_nActionCount;
    Slots<CAction, MAX_ACTIONS> m_pAction;
    std::string m_strActionName[MAX_ACTIONS];

    int32_t m_nCharacterCount;
    std::string m_strCharacterName[MAX_CHARACTERS];
    Slots<CCharacter, MAX_CHARACTERS> m_pCharacter;

    CBasicData m_Basic;
    // The data folder holding the fighter's "Bmp" and "Wav" folders.
    std::string m_strFolder;

    // Room for `bytes` of records, aligned for any of them, that lasts as long
    // as the document's contents (until ClearAll, or with them through Swap):
    // the work-file reader reads records straight into it.
    void* RecordSpace(size_t bytes) { return m_records.Take(bytes); }
    // How much RecordSpace gives from the arena's current block.
    size_t RecordRoom() const { return m_records.Room(); }

  private:
    // A new record in the arena, made from `args` (the editor's defaults when none).
    template <typename T, typename... Args>
    RecordPtr<T> NewRecord(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>);
        return RecordPtr<T>(new (m_records.Take(sizeof(T))) T(std::forward<Args>(args)...));
    }

    fighterdata::RecordArena m_records;

    void ClearCharacterSlot(int c);
    void ClearCpuPatternSlot(int c, int p);
};
