#pragma once

// Sets a flag for the length of a scope and gives it back its former value
// on every way out, exceptions included, so that a failing command never
// leaves the order list suspended or its load guard off.

namespace vls::orders {

class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
  ~FlagScope() { m_flag = m_old; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
  bool m_old;
};

}  // namespace vls::orders
