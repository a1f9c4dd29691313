#pragma once
// Reading a record's index from a list or combo selection, and showing a
// stored index in a list.

#include "fighterdata/Records.h"

namespace nadri {

// Whether an index names one of `count` entries.
inline bool Selects(int selection, int count) {
    return selection >= 0 && selection < count;
}

// Guard: a selection names a record only while it lies below the document's
// count; anything else (no selection, a list out of step with the document)
// is NONE, so no handler indexes past the records held.
inline int CheckedSelection(int selection, int count) {
    return Selects(selection, count) ? selection : NONE;
}

// The position a list of `count` entries shows for a stored index: the index
// itself when listed, else -1 (no selection).
inline int ListPosition(int index, int count) {
    return Selects(index, count) ? index : -1;
}

}  // namespace nadri
