// The program's folder, in front of every picture, sound and movie name.
#pragma once

#include <string>

// The game program's folder ending with its separator; rebuilt on every call.
std::string GetBasePath();

// Makes `folder` the game program's folder: the game's data lives in the folder it
// was started in, which is where its files are counted and searched too.
void SetBasePath(const std::string& folder);
