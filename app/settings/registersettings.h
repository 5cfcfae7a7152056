#pragma once

// How the settings join the running program: the command "Настройки" opens
// the settings dialog; the warehouse, production planning and document-number
// commands open their windows once those windows are registered, and stay
// disabled until then.

#include <QString>

#include <functional>

class QWidget;

namespace vls::shell {
struct ShellParts;
}

namespace vls::settings {

void RegisterSettings(vls::shell::ShellParts& parts);

// A page that another subsystem adds to the settings dialog: made once with
// the dialog, filled before each showing, stored after OK (a non-empty
// result is a failure the user is told of).
struct SettingsPage {
  int captionText = -1;
  std::function<QWidget*(QWidget* parent)> make;
  std::function<void(QWidget* page)> load;
  std::function<QString(QWidget* page)> save;
};
void AddSettingsPage(QWidget* mainWindow, SettingsPage page);

}  // namespace vls::settings
