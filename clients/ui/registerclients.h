#pragma once

// How the clients and users join the running program: the clients window
// from the "Клиенты" command and the order card, the card's client picker
// ("...") and client panel ("i"), the staff command's window (from which the
// full administration window opens), the branches, factories, stores and
// component types commands, and the dealer details command.

namespace vls::shell {
struct ShellParts;
}

namespace vls::clients::ui {

void RegisterClients(vls::shell::ShellParts& parts);

}  // namespace vls::clients::ui
