#pragma once

#include "shell/commandregistry.h"

#include <memory>
#include <span>

namespace vls::shell {

// One row of a subsystem's command table: the command, the named function
// that runs it and the one that says whether it may run now. Both are handed
// the subsystem's environment, what its commands need of the running program
// (the shell, the current order, the prompt…), made once by the registration.
template <class Env>
struct CommandRow {
  CommandId id;
  void (*run)(Env& env);
  // Asked whenever the menus are shown or refreshed; none: whenever the
  // subsystem is there.
  bool (*enabled)(Env& env) = nullptr;
};

// Attaches the handler of every row; the environment lives as long as the
// handlers do.
template <class Env>
void AttachCommands(CommandRegistry& commands, const std::shared_ptr<Env>& env, std::span<const CommandRow<Env>> rows) {
  for (const CommandRow<Env>& row : rows) {
    CommandRegistry::Condition enabled;
    if (row.enabled) enabled = [env, test = row.enabled] { return test(*env); };
    commands.setHandler(
        row.id, [env, run = row.run] { run(*env); }, std::move(enabled));
  }
}

template <class Env, std::size_t N>
void AttachCommands(CommandRegistry& commands, const std::shared_ptr<Env>& env, const CommandRow<Env> (&rows)[N]) {
  AttachCommands(commands, env, std::span<const CommandRow<Env>>(rows));
}

}  // namespace vls::shell
