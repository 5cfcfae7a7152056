#include "platform/scanner.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include <libevdev/libevdev.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vls {

QString InputDeviceInfo::idText() const
{
    return QStringLiteral("%1%2").arg(vendor, 4, 16, QLatin1Char('0')).arg(product, 4, 16, QLatin1Char('0')).toUpper();
}

QString InputDeviceInfo::name() const
{
    return QStringLiteral("VID_%1&PID_%2#")
               .arg(QStringLiteral("%1").arg(vendor, 4, 16, QLatin1Char('0')).toUpper(),
                    QStringLiteral("%1").arg(product, 4, 16, QLatin1Char('0')).toUpper()) +
           ownName;
}

bool IsScannerDevice(const InputDeviceInfo& device, const QString& hdev, const QString& pid, const QString& pid1)
{
    auto has = [](const QString& text, const QString& part) {
        return !part.isEmpty() && text.contains(part, Qt::CaseInsensitive);
    };
    return has(device.idText(), hdev) || has(device.name(), pid) || has(device.name(), pid1);
}

int ScannerKeyCode(unsigned code)
{
    switch (code) {
    case KEY_ENTER: case KEY_KPENTER: return 13;
    case KEY_0: case KEY_KP0: return '0';
    case KEY_MINUS: case KEY_KPMINUS: return '-';
    case KEY_SPACE: return ' ';
    default: break;
    }
    static const unsigned digits[] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    static const unsigned padDigits[] = {KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4, KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
    for (int i = 0; i < 9; ++i)
        if (code == digits[i] || code == padDigits[i])
            return '1' + i;
    static const unsigned letters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                       KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                       KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    for (int i = 0; i < 26; ++i)
        if (code == letters[i])
            return 'A' + i;
    return 0;
}

KeyEventSource::~KeyEventSource() = default;

namespace {

struct EvdevDeleter {
    void operator()(libevdev* dev) const { libevdev_free(dev); }
};

class EvdevSource : public KeyEventSource {
public:
    EvdevSource(int fd, libevdev* dev) : m_fd(fd), m_dev(dev) {}
    ~EvdevSource() override
    {
        libevdev_grab(m_dev.get(), LIBEVDEV_UNGRAB);
        m_dev.reset();
        ::close(m_fd);
    }

    std::optional<Event> next(int timeoutMs) override
    {
        for (;;) {
            input_event ev{};
            const int flags = m_syncing ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL;
            const int rc = libevdev_next_event(m_dev.get(), flags, &ev);
            if (rc == LIBEVDEV_READ_STATUS_SYNC) {
                m_syncing = true; // events were dropped: catch up, then go on normally
                continue;
            }
            if (rc == -EAGAIN) {
                if (m_syncing) {
                    m_syncing = false;
                    continue;
                }
                pollfd p{m_fd, POLLIN, 0};
                const int ready = ::poll(&p, 1, timeoutMs);
                if (ready <= 0)
                    return std::nullopt;
                if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
                    m_failed = true;
                    return std::nullopt;
                }
                timeoutMs = 0;
                continue;
            }
            if (rc < 0) {
                m_failed = true;
                return std::nullopt;
            }
            if (ev.type == EV_KEY)
                return Event{ev.code, ev.value};
        }
    }

    bool failed() const override { return m_failed; }

private:
    int m_fd;
    std::unique_ptr<libevdev, EvdevDeleter> m_dev;
    bool m_syncing = false;
    bool m_failed = false;
};

} // namespace

QList<InputDeviceInfo> ListInputDevices(const QString& folder)
{
    QList<InputDeviceInfo> out;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(entry);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        libevdev* dev = nullptr;
        if (libevdev_new_from_fd(fd, &dev) == 0) {
            if (libevdev_has_event_type(dev, EV_KEY)) {
                InputDeviceInfo info;
                info.path = path;
                info.ownName = QString::fromUtf8(libevdev_get_name(dev));
                info.vendor = quint16(libevdev_get_id_vendor(dev));
                info.product = quint16(libevdev_get_id_product(dev));
                out.append(info);
            }
            libevdev_free(dev);
        }
        ::close(fd);
    }
    return out;
}

std::unique_ptr<KeyEventSource> OpenInputDevice(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("The scanner %1 cannot be opened: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return nullptr;
    }
    libevdev* dev = nullptr;
    if (libevdev_new_from_fd(fd, &dev) != 0) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("%1 is not an input device.").arg(path);
        return nullptr;
    }
    if (libevdev_grab(dev, LIBEVDEV_GRAB) != 0) {
        libevdev_free(dev);
        ::close(fd);
        if (error)
            *error = QStringLiteral("The scanner %1 is in use by another program.").arg(path);
        return nullptr;
    }
    return std::make_unique<EvdevSource>(fd, dev);
}

ScannerReader::ScannerReader(QObject* parent) : QObject(parent) {}

ScannerReader::~ScannerReader() { stop(); }

void ScannerReader::start(std::unique_ptr<KeyEventSource> source)
{
    stop();
    m_stop = false;
    QPointer<ScannerReader> self(this);
    m_thread = std::thread([this, self, source = std::move(source)] {
        while (!m_stop) {
            const std::optional<KeyEventSource::Event> ev = source->next(100);
            if (source->failed()) {
                QMetaObject::invokeMethod(this, [self] { if (self) emit self->deviceLost(); }, Qt::QueuedConnection);
                return;
            }
            if (!ev || ev->value != 0)
                continue; // only releases count
            const int key = ScannerKeyCode(ev->code);
            if (key != 0)
                QMetaObject::invokeMethod(this, [self, key] { if (self) emit self->keyReleased(key); },
                                          Qt::QueuedConnection);
        }
    });
}

void ScannerReader::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool ScannerReader::startMatching(const QString& hdev, const QString& pid, const QString& pid1, const QString& folder,
                                  QStringList* log)
{
    for (const InputDeviceInfo& device : ListInputDevices(folder)) {
        if (log)
            log->append(device.idText() + QLatin1Char(' ') + device.name());
        if (!IsScannerDevice(device, hdev, pid, pid1))
            continue;
        if (std::unique_ptr<KeyEventSource> source = OpenInputDevice(device.path)) {
            start(std::move(source));
            return true;
        }
    }
    return false;
}

} // namespace vls
