#include "orders/scancodes.h"

#include "orders/orderscontext.h"
#include "orders/orderstatus.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/settings.h"

#include <QFile>

namespace vls::orders {

void AppendScanLog(const QString& path, const QString& text) {
  if (path.isEmpty()) return;
  QFile file(path);
  const bool existed = file.exists();
  if (!file.open(QIODevice::ReadWrite)) return;
  QByteArray bytes;
  if (!existed || file.size() == 0) bytes.append("\xFF\xFE", 2);
  const QString line = text + QStringLiteral("\r\n");
  for (const QChar c : line) {
    const char16_t u = c.unicode();
    bytes.append(char(u & 0xFF));
    bytes.append(char(u >> 8));
  }
  if (!file.seek(file.size())) return;
  file.write(bytes);
}

int ScanCodeValue(const QString& code) { return LeadingInt(code); }

int BadgeUserId(const QString& code) { return LeadingInt(QStringView(code).left(4)) ^ BadgeCodeXor; }

QString BadgeCodeOf(int id_man) {
  return QStringLiteral("%1").arg(id_man ^ BadgeCodeXor, 4, 10, QLatin1Char('0'));
}

ScanCodeReader::ScanCodeReader(OrdersContext& ctx, OrderStatusStep& step) : m_ctx(ctx), m_step(step) {}

void ScanCodeReader::KeyUp(int virtualKey) {
  if (virtualKey == 13) {
    EndOfCode();
    return;
  }
  ScanBuffer += QChar(char16_t(virtualKey));
}

void ScanCodeReader::EndOfCode() {
  const Settings& s = m_ctx.settings;
  LastScanCode = ScanBuffer;
  ScanBuffer.clear();
  if (s.scaner_log == 1) AppendScanLog(LogPath, LastScanCode);
  const int value = ScanCodeValue(LastScanCode);

  if (s.scaner_laser_locate == 1) {
    if (value > 0 && LocateAndProject) LocateAndProject(value);
    return;
  }
  if (s.scaner_set_status4 == 1) {
    if (value > 0) {
      m_step.ScanMakerId = m_ctx.session.UserId;
      SetStatusByScan(value, 4);
      m_step.ScanMakerId = 0;
    }
    return;
  }
  // Badge mode: a badge, then the order it marks as made.
  if (BadgeAccepted) {
    if (value > 0) SetStatusByScan(value, 4);
    // The badge's maker serves this one code only, whatever it was.
    m_step.ScanMakerId = 0;
    BadgeAccepted = false;
    if (BadgeStateChanged) BadgeStateChanged(false);
    return;
  }
  if (value <= 0) return;
  const RowSet users =
      m_ctx.db.query(QStringLiteral("select id_man from movusers where id_man=?"), {BadgeUserId(LastScanCode)});
  if (users.recordCount() != 1) return;
  BadgeAccepted = true;
  m_step.ScanMakerId = users.asInt(QStringLiteral("id_man"));
  if (BadgeStateChanged) BadgeStateChanged(true);
}

void ScanCodeReader::SetStatusByScan(int serverId, int target) {
  if (serverId <= 0) return;
  if (StatusWindow) StatusWindow(true);
  struct CloseWindow {
    const std::function<void(bool)>& close;
    ~CloseWindow() {
      if (close) close(false);
    }
  } closeAtEnd{StatusWindow};
  Database& db = m_ctx.db;
  const QString select = QStringLiteral("select ") + PendingStatusColumns + QStringLiteral(" from zakaz where (status=0)and");
  RowSet rows = db.query(select + QStringLiteral("(id_server=?)"), {serverId});
  if (rows.isEmpty()) return;
  m_step.PendingStatusList.clear();
  m_step.PendingStatusList << PendingStatusEntry(rows, target);
  if (m_ctx.settings.status_parent == 1) {
    RowSet children = db.query(select + QStringLiteral("(parent=?)"), {serverId});
    for (children.first(); !children.eof(); children.next()) {
      const zakaz_lstate child = PendingStatusEntry(children, target);
      bool listed = false;
      for (const zakaz_lstate& e : m_step.PendingStatusList) listed = listed || e.id_zakaz == child.id_zakaz;
      if (!listed) m_step.PendingStatusList << child;
    }
  }
  m_step.SetOrderStatus();
  m_step.ApplyOrderStatusDialog();
  if (OrdersChanged) OrdersChanged();
}

}  // namespace vls::orders
