/*
 * Finds the barcode scanner among the system's input devices and turns its key events into
 * characters. Device descriptions come from sysfs text files; start() picks the scanner out of
 * them by its ids and opens each matching node through the opener. Each opened device gets a
 * Reader with its own thread, where readLoop() takes events from the device, passes them through a
 * ScanKeyTranslator and posts the results to the thread of the BarcodeScanner. stop() cancels the
 * devices, joins the threads and only then destroys what they use.
 */
#include "platform/scanner.h"

#include <libevdev/libevdev.h>

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vls {

namespace {

QString Hex4(quint16 value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

// The empty check is needed because QString::contains finds an empty text in every string, so a
// blank setting would otherwise match every device.
bool Holds(const QString& text, const QString& part) {
  return !part.isEmpty() && text.contains(part, Qt::CaseSensitive);
}

// A small sysfs attribute file, without its line end; nothing when unreadable.
std::optional<QString> ReadAttribute(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.read(4096)).trimmed();
}

// Parses the bare hexadecimal text of an id file, such as "08ff". The range is checked before the
// narrowing, since 0x108FF would otherwise be cut down to 0x08FF and pass for another id.
std::optional<quint16> ReadHexId(const QString& path) {
  const auto text = ReadAttribute(path);
  if (!text) return std::nullopt;
  bool ok = false;
  const uint value = text->toUInt(&ok, 16);
  if (!ok || value > 0xFFFF) return std::nullopt;
  return quint16(value);
}

// The key bitmap of sysfs is a list of hexadecimal words, most significant
// first; Enter (28) and the digit keys (2 to 11) are below bit 32, so they sit
// in the last word whatever the word size of the kernel.
bool BitmapTypesCodes(const QString& bitmap) {
  const QStringList words = bitmap.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return false;
  bool ok = false;
  // For example, a last word of 10000ffc has bit 28 and bits 2 to 11 set, so the device types
  // codes; 10000ff8 lacks bit 2, the digit 1, and does not.
  const qulonglong low = words.last().toULongLong(&ok, 16);
  if (!ok) return false;
  const auto has = [low](unsigned code) { return (low >> code) & 1ULL; };
  if (!has(KEY_ENTER)) return false;
  for (unsigned code = KEY_1; code <= KEY_0; ++code)
    if (!has(code)) return false;
  return true;
}

// Skips the five letters of "event" so that nodes sort by number: event2 comes before event10,
// which a text sort would reverse.
int NodeNumber(const QString& node) { return node.mid(5).toInt(); }

}  // namespace

QString InputDeviceInfo::idText() const { return Hex4(vendor) + Hex4(product); }

QString InputDeviceInfo::deviceName() const {
  return QStringLiteral("VID_") + Hex4(vendor) + QStringLiteral("&PID_") + Hex4(product);
}

// Compares hdev with the "VID_...&PID_..." name, while IsScannerDevice compares it with the bare
// digits. An hdev of "08FF0009" is therefore found by IsScannerDevice but not here, whereas "08FF"
// is found by both.
bool NameNamesScanner(const InputDeviceInfo& device, const ScannerIds& ids) {
  const QString name = device.deviceName();
  return Holds(name, ids.hdev) || Holds(name, ids.pid) || Holds(name, ids.pid1);
}

bool IsScannerDevice(const InputDeviceInfo& device, const ScannerIds& ids) {
  const QString name = device.deviceName();
  return Holds(device.idText(), ids.hdev) || Holds(name, ids.pid) || Holds(name, ids.pid1);
}

QList<InputDeviceInfo> ListInputDevices(const QString& sysClassInput) {
  static const QRegularExpression eventNode(QStringLiteral("^event[0-9]{1,6}$"));
  QList<InputDeviceInfo> devices;
  const QDir dir(sysClassInput);
  for (const QString& node : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
    if (!eventNode.match(node).hasMatch()) continue;
    const QString device = dir.filePath(node) + QStringLiteral("/device/");
    const auto vendor = ReadHexId(device + QStringLiteral("id/vendor"));
    const auto product = ReadHexId(device + QStringLiteral("id/product"));
    // Without both ids there is nothing to compare, so the node is left out. A missing name or key
    // bitmap only leaves that member empty or false.
    if (!vendor || !product) continue;
    InputDeviceInfo info;
    info.node = node;
    info.vendor = *vendor;
    info.product = *product;
    info.productName = ReadAttribute(device + QStringLiteral("name")).value_or(QString());
    info.typesCodes = BitmapTypesCodes(ReadAttribute(device + QStringLiteral("capabilities/key")).value_or(QString()));
    devices.append(info);
  }
  std::sort(devices.begin(), devices.end(),
            [](const InputDeviceInfo& a, const InputDeviceInfo& b) { return NodeNumber(a.node) < NodeNumber(b.node); });
  return devices;
}

// ---- key translation

namespace {

struct KeyChars {
  unsigned code;
  char plain;
  char shifted;
};

// The US layout, as a scanner in its default keyboard mode types.
constexpr KeyChars kUsKeys[] = {
    {KEY_1, '1', '!'},          {KEY_2, '2', '@'},          {KEY_3, '3', '#'},           {KEY_4, '4', '$'},
    {KEY_5, '5', '%'},          {KEY_6, '6', '^'},          {KEY_7, '7', '&'},           {KEY_8, '8', '*'},
    {KEY_9, '9', '('},          {KEY_0, '0', ')'},          {KEY_MINUS, '-', '_'},       {KEY_EQUAL, '=', '+'},
    {KEY_Q, 'q', 'Q'},          {KEY_W, 'w', 'W'},          {KEY_E, 'e', 'E'},           {KEY_R, 'r', 'R'},
    {KEY_T, 't', 'T'},          {KEY_Y, 'y', 'Y'},          {KEY_U, 'u', 'U'},           {KEY_I, 'i', 'I'},
    {KEY_O, 'o', 'O'},          {KEY_P, 'p', 'P'},          {KEY_LEFTBRACE, '[', '{'},   {KEY_RIGHTBRACE, ']', '}'},
    {KEY_A, 'a', 'A'},          {KEY_S, 's', 'S'},          {KEY_D, 'd', 'D'},           {KEY_F, 'f', 'F'},
    {KEY_G, 'g', 'G'},          {KEY_H, 'h', 'H'},          {KEY_J, 'j', 'J'},           {KEY_K, 'k', 'K'},
    {KEY_L, 'l', 'L'},          {KEY_SEMICOLON, ';', ':'},  {KEY_APOSTROPHE, '\'', '"'}, {KEY_GRAVE, '`', '~'},
    {KEY_BACKSLASH, '\\', '|'}, {KEY_Z, 'z', 'Z'},          {KEY_X, 'x', 'X'},           {KEY_C, 'c', 'C'},
    {KEY_V, 'v', 'V'},          {KEY_B, 'b', 'B'},          {KEY_N, 'n', 'N'},           {KEY_M, 'm', 'M'},
    {KEY_COMMA, ',', '<'},      {KEY_DOT, '.', '>'},        {KEY_SLASH, '/', '?'},       {KEY_SPACE, ' ', ' '},
    {KEY_KP0, '0', '0'},        {KEY_KP1, '1', '1'},        {KEY_KP2, '2', '2'},         {KEY_KP3, '3', '3'},
    {KEY_KP4, '4', '4'},        {KEY_KP5, '5', '5'},        {KEY_KP6, '6', '6'},         {KEY_KP7, '7', '7'},
    {KEY_KP8, '8', '8'},        {KEY_KP9, '9', '9'},        {KEY_KPDOT, '.', '.'},       {KEY_KPMINUS, '-', '-'},
    {KEY_KPPLUS, '+', '+'},     {KEY_KPASTERISK, '*', '*'}, {KEY_KPSLASH, '/', '/'},     {KEY_ENTER, '\r', '\r'},
    {KEY_KPENTER, '\r', '\r'},
};

std::optional<QChar> KeyChar(unsigned code, bool shift) {
  for (const KeyChars& k : kUsKeys)
    if (k.code == code) return QChar(QLatin1Char(shift ? k.shifted : k.plain));
  return std::nullopt;
}

}  // namespace

std::optional<QChar> ScanKeyTranslator::feed(const input_event& event) {
  if (event.type != EV_KEY) return std::nullopt;
  const unsigned code = event.code;
  const bool down = event.value != 0;  // 1 press, 2 auto-repeat, 0 release
  if (code == KEY_LEFTSHIFT) {
    m_leftShift = down;
    return std::nullopt;
  }
  if (code == KEY_RIGHTSHIFT) {
    m_rightShift = down;
    return std::nullopt;
  }
  // Only a real press fixes the character; an auto-repeat arriving after Shift was let go would
  // otherwise replace it. Shift down, A down, Shift up, A up stores 'A' at the second event and
  // returns it at the fourth.
  if (event.value == 1) {
    if (const auto c = KeyChar(code, shiftHeld())) m_down[code] = *c;
    return std::nullopt;
  }
  if (event.value != 0) return std::nullopt;
  const auto pressed = m_down.find(code);
  if (pressed != m_down.end()) {
    const QChar c = pressed->second;
    m_down.erase(pressed);
    return c;
  }
  // A release whose press came before the device was opened.
  return KeyChar(code, shiftHeld());
}

// ---- libevdev device

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Owns both descriptors and the libevdev handle. cancel() touches only m_cancelled and m_wake,
// while m_syncing and the handle belong to the thread that calls read(). That thread must have
// ended before destruction.
class EvdevDevice final : public InputEventDevice {
 public:
  EvdevDevice(int fd, int wake, libevdev* dev) : m_fd(fd), m_wake(wake), m_dev(dev) {}
  ~EvdevDevice() override {
    // The handle goes first because it still works on m_fd; libevdev_free leaves that descriptor
    // open, so it is closed here.
    libevdev_grab(m_dev, LIBEVDEV_UNGRAB);
    libevdev_free(m_dev);
    ::close(m_fd);
    ::close(m_wake);
  }

  ReadStatus read(input_event& event) override {
    for (;;) {
      // Looked at before each fetch, so a cancel also takes effect while events keep coming and
      // poll() is never reached.
      if (m_cancelled.load()) return ReadStatus::Cancelled;
      if (m_syncing) {
        // After dropped events libevdev hands the state changes that were
        // missed (key releases among them) as a series of its own.
        if (libevdev_next_event(m_dev, LIBEVDEV_READ_FLAG_SYNC, &event) == LIBEVDEV_READ_STATUS_SYNC)
          return ReadStatus::Event;
        m_syncing = false;
        continue;
      }
      const int rc = libevdev_next_event(m_dev, LIBEVDEV_READ_FLAG_NORMAL, &event);
      if (rc == LIBEVDEV_READ_STATUS_SUCCESS) return ReadStatus::Event;
      if (rc == LIBEVDEV_READ_STATUS_SYNC) {
        m_syncing = true;
        continue;
      }
      // Only -EAGAIN means that the queue is empty. Waiting before that could sleep while libevdev
      // still holds events it has already taken from the descriptor.
      if (rc != -EAGAIN) return ReadStatus::Lost;
      pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return ReadStatus::Lost;
      }
      if (fds[1].revents != 0) return ReadStatus::Cancelled;
      if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return ReadStatus::Lost;
    }
  }

  void cancel() override {
    // The flag serves a thread that is not waiting, the eventfd one that is. Its counter is never
    // read back, so it stays readable: a cancel that falls between the flag test and poll() makes
    // that poll() return at once.
    m_cancelled.store(true);
    const quint64 one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
  }

 private:
  int m_fd;
  int m_wake;
  libevdev* m_dev;
  bool m_syncing = false;
  std::atomic<bool> m_cancelled{false};
};

}  // namespace

std::unique_ptr<InputEventDevice> OpenEvdevDevice(const QString& nodePath, QString* error) {
  const auto fail = [&](const QString& why) -> std::unique_ptr<InputEventDevice> {
    if (error) *error = QStringLiteral("%1: %2").arg(nodePath, why);
    return nullptr;
  };
  // O_NONBLOCK makes an empty queue return -EAGAIN, which read() relies on to reach its poll()
  // with the wake descriptor.
  const int fd = ::open(QFile::encodeName(nodePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(ErrnoText(errno));
  libevdev* dev = nullptr;
  if (const int rc = libevdev_new_from_fd(fd, &dev); rc < 0) {
    ::close(fd);
    return fail(QStringLiteral("no input device (%1)").arg(ErrnoText(-rc)));
  }
  if (const int rc = libevdev_grab(dev, LIBEVDEV_GRAB); rc < 0) {
    libevdev_free(dev);
    ::close(fd);
    return fail(rc == -EBUSY ? QStringLiteral("taken by another program") : ErrnoText(-rc));
  }
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    // Kept before the clean-up calls, which may overwrite errno.
    const int saved = errno;
    libevdev_grab(dev, LIBEVDEV_UNGRAB);
    libevdev_free(dev);
    ::close(fd);
    return fail(ErrnoText(saved));
  }
  return std::make_unique<EvdevDevice>(fd, wake, dev);
}

// ---- the scanner

struct BarcodeScanner::Reader {
  QString node;
  std::unique_ptr<InputEventDevice> device;
  // Must be joined before the Reader is destroyed, since destroying a joinable std::thread ends
  // the program.
  std::thread thread;
  std::atomic<bool> lost{false};
};

BarcodeScanner::BarcodeScanner(QObject* parent)
    : BarcodeScanner(&OpenEvdevDevice, QStringLiteral("/dev/input"), parent) {}

BarcodeScanner::BarcodeScanner(InputDeviceOpener opener, QString devInput, QObject* parent)
    : QObject(parent), m_opener(std::move(opener)), m_devInput(std::move(devInput)) {}

BarcodeScanner::~BarcodeScanner() { stop(); }

BarcodeScanner::StartResult BarcodeScanner::start(const QList<InputDeviceInfo>& devices, const ScannerIds& ids) {
  // Earlier readers must let go of their grabs first, or opening the same node again would fail as
  // taken.
  stop();
  m_openErrors.clear();
  const bool named = std::any_of(devices.begin(), devices.end(),
                                 [&ids](const InputDeviceInfo& d) { return NameNamesScanner(d, ids); });
  if (!named) return StartResult::NoScanner;
  bool anyScanner = false;
  for (const InputDeviceInfo& device : devices) {
    if (!device.typesCodes || !IsScannerDevice(device, ids)) continue;
    anyScanner = true;
    QString error;
    auto opened = m_opener(m_devInput + QLatin1Char('/') + device.node, &error);
    if (!opened) {
      m_openErrors.append(error);
      continue;
    }
    auto reader = std::make_unique<Reader>();
    reader->node = device.node;
    reader->device = std::move(opened);
    // The Reader lives on the heap, so this pointer stays valid when the vector grows. It is
    // stored before its thread starts, and so stop() finds it.
    Reader* raw = reader.get();
    m_readers.push_back(std::move(reader));
    raw->thread = std::thread([this, raw] { readLoop(raw); });
  }
  if (!m_readers.empty()) return StartResult::Reading;
  return anyScanner ? StartResult::Unavailable : StartResult::NoScanner;
}

void BarcodeScanner::stop() {
  // All are cancelled before the first join, so the waits overlap rather than add up.
  for (auto& reader : m_readers) reader->device->cancel();
  for (auto& reader : m_readers)
    if (reader->thread.joinable()) reader->thread.join();
  m_readers.clear();
}

// A lost reader stays in m_readers until the next stop() or start(), so it is filtered out here.
QStringList BarcodeScanner::readingNodes() const {
  QStringList nodes;
  for (const auto& reader : m_readers)
    if (!reader->lost.load()) nodes.append(reader->node);
  return nodes;
}

void BarcodeScanner::readLoop(Reader* reader) {
  // One translator for each device, so Shift held on one cannot change the characters of another.
  ScanKeyTranslator translator;
  input_event event{};
  for (;;) {
    switch (reader->device->read(event)) {
      case InputEventDevice::ReadStatus::Event:
        // Posted to the thread of this object, so the signal is not emitted from the reader
        // thread, and stop() can join without the reader waiting on its caller.
        if (const auto c = translator.feed(event))
          QMetaObject::invokeMethod(
              this, [this, ch = *c] { emit keyTyped(ch); }, Qt::QueuedConnection);
        break;
      case InputEventDevice::ReadStatus::Cancelled:
        return;
      case InputEventDevice::ReadStatus::Lost:
        // Stored before the signal is posted, so a slot of deviceLost() no longer sees the node in
        // readingNodes(). The node name is copied into the call because the Reader may be gone
        // when it runs.
        reader->lost.store(true);
        QMetaObject::invokeMethod(
            this, [this, node = reader->node] { emit deviceLost(node); }, Qt::QueuedConnection);
        return;
    }
  }
}

}  // namespace vls

#include "moc_scanner.cpp"
