/*
 * Turns counted upgrade steps into a rising percentage: plan() opens the count, within() and
 * stepDone() move it on, and finish() alone brings it to 100.
 */
#include "platform/schema/upgradeprogress.h"

#include <algorithm>
#include <utility>

namespace vls::schema {

UpgradeProgress::UpgradeProgress(std::function<void(int percent)> told) : m_told(std::move(told)) {}

void UpgradeProgress::plan(int steps) {
  if (steps <= 0) return;
  m_steps += steps;
  m_working.store(true, std::memory_order_release);
  tell(m_done);
}

void UpgradeProgress::within(qint64 done, qint64 whole, int weight) {
  if (!working() || whole <= 0) return;
  // m_done stays as it is, so a later call replaces this estimate: with 2 of 8 steps done, 50 of
  // 100 rows tell int(100 * 2.5 / 8) = 31.
  tell(m_done + weight * std::clamp(double(done) / double(whole), 0.0, 1.0));
}

void UpgradeProgress::stepDone(int weight) {
  if (!working()) return;
  m_done = std::min(m_done + weight, m_steps);
  tell(m_done);
}

void UpgradeProgress::finish() {
  if (!working()) return;
  m_finished = true;
  tell(m_steps);
}

void UpgradeProgress::tell(double done) {
  // 100 only once everything is kept: the last step's commit may take a while.
  const int percent = m_finished ? 100 : std::min(99, int(100.0 * done / std::max(1, m_steps)));
  if (percent <= m_percent.load(std::memory_order_relaxed)) return;
  m_percent.store(percent, std::memory_order_release);
  if (m_told) m_told(percent);
}

}  // namespace vls::schema
