#pragma once

// What the order list panel and the order card need of the orders tab that
// makes them: its context, controller and list model, the interface texts and
// the list's commands. The tab implements it; the panel and the card know
// nothing else of it.

#include <QString>

#include <functional>

#include "texts/textid.h"

class QObject;

namespace vls::orders {
class OrdersController;
struct OrdersContext;
}  // namespace vls::orders

namespace vls::orders::ui {

class OrderListModel;
using TextOf = std::function<QString(vls::TextId id, const char* russian)>;

class OrderViewHost {
 public:
  virtual OrdersContext& Context() = 0;
  virtual OrdersController& Controller() = 0;
  virtual OrderListModel* Model() = 0;
  // The interface texts for the tab's dialogs.
  virtual TextOf TextLookup() const = 0;
  // Runs `work`, showing a database failure as an error message. It opens
  // no transaction and refreshes nothing: a change of the order runs
  // through CurrentOrder::Run.
  virtual bool Attempt(const std::function<void()>& work) = 0;
  virtual void NewOrder() = 0;
  virtual void DeleteOrder() = 0;
  virtual void DeleteChosen() = 0;
  virtual void FilterOrders() = 0;
  // The object the views' commands are connected through: they end with it.
  virtual QObject* CommandOwner() = 0;

 protected:
  ~OrderViewHost() = default;
};

}  // namespace vls::orders::ui
