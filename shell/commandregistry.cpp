/*
 * Keeps the main window's commands in three separate lists: declared entries, handler bindings and
 * control placements. The lists are related only by command id, so a handler can be attached
 * before or without a declaration. Running a command goes through isEnabled and binding, and
 * changed() tells listeners to read the enabled states again.
 */
#include "shell/commandregistry.h"

#include <QtGlobal>

namespace vls::shell {

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent) {}

void CommandRegistry::declare(const CommandInfo& info) {
  // Overwriting in place keeps the entry's position, and with it the menu order.
  for (CommandInfo& entry : m_entries) {
    if (entry.id == info.id) {
      entry = info;
      emit changed();
      return;
    }
  }
  m_entries.append(info);
  emit changed();
}

const CommandInfo* CommandRegistry::find(CommandId id) const {
  for (const CommandInfo& entry : m_entries)
    if (entry.id == id) return &entry;
  return nullptr;
}

void CommandRegistry::setHandler(CommandId id, Handler handler, Condition enabled) {
  for (Binding& b : m_bindings) {
    if (b.id == id) {
      b.handler = std::move(handler);
      b.enabled = std::move(enabled);
      emit changed();
      return;
    }
  }
  m_bindings.append({id, std::move(handler), std::move(enabled)});
  emit changed();
}

const CommandRegistry::Binding* CommandRegistry::binding(CommandId id) const {
  // A binding whose handler is empty counts as none, so setting an empty handler disables the
  // command while its slot in the order stays.
  for (const Binding& b : m_bindings)
    if (b.id == id) return b.handler ? &b : nullptr;
  return nullptr;
}

bool CommandRegistry::hasHandler(CommandId id) const { return binding(id) != nullptr; }

QList<CommandId> CommandRegistry::commandIds() const {
  QList<CommandId> ids;
  for (const Binding& b : m_bindings)
    if (b.handler) ids << b.id;
  return ids;
}

bool CommandRegistry::isEnabled(CommandId id) const {
  const Binding* b = binding(id);
  // Without a condition a bound command is enabled; a condition is asked afresh at each call.
  return b && (!b->enabled || b->enabled());
}

void CommandRegistry::place(const Placement& placement) {
  // An empty name compares as the command's id: a nameless placement of email1 and one named
  // email1 in the same place replace each other. No changed() is emitted here.
  for (Placement& p : m_placements)
    if (p.place == placement.place && p.objectName() == placement.objectName()) {
      p = placement;
      return;
    }
  m_placements.append(placement);
}

QList<Placement> CommandRegistry::placements(const QString& place) const {
  QList<Placement> out;
  for (const Placement& p : m_placements)
    if (p.place == place) out << p;
  return out;
}

bool CommandRegistry::trigger(CommandId id) {
  if (!isEnabled(id)) return false;
  // Copy: the handler may replace its own binding while it runs.
  const Handler handler = binding(id)->handler;
  // An exception must not reach the event loop, which cannot carry it: the
  // command ends here and says so. Transactions and files the command had
  // open roll back and close as their scopes unwind.
  auto report = [this, id](const std::exception* error) {
    qWarning("command %s failed: %s", id.utf8(), error ? error->what() : "unknown exception");
    if (m_reportFailure) m_reportFailure(id, error);
  };
  try {
    handler();
  } catch (const std::exception& e) {
    report(&e);
  } catch (...) {
    report(nullptr);
  }
  // True means the handler was started, so a command that ended in an exception returns true as
  // well.
  return true;
}

}  // namespace vls::shell

#include "moc_commandregistry.cpp"
