#pragma once

// What the order list panel is handed by the orders tab that makes it: the
// interface texts and the list's own commands. The panel calls them and
// knows nothing else of the tab, so every call runs from the tab down.

#include <QString>

#include <functional>

#include "texts/textid.h"

class QObject;

namespace vls::orders::ui {

using TextOf = std::function<QString(vls::TextId id, const char* russian)>;

struct OrderListCommands {
  // The interface texts for the panel's captions.
  TextOf text;
  // Runs `work`, showing a database failure as an error message. It opens
  // no transaction and refreshes nothing: a change of the order runs
  // through CurrentOrder::Run.
  std::function<bool(const std::function<void()>&)> attempt;
  std::function<void()> newOrder;      // "Новый заказ" / Insert
  std::function<void()> deleteOrder;   // Delete on the grid
  std::function<void()> deleteChosen;  // "Удалить заказ" of the pop-up menu
  std::function<void()> filterOrders;  // "Фильтр заказов"
  // The object the commands' connections are made through: they end with it.
  QObject* owner = nullptr;
};

}  // namespace vls::orders::ui
