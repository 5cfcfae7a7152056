#pragma once

#include "shell/commandids.h"

class QAbstractButton;

namespace vls::shell {

class CommandRegistry;

// Makes a tool button of the main window run the command `commandId` of the
// registry when clicked. Binding the button again replaces its command (the
// dealer layout switches the order-file buttons that way); the button stays
// enabled only while the command may run.
void BindCommandButton(QAbstractButton* button, CommandRegistry& commands, CommandId commandId);

// Whether a click on the button runs a command bound with BindCommandButton;
// a handler of the button's own then steps aside.
bool IsCommandButton(const QAbstractButton* button);

}  // namespace vls::shell
