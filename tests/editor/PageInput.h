#pragma once
// The user's clicks on the controls of the record pages.

#include <string>

#include "compat/forms/controls.h"

namespace nadri_test {

// The user clicks item `index` in the open list of a selector combo.
void PickFromSelector(compat::forms::ComboBox& selector, int index);
// The user replaces the text of a selector's edit field by typing.
void TypeIntoSelector(compat::forms::ComboBox& selector, const std::string& text);
// The user clicks a push button.
void ClickButton(compat::forms::Button& button);

}  // namespace nadri_test
