#pragma once
// The frame of each page (the controls that stand on it whatever record is
// selected) and the hide routines that take a page's record fields away
// again, as tables the view walks.

#include <span>
#include <vector>

#include "compat/forms/geometry.h"

namespace nadri {

// The tab pages, by the index of their tab.
enum PageId {
    PAGE_BASIC = 0,
    PAGE_CHARACTER = 1,
    PAGE_COUNTER = 2,
    PAGE_ACTION = 3,
    PAGE_COMMAND = 4,
    PAGE_STATUS = 5,
    PAGE_CPU = 6,
};
inline constexpr int PAGE_COUNT = 7;
inline constexpr const char* PAGE_TAB_TEXT[PAGE_COUNT] = {
    "基本設定", "キャラクター", "カウンター", "アクション", "コマンド", "ステータス", "ＣＰＵ",
};

// What a frame row puts into its control besides moving and showing it.
enum class FrameContent {
    KEEP_CAPTION,  // the control keeps the caption it has
    CAPTION,      // the row's caption
    NAMES,        // filled from the document (NameSource)
    EMPTY,        // a list or combo left empty until a record is chosen
    FOLDER_TEXT,   // the document's data folder
    NEW_NAME_TEXT,  // the name edit shows m_strNewName
    BASIC_VALUE,   // m_nNum<id> := a field of the fighter's basic data
    SPIN_RANGE,    // an up-down's range
    PREVIEW,      // a picture frame the page draws into
};

enum class NameSource {
    NONE,
    CHARACTERS,
    COUNTERS,
    ACTIONS,
    FRAME_KINDS,
    STATUS_KINDS,
    STATUS_OBJECTS,  // one line per status object: its kind's name
};

// The fields of the fighter's basic data, by their place in the record.
enum BasicField {
    BASIC_PICTURE_COUNT = 0,
    BASIC_SOUND_COUNT = 1,
    BASIC_MAX_HP = 2,
    BASIC_MAX_MP = 3,
    BASIC_INITIAL_HP = 4,
    BASIC_INITIAL_MP = 5,
};

struct FrameRow {
    int id = 0;
    compat::forms::Rect place;
    FrameContent content = FrameContent::KEEP_CAPTION;
    const char* caption = nullptr;
    NameSource names = NameSource::NONE;
    int basicField = -1;
    int rangeLow = 0;
    int rangeHigh = 0;
};

// The rows of a page's frame in layout order; empty for a value outside the pages.
std::span<const FrameRow> PageFrame(int page);

// The view's selections, as bits of a set.
enum SelectionBit : unsigned {
    SEL_CHARACTER = 1u << 0,
    SEL_COUNTER = 1u << 1,
    SEL_ACTION = 1u << 2,
    SEL_FRAME = 1u << 3,
    SEL_COMMAND = 1u << 4,
    SEL_STATUS_OBJECT = 1u << 5,
    SEL_CPU_CHARACTER = 1u << 6,
    SEL_CPU_PATTERN = 1u << 7,
    SEL_CPU_ITEM = 1u << 8,
    SEL_ALL = (1u << 9) - 1,
};

enum class HideRoutineId {
    ALL,
    CHARACTER_FIELDS,
    COUNTER_FIELDS,
    ACTION_FIELDS,
    FRAME_FIELDS,
    COMMAND_FIELDS,
    STATUS_FIELDS,
    CPU_FIELDS,
};

// Ids of existing controls only; ranges written in a routine are expanded
// over the form's ids.
struct HideRoutine {
    unsigned selections = 0;   // set to NONE
    std::vector<int> emptied;  // lists and combos emptied
    std::vector<int> hidden;   // controls hidden
};

const HideRoutine& HideRoutineTable(HideRoutineId routine);

}  // namespace nadri
