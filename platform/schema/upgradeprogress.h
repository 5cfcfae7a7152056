#pragma once

// How far the schema upgrade of a start got, for the splash that tells it.
//
// The upgrade runs on the thread of its connection and counts its steps here
// (each table, column set or index it makes, each row it rebuilds a search
// index from); the thread that shows the splash reads percent() meanwhile.
// Nothing is told while there is no work: a start on an up-to-date database,
// or on a new one whose tables hold no rows yet, shows no upgrade at all.

#include <QtGlobal>

#include <atomic>
#include <functional>

namespace vls::schema {

class UpgradeProgress {
 public:
  // `told`, when given, hears every new percentage on the upgrade's thread.
  explicit UpgradeProgress(std::function<void(int percent)> told = {});

  // The steps of the upgrade, once they are known; none: nothing to tell.
  void plan(int steps);
  // The running step, `weight` steps long, is `done` of `whole` on its way
  // (rows read, say).
  void within(qint64 done, qint64 whole, int weight = 1);
  // The running step, `weight` steps long, is done; the next one runs.
  void stepDone(int weight = 1);
  // Every step is done and kept.
  void finish();

  // Whether the upgrade has work to tell (from any thread).
  bool working() const { return m_working.load(std::memory_order_acquire); }
  // 0 to 100, never going back; -1 until the upgrade has work (any thread).
  int percent() const { return m_percent.load(std::memory_order_acquire); }

 private:
  void tell(double done);

  std::function<void(int)> m_told;
  // Kept on the upgrade's thread alone.
  int m_steps = 0;
  int m_done = 0;
  bool m_finished = false;
  // Read from any thread.
  std::atomic<bool> m_working{false};
  std::atomic<int> m_percent{-1};
};

}  // namespace vls::schema
