#include "orders/scanner/scaninput.h"

#include "orders/scanner/badgecode.h"
#include "orders/scanner/scanlog.h"
#include "platform/numtext.h"
#include "platform/settings.h"

#include <utility>

namespace vls::orders {

ScanInput::ScanInput(const Settings& settings, ScanActions& actions, QString logFolder)
    : m_settings(settings), m_actions(actions), m_logFolder(std::move(logFolder)) {}

void ScanInput::feed(QChar c) {
  if (c == QLatin1Char('\r'))
    endCode();
  else if (m_scanBuffer.size() < MaxCodeChars)
    m_scanBuffer.append(c);
  else
    m_codeTooLong = true;
}

void ScanInput::feed(QStringView text) {
  for (const QChar c : text) feed(c);
}

void ScanInput::endCode() {
  m_lastScanCode = m_scanBuffer;
  m_scanBuffer.clear();
  const bool tooLong = std::exchange(m_codeTooLong, false);
  if (m_settings.scaner_log == 1) AppendScanLog(m_logFolder, m_lastScanCode);
  const int value = tooLong ? 0 : LeadingInt(m_lastScanCode);

  if (m_settings.scaner_laser_locate == 1) {
    if (value > 0) m_actions.locateForProjector(value);
    return;
  }
  if (m_settings.scaner_set_status4 == 1) {
    if (value > 0) {
      m_actions.showStatusWindow();
      m_actions.setStatusByScan(value, ManufacturedStatus, m_settings.UserId);
    }
    return;
  }
  if (m_badgeAccepted) {
    // The state ends before the status step, so that it ends even when the
    // step fails; the maker goes with it, so a badge followed by a code that
    // is no order never leaves its user as the maker of a later step.
    const int maker = m_scanMakerId;
    m_scanMakerId = 0;
    m_badgeAccepted = false;
    try {
      if (value > 0) m_actions.setStatusByScan(value, ManufacturedStatus, maker);
    } catch (...) {
      m_actions.showBadgeState(false);
      throw;
    }
    m_actions.showBadgeState(false);
    return;
  }
  if (value > 0) {
    const int idMan = BadgeUserId(m_lastScanCode);
    if (m_actions.isBadgeUser(idMan)) {
      m_badgeAccepted = true;
      m_scanMakerId = idMan;
      m_actions.showBadgeState(true);
    }
  }
}

}  // namespace vls::orders
