#pragma once
// ScanActions that write down every call, so a test compares what a key
// sequence did as one list of texts.

#include "orders/scanner/scaninput.h"
#include "tests/support/qstring_print.h"

#include <QSet>
#include <QStringList>

namespace vls::orders::test {

class RecordingActions : public ScanActions {
 public:
  QSet<int> users;  // id_man values isBadgeUser accepts
  QStringList calls;

  void locateForProjector(int serverId) override { calls << QStringLiteral("locate %1").arg(serverId); }
  void showStatusWindow() override { calls << QStringLiteral("window"); }
  void setStatusByScan(int serverId, int targetStatus, int makerId) override {
    calls << QStringLiteral("status %1 to %2 by %3").arg(serverId).arg(targetStatus).arg(makerId);
  }
  bool isBadgeUser(int idMan) override {
    calls << QStringLiteral("user? %1").arg(idMan);
    return users.contains(idMan);
  }
  void showBadgeState(bool accepted) override { calls << (accepted ? "label Status" : "label Order"); }
};

}  // namespace vls::orders::test
