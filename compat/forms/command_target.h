#pragma once
// Menu and accelerator commands, routed by id from the view through the
// document's target and the frame to the application: the first target with
// a handler runs it.

#include <functional>
#include <map>

namespace compat::forms {

// What an update handler may change about a menu item before it shows.
class CommandState {
  public:
    explicit CommandState(int id) : id_(id) {}
    int Id() const { return id_; }
    void Enable(bool enable) {
        enabled_ = enable;
        enableSet_ = true;
    }
    bool Enabled() const { return enabled_; }
    bool EnableWasSet() const { return enableSet_; }

  private:
    int id_;
    bool enabled_ = true;
    bool enableSet_ = false;
};

class CommandTarget {
  public:
    using Command = std::function<void()>;
    using Update = std::function<void(CommandState&)>;

    virtual ~CommandTarget() = default;
    void OnCommand(int id, Command command) { commands_[id] = std::move(command); }
    void OnUpdateCommand(int id, Update update) { updates_[id] = std::move(update); }
    bool HasCommand(int id) const { return commands_.count(id) != 0; }
    // Runs the handler if this target has one.
    bool RunCommand(int id);
    bool RunUpdate(CommandState& state);

  private:
    std::map<int, Command> commands_;
    std::map<int, Update> updates_;
};

}  // namespace compat::forms
