#pragma once
// Reading a record's index from a list or combo selection.

#include "fighterdata/Records.h"

namespace nadri {

// Guard: a selection names a record only while it lies below the document's
// count; anything else (no selection, a list out of step with the document)
// is NONE, so no handler indexes past the records held.
inline int CheckedSelection(int selection, int count) {
    return selection >= 0 && selection < count ? selection : NONE;
}

// Whether a view selection names one of `count` records.
inline bool Selects(int selection, int count) {
    return selection >= 0 && selection < count;
}

}  // namespace nadri
