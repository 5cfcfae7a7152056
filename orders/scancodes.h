#pragma once

// The barcode scanner's codes: key releases of the scanner gather into a code
// that Enter ends. A code is an order's server key in decimal digits, or an
// employee badge. Depending on the settings a scanned order is located for the
// laser projector (`scaner_laser_locate`), or moved to status 4 "Изготовлен"
// at once with the logged-in user as maker (`scaner_set_status4`), or - the
// badge mode - moved to status 4 with the employee of the badge scanned just
// before as its maker. Every code can be logged (`scaner_log`).
//
// Runs on the main thread; the device layer (platform/scanner.h) or the
// keyboard filter feeds it.

#include <QString>

#include <cstdint>
#include <functional>

namespace vls::orders {

struct OrdersContext;
class OrderStatusStep;

// Badges carry the employee's `id_man` combined by exclusive-or with this
// value, as four decimal digits; the badge printer writes them with it.
inline constexpr std::uint16_t BadgeCodeXor = 0x05A3;

// The scan log: "logdata.txt", UTF-16LE; a new file starts with the byte
// order mark, every entry ends with CR LF. Errors are swallowed.
void AppendScanLog(const QString& path, const QString& text);

// The leading decimal number of a code (blanks and a sign allowed; 0 when none).
int ScanCodeValue(const QString& code);
// The employee a badge names: its first four characters as a number, xor-ed.
int BadgeUserId(const QString& code);
// The four characters of a badge for an employee.
QString BadgeCodeOf(int id_man);

class ScanCodeReader {
 public:
  ScanCodeReader(OrdersContext& ctx, OrderStatusStep& step);

  // Where the log is written; empty: no log whatever the setting says.
  QString LogPath;
  // Locates the order (by id_server) in the list and sends it to the
  // projector; true when the list holds it.
  std::function<bool(int serverId)> LocateAndProject;
  // The status window "Смена статуса" shown (true) and closed (false).
  std::function<void(bool)> StatusWindow;
  // The badge state for the card's label "Заказ:" / "Статус" (green).
  std::function<void(bool accepted)> BadgeStateChanged;
  // After a status step: the list and the card should show it.
  std::function<void()> OrdersChanged;

  QString ScanBuffer;
  QString LastScanCode;
  bool BadgeAccepted = false;

  // A key release of the scanner: Enter (13) ends the code, any other key
  // adds the character of its key code.
  void KeyUp(int virtualKey);
  void EndOfCode();
  // Moves the live order with this server key (and its children with
  // `status_parent` 1) to status `target`.
  void SetStatusByScan(int serverId, int target);

 private:
  OrdersContext& m_ctx;
  OrderStatusStep& m_step;
};

}  // namespace vls::orders
