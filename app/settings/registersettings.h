#pragma once

// How the settings join the running program: the command "Настройки" opens
// the settings dialog; the warehouse, production planning and document-number
// commands open their windows once those windows are registered, and stay
// disabled until then.

namespace vls::shell {
struct ShellParts;
}

namespace vls::settings {

void RegisterSettings(vls::shell::ShellParts& parts);

}  // namespace vls::settings
