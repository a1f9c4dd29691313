// Writing the game file ("*.kyv") from the editor's document; only the editor
// and the tools that make fighters use it. The format is described in GameFile.h.
#pragma once

#include <string>

#include "fighterdata/GameFile.h"

class CNadriDoc;

namespace fighterdata {

// The document's game file, in the editor's order of records.
std::string GameFileBytes(const CNadriDoc& document);
// Writes the document's game file to a local path; false when the file could
// not be created or written, in which case a file already there is unchanged.
bool WriteGameFile(const CNadriDoc& document, const std::string& path);

}  // namespace fighterdata
