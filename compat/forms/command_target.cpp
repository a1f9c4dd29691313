/*
 * Runs the handler stored under an id, or returns false when there is none.
 */
#include "compat/forms/command_target.h"

namespace compat::forms {

bool CommandTarget::RunCommand(int id) {
    const auto found = commands_.find(id);
    if (found == commands_.end()) return false;
    // Copied, since a running handler may replace its own map entry.
    Command command = found->second;
    command();
    return true;
}

bool CommandTarget::RunUpdate(CommandState& state) {
    const auto found = updates_.find(state.Id());
    if (found == updates_.end()) return false;
    Update update = found->second;
    update(state);
    return true;
}

}  // namespace compat::forms
