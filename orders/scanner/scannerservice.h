#pragma once
// The barcode scanner of the running program, put together at start-up: the
// device layer (platform/scanner.h) reads the scanner, ScanInput turns its
// characters into order and badge scans, and where the scanner is connected but
// cannot be opened the keyboard filter stands in for the device.
//
// The main window makes one, with the running settings, the data folder and the
// orders tab's actions, and calls start() while it is being built:
//
//     auto* scanner = new vls::orders::ScannerService(state.Settings, state.DataFolder, actions, mainWindow);
//     scanner->start();

#include "orders/scanner/scaninput.h"
#include "orders/scanner/scankeyfilter.h"
#include "platform/scanner.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace vls::orders {

class ScannerService : public QObject {
  Q_OBJECT
 public:
  enum class Mode {
    Off,        // no scanner is connected (or none is configured)
    Device,     // the scanner's device is read; its keys reach no window
    KeyFilter,  // the scanner is there but its device cannot be opened
  };

  // `settings` and `actions` must outlive the service.
  ScannerService(const Settings& settings, QString dataFolder, ScanActions& actions, QObject* parent = nullptr);
  ~ScannerService() override;

  // Where devices are listed and opened; the defaults are the system's
  // ("/sys/class/input", "/dev/input", libevdev). Set before start().
  void setDeviceLayer(QString sysClassInput, QString devInput, InputDeviceOpener opener);

  // Lists the input devices, appending the id text and the name of each to
  // the log when scaner_log is 1; then reads the scanner's devices when one of
  // them names the scanner (hdev_scaner, pid_scaner, pid_scaner1), or installs
  // the keyboard filter on the application when none of them can be opened.
  // When every device being read goes away (unplugged) the service looks for
  // the scanner again every few seconds.
  Mode start();
  Mode mode() const { return m_mode; }

  ScanInput& input() { return m_input; }
  const BarcodeScanner& scanner() const { return *m_scanner; }
  // How often a lost scanner is looked for again.
  void setRetryInterval(int ms) { m_retry.setInterval(ms); }

 private:
  Mode open(const QList<InputDeviceInfo>& devices);
  void onDeviceLost();
  void retry();

  const Settings& m_settings;
  QString m_dataFolder;
  ScanInput m_input;
  QString m_sysClassInput = QStringLiteral("/sys/class/input");
  std::unique_ptr<BarcodeScanner> m_scanner;
  std::unique_ptr<ScanKeyFilter> m_filter;
  QTimer m_retry;
  Mode m_mode = Mode::Off;
};

}  // namespace vls::orders
