#include "platform/BasePath.h"

#include "compat/system/program_folder.h"

// Guard: the folder was built in a 256-byte buffer, cut silently for a deep folder; it
// is now a string of any length.
std::string GetBasePath() {
    return compat::system::ProgramFolder();
}

void SetBasePath(const std::string& folder) {
    compat::system::SetProgramFolder(folder);
}
