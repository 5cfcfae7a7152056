#pragma once

// What the orders tab's windows do for the subsystems built after it: the
// picture and the summary beside the order card, the copy dialog, the
// catalogue read again. The orders tab's registration sets them
// (parts.hooks.of<vls::orders::OrderTabServices>()); each is empty while the
// tab is not made, and its caller then goes without.

#include "orders/pendingstatus.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vls::orders {

struct OrderTabServices {
  // The picture of the ceiling beside the card: the size it is painted at,
  // and the picture to show (a null image empties it).
  std::function<QSize()> previewSize;
  std::function<void(const QImage&)> showPreview;
  // The card's summary of the laid cut, in its order: angles, area,
  // perimeter, curves, cut-outs, additions.
  std::function<void(const QStringList&)> showSummary;
  // The copy dialog for a new order from the current one, proposing
  // `number` and `version`: the version typed, nothing when cancelled.
  std::function<std::optional<QString>(const QString& number, const QString& version)> askCopyVersion;
  // Reads the catalogue again and shows the current order's material from it.
  std::function<void()> reloadCatalogue;
  // Reads the catalogue, the client and the staff lists of the card again
  // (after a download stored rows of them).
  std::function<void()> reloadLists;
  // The orders the user chose in the list: its selection when it holds
  // several rows (in the list's order), otherwise the current order.
  std::function<QList<int>()> chosenOrders;
  // The list taken out of the user's hands while a command walks it, and given back.
  std::function<void(bool enabled)> enableList;
  // The status step of the orders tab on one pending entry (a move to
  // production from another tab), written inside the transaction of the
  // action that asks for it: a failure throws vls::DatabaseError, and the
  // action's change tells the list to follow. True when it wrote.
  std::function<bool(const zakaz_lstate& entry)> runStatusStep;
};

}  // namespace vls::orders
