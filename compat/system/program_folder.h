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

// Makes ProgramFolder() return `folder` from now on: the game runs in the folder it
// was started in, wherever its binary lies. An empty text gives the binary's folder
// back. A missing final '/' is added.
void SetProgramFolder(std::string_view folder);

// The same, for tests that load files from a temporary folder.
void SetProgramFolderForTest(std::string_view folder);

}  // namespace compat::system
