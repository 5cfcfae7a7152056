#pragma once
// The USB barcode scanner as a device: a keyboard-like input device found by
// its vendor and product id, opened with libevdev, grabbed so that its keys
// never reach the windows, and read in a thread of its own. Every key the
// scanner releases becomes one character, delivered in the thread that owns the
// BarcodeScanner object (the main thread).
//
// Devices are listed from the input class of sysfs ("/sys/class/input/eventN/
// device/{name,id/vendor,id/product,capabilities/key}"), which every user may
// read, so a scanner is recognised even where its device node cannot be opened
// (no access to /dev/input); the node is opened only for a scanner. Both
// folders can be given, so tests list a tree of their own and feed recorded
// events through a device of their own (InputEventDevice).
//
// What a code means is not decided here: see orders/scanner/.

#include <linux/input.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vls {

// One event device of the system.
struct InputDeviceInfo {
  QString node;  // the device node's name: "event3"
  quint16 vendor = 0;
  quint16 product = 0;
  QString productName;      // the device's own name, for people reading the log
  bool typesCodes = false;  // has Enter and the ten digit keys: it can type a code

  // Vendor then product id, four upper-case hexadecimal digits each: "08FF0009".
  QString idText() const;
  // The device name that the scanner settings are compared with:
  // "VID_08FF&PID_0009".
  QString deviceName() const;
};

// The scanner identifier settings: hdev_scaner, pid_scaner and pid_scaner1.
struct ScannerIds {
  QString hdev;
  QString pid;
  QString pid1;
};

// Whether the device name holds one of the three texts as a case-sensitive
// substring; an empty text matches nothing. One such device anywhere in the
// list is what makes the program listen to the scanner at all.
bool NameNamesScanner(const InputDeviceInfo& device, const ScannerIds& ids);

// Whether the keys of a device are the scanner's: its id text holds `hdev`, or
// its name holds `pid` or `pid1` (case-sensitive; an empty text matches nothing).
bool IsScannerDevice(const InputDeviceInfo& device, const ScannerIds& ids);

// The event devices described in `sysClassInput`, in the order of their node
// numbers. Entries that are no event device or cannot be read are left out; a
// missing folder gives an empty list.
QList<InputDeviceInfo> ListInputDevices(const QString& sysClassInput = QStringLiteral("/sys/class/input"));

// Turns the key events of one device into the characters it types, as a
// US-layout keyboard types them: a key counts when it is released (presses and
// auto-repeats give nothing), Enter and keypad Enter give '\r', and a shifted
// key its shifted character. The character is fixed when the key goes down, so a
// scanner that lets go of Shift before the key itself (both in one report)
// still types the shifted character. Keys without a character (Shift, Ctrl,
// function keys, arrows, ...) give nothing.
class ScanKeyTranslator {
 public:
  std::optional<QChar> feed(const input_event& event);

 private:
  bool shiftHeld() const { return m_leftShift || m_rightShift; }
  bool m_leftShift = false;
  bool m_rightShift = false;
  std::map<unsigned, QChar> m_down;  // key code -> character fixed at its press
};

// One opened input device. read() and cancel() are the only calls made from two
// threads: read() in the reader thread, cancel() from the owner.
class InputEventDevice {
 public:
  enum class ReadStatus { Event, Cancelled, Lost };
  virtual ~InputEventDevice() = default;
  // Waits for the next event. Cancelled once cancel() was called (also for a
  // read already waiting); Lost when the device is gone or fails.
  virtual ReadStatus read(input_event& event) = 0;
  virtual void cancel() = 0;
};

// Opens a device node for reading and grabs it for this program alone; null
// with a reason in *error when either fails.
using InputDeviceOpener = std::function<std::unique_ptr<InputEventDevice>(const QString& nodePath, QString* error)>;

// The libevdev opener.
std::unique_ptr<InputEventDevice> OpenEvdevDevice(const QString& nodePath, QString* error);

class BarcodeScanner : public QObject {
  Q_OBJECT
 public:
  enum class StartResult {
    NoScanner,    // no listed device is the configured scanner: nothing is read
    Reading,      // at least one scanner device is opened, grabbed and read
    Unavailable,  // the scanner is there but none of its devices could be opened
  };

  explicit BarcodeScanner(QObject* parent = nullptr);
  // Device nodes are opened as devInput + "/" + node, with `opener`.
  BarcodeScanner(InputDeviceOpener opener, QString devInput, QObject* parent = nullptr);
  ~BarcodeScanner() override;  // stops every reader

  // Stops what is read now; then, when a device of `devices` names the scanner,
  // opens every device that is the scanner and types codes, and reads each in a
  // thread of its own.
  StartResult start(const QList<InputDeviceInfo>& devices, const ScannerIds& ids);
  // Stops and closes every device; waits for the reader threads to end.
  void stop();
  // Nodes being read now.
  QStringList readingNodes() const;
  // Why each device of the last start that was not opened was refused.
  QStringList openErrors() const { return m_openErrors; }

 signals:
  // One character typed by the scanner ('\r' for Enter).
  void keyTyped(QChar c);
  // A device being read went away (unplugged) and is no longer read.
  void deviceLost(const QString& node);

 private:
  struct Reader;
  void readLoop(Reader* reader);

  InputDeviceOpener m_opener;
  QString m_devInput;
  std::vector<std::unique_ptr<Reader>> m_readers;
  QStringList m_openErrors;
};

}  // namespace vls
