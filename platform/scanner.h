#pragma once
// The USB barcode scanner as an input device of its own. A scanner presents
// itself as a keyboard; it is found among the input devices (/dev/input/event*)
// by its vendor and product id, grabbed so that its keys never reach the
// windows, and read in a thread of its own. Its key releases arrive on the
// reader's thread (the main thread) as the key codes the scanner logic reads:
// "0".."9" and "A".."Z" as those characters, Enter as 13.
//
// Device names are composed as "VID_xxxx&PID_xxxx#" followed by the device's
// own name, and id texts as the two ids in hexadecimal ("08FF0009"), so the
// ini keys `pid_scaner`, `pid_scaner1` (texts the name contains) and
// `hdev_scaner` (a text the id text contains) keep their form.

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace vls {

struct InputDeviceInfo {
    QString path;          // /dev/input/eventN
    QString ownName;       // the device's name
    quint16 vendor = 0;
    quint16 product = 0;

    QString idText() const;  // "08FF0009"
    QString name() const;    // "VID_08FF&PID_0009#<own name>"
};

// The devices in `folder` that report keys and can be opened for reading.
QList<InputDeviceInfo> ListInputDevices(const QString& folder = QStringLiteral("/dev/input"));

// The device is the scanner: its id text contains `hdev`, or its name contains
// `pid` or `pid1` (without regard to case). An empty setting matches nothing.
bool IsScannerDevice(const InputDeviceInfo& device, const QString& hdev, const QString& pid, const QString& pid1);

// The key code of an input-event key (KEY_*), 0 for keys a code never holds.
int ScannerKeyCode(unsigned evdevCode);

// One device's key events.
class KeyEventSource {
public:
    struct Event {
        unsigned code = 0;  // KEY_*
        int value = 0;      // 0 release, 1 press, 2 repeat
    };
    virtual ~KeyEventSource();
    // The next key event, waiting at most timeoutMs; nothing when none came.
    virtual std::optional<Event> next(int timeoutMs) = 0;
    // The device is gone (unplugged) or unreadable.
    virtual bool failed() const = 0;
};

// Opens a device for reading, grabbed so its keys reach nothing else. Null
// with *error set when it cannot be opened or grabbed.
std::unique_ptr<KeyEventSource> OpenInputDevice(const QString& path, QString* error = nullptr);

// Reads a source in a thread of its own and hands the key releases to the
// thread this object lives in.
class ScannerReader : public QObject {
    Q_OBJECT
public:
    explicit ScannerReader(QObject* parent = nullptr);
    ~ScannerReader() override;

    void start(std::unique_ptr<KeyEventSource> source);
    void stop();
    bool isRunning() const { return m_thread.joinable(); }

    // Finds the scanner of the settings among the devices of `folder` and
    // starts reading it. False when none matches or none can be opened; `log`
    // (may be null) receives one line per device seen: id text and name.
    bool startMatching(const QString& hdev, const QString& pid, const QString& pid1,
                       const QString& folder = QStringLiteral("/dev/input"), QStringList* log = nullptr);

signals:
    void keyReleased(int keyCode);
    void deviceLost();

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

} // namespace vls
