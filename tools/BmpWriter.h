// Windows bitmap files of a canvas: 8 bits with a palette when it holds at most 256 colours, else
// 24 bits; uncompressed, bottom-up, with the 40-byte header every reader takes.
#pragma once

#include <string>

#include "tools/Canvas.h"

namespace demo {

std::string EncodeBmp(const Canvas& canvas);

}  // namespace demo
