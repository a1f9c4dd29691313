// The program's folder, in front of every picture, sound and movie name.
#pragma once

#include <string>

// The game program's folder ending with its separator; rebuilt on every call.
std::string GetBasePath();
