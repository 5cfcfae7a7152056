#pragma once
// A fake input device fed with recorded events, a tree of sysfs entries in a
// temporary folder, and the application the queued deliveries need.

#include "platform/scanner.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace vls::orders::test {

// The application lives until the process ends: destroyed among the statics at
// exit it would outlive the key devices of the key events it saw.
inline void EnsureApplication() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "orders_scanner_device";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
}

inline input_event Event(unsigned short type, unsigned short code, int value) {
  input_event e{};
  e.type = type;
  e.code = code;
  e.value = value;
  return e;
}

inline input_event Key(unsigned short code, int value) { return Event(EV_KEY, code, value); }

// Press and release of each key, one report each, as a scanner sends them.
inline std::vector<input_event> Typed(std::initializer_list<unsigned short> codes) {
  std::vector<input_event> events;
  for (const unsigned short code : codes) {
    for (const int value : {1, 0}) {
      events.push_back(Event(EV_MSC, MSC_SCAN, 0x70000 + code));
      events.push_back(Key(code, value));
      events.push_back(Event(EV_SYN, SYN_REPORT, 0));
    }
  }
  return events;
}

// Hands out its recorded events, then waits until cancelled or, when told so,
// reports the device lost.
class FakeDevice : public InputEventDevice {
 public:
  explicit FakeDevice(std::vector<input_event> events, bool loseAtEnd = false)
      : m_events(events.begin(), events.end()), m_loseAtEnd(loseAtEnd) {}

  ReadStatus read(input_event& event) override {
    std::unique_lock lock(m_mutex);
    if (!m_cancelled && !m_events.empty()) {
      event = m_events.front();
      m_events.pop_front();
      return ReadStatus::Event;
    }
    if (m_loseAtEnd && !m_cancelled) return ReadStatus::Lost;
    m_wake.wait(lock, [this] { return m_cancelled; });
    return ReadStatus::Cancelled;
  }

  void cancel() override {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_wake.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<input_event> m_events;
  bool m_loseAtEnd;
  bool m_cancelled = false;
};

// Opens fake devices by node path; paths it has no device for fail like a
// device node without access.
struct FakeOpener {
  std::map<QString, std::function<std::unique_ptr<InputEventDevice>()>> devices;
  QStringList opened;

  InputDeviceOpener opener() {
    return [this](const QString& path, QString* error) -> std::unique_ptr<InputEventDevice> {
      opened << path;
      const auto it = devices.find(path);
      if (it == devices.end()) {
        *error = path + QStringLiteral(": Permission denied");
        return nullptr;
      }
      return it->second();
    };
  }
};

// The sysfs input class of a few devices in a temporary folder.
class FakeSysfs {
 public:
  // Key bitmaps as the kernel writes them.
  static constexpr const char* Keyboard = "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe";
  static constexpr const char* Mouse = "1f0000 0 0 0 0";

  QString path() const { return m_dir.path(); }

  void add(const QString& node, const QString& vendor, const QString& product, const QString& keys,
           const QString& name = QStringLiteral("device")) {
    const QString device = m_dir.filePath(node + QStringLiteral("/device"));
    QDir().mkpath(device + QStringLiteral("/id"));
    QDir().mkpath(device + QStringLiteral("/capabilities"));
    write(device + QStringLiteral("/id/vendor"), vendor);
    write(device + QStringLiteral("/id/product"), product);
    write(device + QStringLiteral("/capabilities/key"), keys);
    write(device + QStringLiteral("/name"), name);
  }

 private:
  static void write(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8() + '\n');
  }
  QTemporaryDir m_dir;
};

}  // namespace vls::orders::test
