#pragma once
// Every control a form holds, for owners that use several: each header holds a
// control's facade and its widget.

#include "compat/forms/button.h"
#include "compat/forms/combo_box.h"
#include "compat/forms/edit.h"
#include "compat/forms/list_box.h"
#include "compat/forms/scroll_bar.h"
#include "compat/forms/spin_button.h"
#include "compat/forms/static.h"
#include "compat/forms/tab_strip.h"
#include "compat/forms/window.h"
