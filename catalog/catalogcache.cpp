#include "catalog/catalogcache.h"

#include "catalog/catalogstore.h"

#include "platform/rowreader.h"
#include "platform/rowset.h"

#include <algorithm>

namespace catalog {

namespace {

// The large catalogue tables are read straight into the catalogue
// (Database::readTogether reads as Database::stream does), with no QVariant
// per value.

// Lists are ordered by name without regard to case (ties by the exact text), in
// the program rather than by each database's own collation, so both backends
// give one order.
struct SortName {
  QString folded;
  QString text;
  explicit SortName(const QString& s = {}) : folded(s.toCaseFolded()), text(s) {}
  int compare(const SortName& o) const {
    const int c = QString::compare(folded, o.folded, Qt::CaseSensitive);
    return c != 0 ? c : QString::compare(text, o.text, Qt::CaseSensitive);
  }
};

template <typename Row, typename Less>
void SortRows(QList<Row>& rows, Less less) {
  std::stable_sort(rows.begin(), rows.end(), less);
}

struct CatalogRow {
  int id_index, id_server, status;
  SortName name;
};

struct ColorRow {
  int id_color, id_server, status, cod;
  SortName name;
};

struct FacturaRow {
  int id_faktura, id_server, status, id_basecatalog;
  double sfakt, kpr, price, priced;
  SortName name;
};

struct JointRow {
  int typechange, id_server, id_num, id_faktura, id_color, status;
  const SortName* facturaName;
  const SortName* colorName;
};

// Row positions by server identifier, for the join of the links.
template <typename Row>
QHash<int, QList<int>> RowsById(const QList<Row>& rows) {
  QHash<int, QList<int>> byId;
  byId.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i) byId[rows[i].id_server].append(i);
  return byId;
}

struct ClientRow {
  int id_client, id_server, status;
  QString name, company, ulica;
  SortName nik;
};

}  // namespace

PickerItems LoadCatalogCache(vls::Database& db, CDataCatalog& data, const QString& allCatalogsText,
                             std::vector<vls::TogetherRead> alongside, std::exception_ptr* alongsideFailure) {
  data.Clear();
  PickerItems catalogs;

  QList<CatalogRow> cat;
  QList<ColorRow> colors;
  QHash<int, QList<int>> colorRows;
  QList<FacturaRow> facturas;
  QHash<int, QList<int>> facturaRows;
  QList<JointRow> joints;
  // The four lists are asked for together: a start waits for each trip to a
  // server.
  CatalogStore(db).ReadCatalogue(
      [&](vls::RowReader& q) {
        while (q.next()) cat.append(CatalogRow{q.intAt(0), q.intAt(1), q.intAt(2), SortName(q.textAt(3))});
        SortRows(cat, [](const CatalogRow& a, const CatalogRow& b) { return a.name.compare(b.name) < 0; });
        data.AddCatalog(0, 0, 0, allCatalogsText);
        catalogs.append(PickerItem{allCatalogsText, 0});
        for (const CatalogRow& r : std::as_const(cat)) {
          if (r.status == 0) catalogs.append(PickerItem{r.name.text, r.id_server});
          data.AddCatalog(r.id_index, r.id_server, r.status, r.name.text);
        }
      },
      [&](vls::RowReader& q) {
        while (q.next()) colors.append(ColorRow{q.intAt(0), q.intAt(1), q.intAt(2), q.intAt(3), SortName(q.textAt(4))});
        SortRows(colors, [](const ColorRow& a, const ColorRow& b) { return a.name.compare(b.name) < 0; });
        for (const ColorRow& r : std::as_const(colors))
          data.AddColor(r.id_color, r.id_server, r.status, r.cod, r.name.text);
        colorRows = RowsById(colors);
      },
      [&](vls::RowReader& q) {
        while (q.next())
          facturas.append(FacturaRow{q.intAt(0), q.intAt(1), q.intAt(2), q.intAt(3), q.doubleAt(4), q.doubleAt(5),
                                     q.doubleAt(6), q.doubleAt(7), SortName(q.textAt(8))});
        SortRows(facturas, [](const FacturaRow& a, const FacturaRow& b) {
          const int c = a.name.compare(b.name);
          return c != 0 ? c < 0 : a.sfakt < b.sfakt;
        });
        for (const FacturaRow& r : std::as_const(facturas)) {
          if (r.status == 0) data.CheckFacturaNames(r.id_basecatalog, r.name.text);
          data.AddFactura(r.id_faktura, r.id_server, r.status, r.sfakt, r.kpr, r.price, r.priced, r.id_basecatalog,
                          r.name.text);
        }
        facturaRows = RowsById(facturas);
      },
      // The links joined with their texture and colour rows by server
      // identifier, as inner joins: a link whose texture or colour row is
      // missing is not read, and one that matches several rows is read once
      // per match. The join runs here on the rows just read, which is several
      // times faster than asking the database to join and sort.
      [&](vls::RowReader& q) {
        while (q.next()) {
          const int texture = q.intAt(3);
          const int colour = q.intAt(4);
          const auto fs = facturaRows.constFind(texture);
          const auto cs = colorRows.constFind(colour);
          if (fs == facturaRows.cend() || cs == colorRows.cend()) continue;
          const JointRow link{q.intAt(0), q.intAt(1), q.intAt(2), texture, colour, q.intAt(5), {}, {}};
          for (int f : *fs) {
            for (int c : *cs) {
              JointRow row = link;
              row.facturaName = &facturas[f].name;
              row.colorName = &colors[c].name;
              joints.append(row);
            }
          }
        }
      },
      std::move(alongside), alongsideFailure);
  SortRows(joints, [](const JointRow& a, const JointRow& b) {
    const int c = a.facturaName->compare(*b.facturaName);
    return c != 0 ? c < 0 : a.colorName->compare(*b.colorName) < 0;
  });
  for (const JointRow& r : std::as_const(joints)) {
    if (r.status == 0) data.CheckFacturaColors(r.id_faktura, r.id_color);
    data.AddCatalogJoint(r.id_num, r.id_server, r.id_faktura, r.id_color, r.typechange, r.status);
  }

  data.CheckFacturaData();
  return catalogs;
}

PickerItems LoadClientCache(vls::Database& db, CDataCatalog& data) {
  QList<ClientRow> rows;
  for (vls::RowReader q = CatalogStore(db).OfferedClients(); q.next();)
    rows.append(
        ClientRow{q.intAt(0), q.intAt(1), q.intAt(2), q.textAt(3), q.textAt(4), q.textAt(5), SortName(q.textAt(6))});
  SortRows(rows, [](const ClientRow& a, const ClientRow& b) { return a.nik.compare(b.nik) < 0; });

  data.ClearClients();
  const QString blank = QStringLiteral(" ");
  data.AddClient(0, 0, 0, blank, blank, blank);
  PickerItems clients{PickerItem{blank, 0}};
  for (const ClientRow& r : std::as_const(rows)) {
    // A client is offered by its full name, else by its nick, else by its
    // company (a client made with a nick alone is a client too); one that
    // names nobody is neither offered nor found.
    QString shown = r.name;
    for (const QString* other : {&r.nik.text, &r.company})
      if (QString::compare(shown, blank, Qt::CaseSensitive) <= 0) shown = *other;
    if (QString::compare(shown, blank, Qt::CaseSensitive) <= 0) continue;
    clients.append(PickerItem{shown, r.id_server});
    data.AddClient(r.id_client, r.id_server, r.status, shown, r.company, r.ulica);
  }
  return clients;
}

}  // namespace catalog
