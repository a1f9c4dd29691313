#pragma once
// The folder the game program lives in; every data file is named relative to it.

#include <string>
#include <string_view>

namespace compat::system {

// The program's folder, ending with a '/'.
std::string ProgramFolder();

// The folder part of a program path, ending with its separator ('/' or '\'):
// everything after the last separator is removed.
std::string FolderOfProgram(std::string_view programPath);

// Makes ProgramFolder() return `folder` (tests that load files from a temporary
// folder); an empty text gives the real folder back. A missing final '/' is added.
void SetProgramFolderForTest(std::string_view folder);

}  // namespace compat::system
