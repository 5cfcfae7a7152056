#pragma once
// The barcode scanner's codes: characters typed by the scanner collect into a
// code until Enter; a complete code is an order's server id in decimal digits
// or a user's badge (badgecode.h). What a code does depends on the settings:
//
//   scaner_log = 1           every complete code is appended to logdata.txt
//   scaner_laser_locate = 1  the order with that server id is located for the
//                            laser projector; nothing else happens
//   scaner_set_status4 = 1   the order goes to status 4 "Изготовлен" at once,
//                            with the logged-in user (Settings::UserId) as maker
//   otherwise (badge mode)   a badge of a known user is accepted first; the next
//                            code is the order that user made. Any code after a
//                            badge ends the badge state, order or not.
//
// The code value is the code's leading integer (vls::LeadingInt: leading blanks
// and a sign allowed, 0 without digits): "000123" is order 123. A code whose
// value is not above 0 does nothing (it still ends a badge state). A code longer
// than MaxCodeChars is no order and no badge: the buffer keeps its first
// MaxCodeChars characters, and the code counts as value 0.
//
// Everything runs in the main thread: the device layer and the keyboard filter
// both deliver their characters there.

#include <QString>

namespace vls {
struct Settings;
}

namespace vls::orders {

// What scanned codes do outside the scanner: the orders tab supplies them. The
// calls come from the event loop, so each reports its own failures (an
// exception that leaves one still leaves the badge state consistent, then goes
// on to the caller).
class ScanActions {
 public:
  virtual ~ScanActions() = default;
  // Finds the order with this id_server in the order list and, when it is
  // there, sends it to the laser projector.
  virtual void locateForProjector(int serverId) = 0;
  // Shows the status window "Смена статуса" without waiting; the status step
  // closes it.
  virtual void showStatusWindow() = 0;
  // TFormMain::SetStatusByScan: moves the live order with this id_server (and
  // with status_parent its live child orders) to `targetStatus`, recording
  // `makerId` as the maker (ScanMakerId of the status step, 1 or more).
  virtual void setStatusByScan(int serverId, int targetStatus, int makerId) = 0;
  // Whether exactly one user carries this id_man (IsBadgeUser on the order
  // database).
  virtual bool isBadgeUser(int idMan) = 0;
  // The card's label Label3 shows the badge state: "Статус" in green while a
  // badge is accepted, text 456 "Заказ" in the window text colour after it.
  virtual void showBadgeState(bool accepted) = 0;
};

class ScanInput {
 public:
  static constexpr int ManufacturedStatus = 4;
  // Far above any order id or badge code; a stuck key or a flood of input
  // cannot grow the buffer beyond it.
  static constexpr int MaxCodeChars = 128;

  // `settings` and `actions` must outlive the object; the settings are read at
  // every code, so a reloaded ini file takes effect at once. The log is
  // written into `logFolder`.
  ScanInput(const Settings& settings, ScanActions& actions, QString logFolder);

  // One character typed by the scanner; '\r' (Enter) ends the code.
  void feed(QChar c);
  void feed(QStringView text);

  // The characters of the code being read.
  const QString& scanBuffer() const { return m_scanBuffer; }
  // The last complete code.
  const QString& lastScanCode() const { return m_lastScanCode; }
  // A badge was accepted and waits for an order code.
  bool badgeAccepted() const { return m_badgeAccepted; }
  // The maker of the next status scan: the accepted badge's id_man, else 0.
  int scanMakerId() const { return m_scanMakerId; }
  const QString& logFolder() const { return m_logFolder; }

 private:
  void endCode();

  const Settings& m_settings;
  ScanActions& m_actions;
  QString m_logFolder;
  QString m_scanBuffer;
  QString m_lastScanCode;
  bool m_codeTooLong = false;
  bool m_badgeAccepted = false;
  int m_scanMakerId = 0;
};

}  // namespace vls::orders
