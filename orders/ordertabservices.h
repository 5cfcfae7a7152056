#pragma once

// What the orders tab's windows do for the subsystems built after it: the
// picture and the summary beside the order card, the copy dialog, the
// catalogue read again. The orders tab's registration sets them
// (parts.hooks.of<vls::orders::OrderTabServices>()).

#include "orders/store/pendingstatus.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vls::orders {

// The orders tab's windows as the later subsystems use them; each call does
// nothing (or answers nothing) while the tab is not made.
class OrderTabWindows {
 public:
  virtual ~OrderTabWindows() = default;
  // The picture of the ceiling beside the card: the size it is painted at,
  // and the picture to show (a null image empties it).
  virtual QSize PreviewSize() const = 0;
  virtual void ShowPreview(const QImage& picture) = 0;
  // Runs `repaint` whenever the picture beside the card takes another size
  // (the window or the order list's panel resized, the window laid out after
  // the start painted it): the picture shown was painted for the old size.
  // Replaces the one given before.
  virtual void FollowPreviewSize(std::function<void()> repaint) { (void)repaint; }
  // The card's summary of the laid cut, in its order: angles, area,
  // perimeter, curves, cut-outs, additions.
  virtual void ShowSummary(const QStringList& lines) = 0;
  // The copy dialog for a new order from the current one, proposing
  // `number` and `version`: the version typed, nothing when cancelled.
  virtual std::optional<QString> AskCopyVersion(const QString& number, const QString& version) = 0;
  // Reads the catalogue again and shows the current order's material from it.
  virtual void ReloadCatalogue() = 0;
  // Reads the catalogue, the client and the staff lists of the card again
  // (after a download stored rows of them).
  virtual void ReloadLists() = 0;
  // The orders the user chose in the list: its selection when it holds
  // several rows (in the list's order), otherwise the current order.
  virtual QList<int> ChosenOrders() const = 0;
  // The list taken out of the user's hands while a command walks it, and given back.
  virtual void EnableList(bool enabled) = 0;
  // The status step of the orders tab on one pending entry (a move to
  // production from another tab), written inside the transaction of the
  // action that asks for it: a failure throws vls::DatabaseError, and the
  // action's change tells the list to follow. True when it wrote.
  virtual bool RunStatusStep(const zakaz_lstate& entry) = 0;
};

struct OrderTabServices {
  std::shared_ptr<OrderTabWindows> tab;  // empty: the orders tab is not part of the program
};

}  // namespace vls::orders
