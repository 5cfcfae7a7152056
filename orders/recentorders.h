#pragma once
// The recent-order search of the order pickers: the 100 newest live orders
// (status 0, no components order, a production step that statuszak knows),
// narrowed by a typed text to those whose displayed number - the client's
// nick, "-" and the order number text - contains it.
//
// The lists that use it differ only by their columns, the number column that
// must not be null when filtering and their second sort key; the typed text
// is a bound parameter matched literally and without regard to case (an
// apostrophe, "%" and "_" are plain characters). The statements and their
// reads are the recent-order store's (orders/recentorderstore.h).

#include <QDateTime>
#include <QString>
#include <QVector>

namespace vls::orders {

// The lists of the family.
enum class RecentOrderList {
  OrderPicker,     // the automation server's order picker
  PolygonPicker,   // the figure dialog's "Загрузить из заказа"
  FigurePicker,    // the figure dialog's "Сложный вырез"
  CombinedFirst,   // the combined-ceiling window, contour 1
  CombinedSecond,  // the combined-ceiling window, contour 2
};

// One listed order; the drawing texts only where the list selects them.
struct RecentOrderRow {
  qint64 id_zakaz = 0;
  qint64 id_server = 0;
  QString nik;
  QString name;  // the client's name kept in the order
  QString numzaks;
  QDateTime zakdate;
  QString dvers;
  QString company;
  QString dkoord;
  bool dkoordNull = true;
  QString bform;
  int steps = 0;
};

// The client as a list shows it: the nick, else the name, else the company.
QString RecentOrderClient(const RecentOrderRow& row);
// How an order or a client is named to the user and to the accounting: its
// nick, else its name, else its company (trimmed); empty when all are blank.
QString ClientShownText(const QString& nik, const QString& name, const QString& company);

}  // namespace vls::orders
