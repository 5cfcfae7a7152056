#include "orders/scanner/scannerservice.h"

#include "orders/scanner/scanlog.h"
#include "platform/settings.h"

#include <QCoreApplication>

namespace vls::orders {

namespace {

ScannerIds IdsOf(const Settings& settings) { return {settings.hdev_scaner, settings.pid_scaner, settings.pid_scaner1}; }

}  // namespace

ScannerService::ScannerService(const Settings& settings, QString dataFolder, ScanActions& actions, QObject* parent)
    : QObject(parent), m_settings(settings), m_dataFolder(dataFolder), m_input(settings, actions, dataFolder) {
  setDeviceLayer(m_sysClassInput, QStringLiteral("/dev/input"), &OpenEvdevDevice);
  m_retry.setInterval(5000);
  connect(&m_retry, &QTimer::timeout, this, &ScannerService::retry);
}

ScannerService::~ScannerService() = default;

void ScannerService::setDeviceLayer(QString sysClassInput, QString devInput, InputDeviceOpener opener) {
  m_sysClassInput = std::move(sysClassInput);
  m_scanner = std::make_unique<BarcodeScanner>(std::move(opener), std::move(devInput));
  connect(m_scanner.get(), &BarcodeScanner::keyTyped, this, [this](QChar c) { m_input.feed(c); });
  connect(m_scanner.get(), &BarcodeScanner::deviceLost, this, &ScannerService::onDeviceLost);
}

ScannerService::Mode ScannerService::start() {
  const QList<InputDeviceInfo> devices = ListInputDevices(m_sysClassInput);
  if (m_settings.scaner_log == 1) {
    for (const InputDeviceInfo& device : devices) {
      AppendScanLog(m_dataFolder, device.idText());
      AppendScanLog(m_dataFolder, device.deviceName());
    }
  }
  return open(devices);
}

ScannerService::Mode ScannerService::open(const QList<InputDeviceInfo>& devices) {
  m_retry.stop();
  switch (m_scanner->start(devices, IdsOf(m_settings))) {
    case BarcodeScanner::StartResult::Reading:
      m_filter.reset();
      m_mode = Mode::Device;
      break;
    case BarcodeScanner::StartResult::Unavailable:
      if (!m_filter) {
        m_filter = std::make_unique<ScanKeyFilter>(m_input);
        if (auto* app = QCoreApplication::instance()) app->installEventFilter(m_filter.get());
      }
      m_mode = Mode::KeyFilter;
      break;
    case BarcodeScanner::StartResult::NoScanner:
      m_filter.reset();
      m_mode = Mode::Off;
      break;
  }
  return m_mode;
}

void ScannerService::onDeviceLost() {
  if (m_mode == Mode::Device && m_scanner->readingNodes().isEmpty()) m_retry.start();
}

void ScannerService::retry() {
  if (open(ListInputDevices(m_sysClassInput)) == Mode::Off) m_retry.start();
}

}  // namespace vls::orders

#include "moc_scannerservice.cpp"
