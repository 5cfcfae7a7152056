/*
 * Fills an estimate from the figures on the order row and on its child orders. BuildManualEstimate
 * empties the estimate, loads the order and passes it, then each child, to AddOrderLines, which
 * appends a film line and the figure lines that apply. Recalculate is not called here.
 */
#include "calc/manualcalc.h"
#include "platform/records/zakaz.h"

#include "calc/positionstore.h"
#include "catalog/datacatalog.h"
#include "files/ordernumbertext.h"

namespace vls::calc {

namespace zakaz = vls::records::zakaz;

namespace {

void AddOrderLines(const RowSet& o, const CDataCatalog& catalog, const QString& prefix, const ManualCalcSettings& s,
                   const QString& unitArea, MCalcData& e) {
  const int texture = zakaz::id_faktura.in(o);
  const int colour = zakaz::id_color.in(o);
  QString name = prefix;
  double price = 0, rate = 0;
  // A texture missing from the catalogue still gets its film line, with price and rate 0 and no
  // texture name.
  const int f = catalog.IndexOfFactura(texture);
  if (f >= 0) {
    name += catalog.Factura(f).displayname;
    price = catalog.Factura(f).price;
    rate = catalog.Factura(f).priced;
  }
  const int c = catalog.IndexOfColor(colour);
  if (c >= 0) name += QStringLiteral(" / ") + catalog.Color(c).name;
  e.AddLine(name, unitArea, texture, KindFilm, 0, zakaz::sopl.in(o), price, rate, 0, colour);
  // On these nameless lines kinds 2 to 5 tell the figure (perimeter, extra corners, curved length,
  // cut length), not the PositionKind of that number.
  if (s.calcBaget > 0) e.AddLine(QString(), QString(), 0, 2, 0, zakaz::pform.in(o), 0, 0, 0, 0);
  const int corners = zakaz::dang.in(o);
  // With 6 corners and 4 included, the line counts 2.
  if (corners > s.includedCorners) e.AddLine(QString(), QString(), 0, 3, 0, corners - s.includedCorners, 0, 0, 0, 0);
  if (zakaz::pdug.in(o) > 0) e.AddLine(QString(), QString(), 0, 4, 0, zakaz::pdug.in(o), 0, 0, 0, 0);
  if (zakaz::pcut.in(o) > 0) e.AddLine(QString(), QString(), 0, 5, 0, zakaz::pcut.in(o), 0, 0, 0, 0);
}

}  // namespace

void BuildManualEstimate(Database& db, const CDataCatalog& catalog, int orderId, const QString& numberText,
                         const ManualCalcSettings& settings, const QString& unitArea, MCalcData& estimate) {
  estimate.Clear();
  // Clear keeps the title, so it is emptied separately.
  estimate.title.clear();
  PositionStore store(db);
  const RowSet order = store.ManualFigures(orderId);
  const int server = zakaz::id_server.in(order);
  // The children are looked up by this key; the estimate is already empty when it is absent.
  if (server <= 0) return;
  AddOrderLines(order, catalog, numberText + QStringLiteral(": "), settings, unitArea, estimate);
  RowSet children = store.ManualChildFigures(server);
  for (children.first(); !children.eof(); children.next()) {
    const QString prefix = vls::files::OrderLabel(QString(), zakaz::nik.in(children), zakaz::numzaks.in(children),
                                                  zakaz::dvers.in(children));
    AddOrderLines(children, catalog, prefix + QStringLiteral(": "), settings, unitArea, estimate);
  }
}

}  // namespace vls::calc
