#pragma once

#include <QDBusConnection>

namespace vls::shell {
struct ShellParts;
}

namespace vls::automation {
class VLS3Server;
}

namespace vls::automation::ui {

// Offers the automation service on the session bus for as long as the
// program runs. A program started with "--Automation" ends when the last
// caller has left the bus; closing the main window while callers remain asks
// first.
void RegisterAutomation(vls::shell::ShellParts& parts);

// The same on a given bus (tests hand a private one). The service is a child
// of the main window; null when the bus refused it.
VLS3Server* OfferAutomation(vls::shell::ShellParts& parts, const QDBusConnection& bus, bool automationStart);

// The running program's automation service, if any.
VLS3Server* FindAutomationServer(const vls::shell::ShellParts& parts);

}  // namespace vls::automation::ui
