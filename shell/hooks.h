#pragma once

#include <memory>
#include <typeinfo>
#include <typeindex>
#include <unordered_map>

namespace vls::shell {

// Hooks that a subsystem's windows read and a later subsystem fills in its
// registration, one object of each hook type per running program. The type
// belongs to the subsystem whose windows call the hooks (a struct of
// std::function members beside its registration function); a subsystem listed
// after it in the build order sets them, so the lower one never names the
// higher one. Every registration runs before start-up, in its own order:
// read a hook when it is used (a click, a window being made), never while
// registering. An empty hook means its subsystem is not part of the program,
// and the command it would serve stays disabled.
//
// Copies share one set of hooks: a registration may keep a copy of its
// ShellParts and still sees what later registrations set.
class Hooks {
 public:
  template <class T>
  T& of() const {
    std::shared_ptr<void>& held = (*m_hooks)[std::type_index(typeid(T))];
    if (!held) held = std::make_shared<T>();
    return *static_cast<T*>(held.get());
  }

 private:
  std::shared_ptr<std::unordered_map<std::type_index, std::shared_ptr<void>>> m_hooks =
      std::make_shared<std::unordered_map<std::type_index, std::shared_ptr<void>>>();
};

}  // namespace vls::shell
