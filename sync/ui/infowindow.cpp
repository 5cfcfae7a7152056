/*
 * Configures a progress dialog that its caller owns and drives, and may give a Cancel button
 * afterwards.
 */
#include "sync/ui/infowindow.h"

#include <QProgressDialog>
#include <QString>

namespace vls::sync::ui {

void SetUpInfoWindow(QProgressDialog& info, const QString& caption) {
  info.setObjectName(QStringLiteral("FormInfo"));
  info.setWindowTitle(caption);
  info.setLabelText(caption);
  info.setCancelButton(nullptr);
  info.setRange(0, 100);
  info.setAutoClose(false);
  // Left on, this would clear the bar on reaching 100.
  info.setAutoReset(false);
  info.setMinimumDuration(0);
  info.setWindowModality(Qt::NonModal);
}

}  // namespace vls::sync::ui
