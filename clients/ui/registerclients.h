#pragma once

// How the clients and users join the running program: the clients window
// from the "Клиенты" command and the order card, the card's client picker
// ("...") and client panel ("i"), the staff command's window (from which the
// full administration window opens), the branches, factories, stores and
// component types commands, and the dealer details command.

#include <functional>

namespace vls::shell {
struct ShellParts;
}

namespace vls::clients::ui {

void RegisterClients(vls::shell::ShellParts& parts);

// What the clients and users windows take from subsystems built after them,
// which set these in their registration (parts.hooks.of<ClientsHooks>()).
struct ClientsHooks {
  // Prints the badge of user `idMan`; empty: the windows offer no badge.
  std::function<void(int idMan)> printBadge;
};

}  // namespace vls::clients::ui
