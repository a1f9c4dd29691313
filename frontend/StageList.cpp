/*
 * Collects the paths of the stage pictures; folders are skipped and do not count towards the
 * limit.
 */
#include "frontend/StageList.h"

#include "platform/FileSearch.h"

std::vector<std::string> ListStages() {
    std::vector<std::string> list;
    for (const FoundFile& entry : SearchFiles("stage\\*.bmp")) {
        if (static_cast<int>(list.size()) >= MAX_LISTED_STAGES) break;
        if (entry.isFolder) continue;
        list.push_back("stage\\" + entry.name);
    }
    return list;
}
