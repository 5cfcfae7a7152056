#pragma once

namespace vls::shell {

class CommandRegistry;

// Declares every entry of the main window's menu bar, in menu order, with its
// objectName, built-in caption and caption text number. Handlers come from the
// subsystems that own the commands.
void DeclareMainMenu(CommandRegistry& commands);

}  // namespace vls::shell
