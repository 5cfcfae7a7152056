#pragma once
// A settings store's lock file held for a while, as another program that is
// writing the same store holds it: every write of the store waits that long.

#include <QLockFile>
#include <QString>

#include <chrono>
#include <thread>

namespace vls::test {

class HeldStoreLock {
 public:
  HeldStoreLock(const QString& storeFile, std::chrono::milliseconds howLong) : m_lock(storeFile + ".lock") {
    m_held = m_lock.tryLock(0);
    if (m_held)
      m_release = std::thread([this, howLong] {
        std::this_thread::sleep_for(howLong);
        m_lock.unlock();
      });
  }
  ~HeldStoreLock() {
    if (m_release.joinable()) m_release.join();
  }
  HeldStoreLock(const HeldStoreLock&) = delete;
  HeldStoreLock& operator=(const HeldStoreLock&) = delete;

  bool held() const { return m_held; }

 private:
  QLockFile m_lock;
  bool m_held = false;
  std::thread m_release;
};

}  // namespace vls::test
