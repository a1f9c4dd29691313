// The demo fighters' pictures, drawn in code: a jointed figure in the fighter's colours for every
// pose, its effects, its status display and the pictures the menus show of it.
#pragma once

#include "tools/Canvas.h"
#include "tools/FighterStyle.h"

namespace demo {

// Every body pose is drawn on a canvas of this size with the foot point at the middle of its bottom
// edge, so the game's placement (picture centred on x, bottom on y) stands the figure on it.
inline constexpr int BODY_CANVAS = 128;

// Numbered picture `picture` (a PictureId) of the fighter.
Canvas FighterPicture(const FighterStyle& style, int picture);
// Where the hand or foot of the attacking limb of a body pose lies, relative to the foot point of
// a fighter facing right, in screen pixels.
Point ReachPoint(const FighterStyle& style, int picture, Reach reach);

Canvas FacePicture(const FighterStyle& style);         // 42 x 52, the character select's cell
Canvas NamePicture(const FighterStyle& style);         // the fighter's name
Canvas ImagePicture(const FighterStyle& style);        // the large figure of the character select
Canvas WinPicture(const FighterStyle& style);          // the winner screen's picture
Canvas ExplanationPicture(const FighterStyle& style);  // the moves list

}  // namespace demo
