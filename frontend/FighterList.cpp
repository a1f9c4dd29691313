#include "frontend/FighterList.h"

#include "platform/FileSearch.h"

std::vector<std::string> ListFighters() {
    std::vector<std::string> list;
    for (const FoundFile& entry : SearchFiles("fighter\\*.*")) {
        if (static_cast<int>(list.size()) >= MAX_LISTED_FIGHTERS) break;
        if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
        const std::string folder = "fighter\\" + entry.name + "\\";
        // Guard: a path that did not fit its 260-byte string overran it; such a folder is skipped.
        if (folder.size() > MAX_FIGHTER_PATH) continue;
        if (!FileFoundIn(folder, "bmp\\face.bmp")) continue;
        if (!FileFoundIn(folder, "bmp\\name.bmp")) continue;
        list.push_back(folder);
    }
    return list;
}

namespace {

int InPage(const FighterCursor& c) {
    return c.cursor - FIGHTERS_PER_PAGE * c.page;
}

}  // namespace

bool StepUp(FighterCursor& c) {
    if (InPage(c) >= PAGE_COLUMNS) c.cursor -= PAGE_COLUMNS;
    return false;
}

bool StepDown(FighterCursor& c) {
    if (InPage(c) < FIGHTERS_PER_PAGE - PAGE_COLUMNS) c.cursor += PAGE_COLUMNS;
    return false;
}

bool StepRight(FighterCursor& c, int count) {
    if (c.cursor % PAGE_COLUMNS < PAGE_COLUMNS - 1) {
        ++c.cursor;
        return false;
    }
    // From the last column to the first column of the same row on the next page; from
    // the last page back to page 0.
    if (count / FIGHTERS_PER_PAGE > c.page) {
        ++c.page;
        c.cursor += FIGHTERS_PER_PAGE - PAGE_COLUMNS + 1;
    } else {
        c.page = 0;
        c.cursor = (c.cursor + FIGHTERS_PER_PAGE - PAGE_COLUMNS + 1) % FIGHTERS_PER_PAGE;
    }
    return true;
}

bool StepLeft(FighterCursor& c, int count) {
    if (c.cursor % PAGE_COLUMNS > 0) {
        --c.cursor;
        return false;
    }
    if (c.page > 0) {
        --c.page;
        c.cursor -= FIGHTERS_PER_PAGE - PAGE_COLUMNS + 1;
    } else {
        c.page = count / FIGHTERS_PER_PAGE;
        c.cursor = FIGHTERS_PER_PAGE * c.page + c.cursor % FIGHTERS_PER_PAGE + PAGE_COLUMNS - 1;
    }
    return true;
}
