// The stage pictures under "stage\".
#pragma once

#include <string>
#include <vector>

inline constexpr int MAX_LISTED_STAGES = 500;

// "stage\" + file name of each picture "stage\*.bmp", in the order of the search,
// at most MAX_LISTED_STAGES.
std::vector<std::string> ListStages();
