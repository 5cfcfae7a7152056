#pragma once
// The order XML of an order the user picks: the order picker shows the newest
// orders; its choice becomes the order XML text that other programs receive.

#include "files/accounting/orderxml.h"

#include <QString>

#include <functional>

namespace vls {
class Database;
}

namespace vls::images {
class LoadedDrawing;
}

namespace vls::files::accounting::ui {

// Fills and shows the picker modally; the chosen row's order XML, or an
// empty text when the picker is cancelled or its list is empty. A list that
// cannot be read throws vls::DatabaseError. `artPrintAreaOf`, when given,
// gives the art-print area written for the chosen order (by its server
// identifier).
class TFormGetOrders;

QString ChooseOrderAsXml(Database& db, TFormGetOrders& picker, OrderXmlOptions options, bool startupComplete,
                         const std::function<double(qint64 serverId)>& artPrintAreaOf = {});

// The art-print area (m²) of the built drawing, when it is the order
// `orderId`'s; 0 otherwise. The exports write it as the order's photo-print area.
double LoadedArtPrintArea(const vls::images::LoadedDrawing& drawing, qint64 orderId);

}  // namespace vls::files::accounting::ui
