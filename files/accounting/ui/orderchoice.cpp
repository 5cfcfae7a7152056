#include "files/accounting/ui/orderchoice.h"

#include "files/accounting/ui/getordersdialog.h"
#include "images/loadeddrawing.h"

#include <QApplication>

namespace vls::files::accounting::ui {

QString ChooseOrderAsXml(Database& db, TFormGetOrders& picker, OrderXmlOptions options, bool startupComplete,
                         const std::function<double(qint64 serverId)>& artPrintAreaOf) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A list that cannot be read is a failure the caller is told, not an
  // empty choice it would take for the user's cancel.
  try {
    picker.Open();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  if (picker.exec() != QDialog::Accepted) return QString();
  const std::optional<qint64> chosen = picker.ChosenServerId();
  if (!chosen) return QString();
  if (artPrintAreaOf) options.artPrintArea = artPrintAreaOf(*chosen);
  return OrderToXml(db, *chosen, options, startupComplete);
}

double LoadedArtPrintArea(const vls::images::LoadedDrawing& drawing, qint64 orderId) {
  const vls::images::CollectedPictures* pictures = drawing.PicturesOf(orderId);
  return pictures ? pictures->photoArea : 0.0;
}

}  // namespace vls::files::accounting::ui
