// A demo fighter as the editor's document: its actions from one table, its character with the
// movement, reaction and victory actions, commands, status display and computer play.
#pragma once

#include <memory>

#include "fighterdata/NadriDoc.h"
#include "tools/FighterStyle.h"

namespace demo {

// The folder of a fighter as the game names it, ending with a backslash ("fighter\Aoi\").
std::string FighterFolder(const FighterStyle& style);

// The whole fighter, with its data folder set to its folder below the game folder.
std::unique_ptr<CNadriDoc> BuildFighterDocument(const FighterStyle& style);

}  // namespace demo
