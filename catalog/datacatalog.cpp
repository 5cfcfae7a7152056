/*
 * Keeps the catalogue in append-only lists, with hashes that map identifiers and names to
 * positions in them. The Add methods fill a list and its hashes together, the lookups return
 * positions, and the accessors turn a position into a record after a range check. Loading order
 * matters: textures and colours go in before the links that refer to them, since a link takes its
 * catalog from the textures present at that moment. The checks read the same hashes and append
 * their findings to one report, which lasts until Clear.
 */
#include "catalog/datacatalog.h"

#include "catalog/blanks.h"
#include "platform/numtext.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Width times 1000 truncated toward zero; huge values saturate so that they still
// compare equal with themselves. NaN has no key.
bool WidthKeyOf(double width, std::int64_t& key) {
  // NaN equals nothing, itself included, so it is refused here rather than given a key that could
  // match.
  if (std::isnan(width)) return false;
  const double t = std::trunc(width * 1000.0);
  // The limit lies just inside the 64-bit range, because casting a larger double to an integer is
  // undefined. A width of 150.5 gives the key 150500, and infinities take the saturated ends.
  constexpr double lim = 9.0e18;
  if (t >= lim)
    key = std::numeric_limits<std::int64_t>::max();
  else if (t <= -lim)
    key = std::numeric_limits<std::int64_t>::min();
  else
    key = static_cast<std::int64_t>(t);
  return true;
}

template <typename T>
const T& At(const QList<T>& list, int index, const char* what) {
  // QList's own operator[] checks its range only in builds with assertions, so the test is made
  // here.
  if (index < 0 || index >= list.size())
    throw std::out_of_range(std::string("catalogue ") + what + " index out of range");
  return list[index];
}

// Keeps the first record added under a key: lookups answer the earliest match.
template <typename K>
void InsertFirst(QHash<K, int>& index, const K& key, int value) {
  auto it = index.find(key);
  if (it == index.end()) index.insert(key, value);
}

int Find(const QHash<int, int>& index, int key) { return index.value(key, -1); }

}  // namespace

QString CDataCatalog::WidthText(double sfakt) { return vls::FloatToSqlText(sfakt); }

void CDataCatalog::AddCatalog(int id_index, int id_server, int status, const QString& namecatalog) {
  m_catalogs.append(CCatalog{id_index, id_server, status, namecatalog});
}

void CDataCatalog::AddClient(int id_client, int id_server, int status, const QString& name, const QString& company,
                             const QString& ulica) {
  // The position is taken before the append, when the list's size is still the index the new
  // record will get.
  InsertFirst(m_clientById, id_server, int(m_clients.size()));
  m_clients.append(CClient{id_client, id_server, name, company, ulica, status});
}

void CDataCatalog::AddColor(int id_color, int id_server, int status, int cod, const QString& name) {
  InsertFirst(m_colorById, id_server, int(m_colors.size()));
  m_colors.append(CColor{id_color, id_server, cod, name, status});
  // Runs parallel to m_colors: both lists must grow and be cleared together, as the colour check
  // reads them by the same index.
  m_colorTrimmed.append(catalog::TrimBlanks(name));
}

void CDataCatalog::AddFactura(int id_faktura, int id_server, int status, double sfakt, double kpr, double price,
                              double priced, int id_basecatalog, const QString& name) {
  const int index = int(m_facturas.size());
  CFactura f;
  f.id_faktura = id_faktura;
  f.id_basecatalog = id_basecatalog;
  f.id_server = id_server;
  // Widths repeat across a catalogue: each distinct one is formatted once.
  auto width = m_widthTexts.constFind(sfakt);
  if (width == m_widthTexts.cend()) width = m_widthTexts.insert(sfakt, WidthText(sfakt));
  f.displayname = name + QStringLiteral(" (") + *width + QLatin1Char(')');
  f.name = name;
  f.sfakt = sfakt;
  f.kpr = kpr;
  f.price = price;
  f.priced = priced;
  f.status = status;

  InsertFirst(m_facturaById, id_server, index);
  InsertFirst(m_facturaByIdCatalog, qMakePair(id_server, id_basecatalog), index);
  InsertFirst(m_facturaByLocal, id_faktura, index);
  // Deleted textures stay reachable by identifier but enter neither the name-and-width index nor
  // the count of namesakes.
  if (status == 0) {
    std::int64_t wk;
    if (WidthKeyOf(sfakt, wk)) InsertFirst(m_liveFacturaByNameWidth, WidthKey(name, wk), index);
    ++m_liveNameCount[NameKey(id_basecatalog, catalog::TrimBlanks(name))];
  }
  m_facturas.append(std::move(f));
}

void CDataCatalog::AddCatalogJoint(int id_num, int id_server, int id_faktura, int id_color, int typechange,
                                   int status) {
  // The list is keyed by the texture's id_server, not by its local key, and holds positions in
  // m_joints, hence the size taken before the append.
  if (status == 0) m_liveJointsByFactura[id_faktura].append(int(m_joints.size()));
  m_joints.append(
      CCatalogJoints{id_num, id_server, CatalogOfFactura(id_faktura), id_faktura, id_color, typechange, status});
}

// The hashes hold positions in the lists, so a list and its hashes have to be emptied together; a
// leftover entry would point at a wrong or absent record after a refill.
void CDataCatalog::Clear() {
  m_checkReport.clear();
  m_facturas.clear();
  m_colors.clear();
  m_colorTrimmed.clear();
  m_catalogs.clear();
  m_joints.clear();
  m_facturaById.clear();
  m_facturaByIdCatalog.clear();
  m_facturaByLocal.clear();
  m_liveFacturaByNameWidth.clear();
  m_liveNameCount.clear();
  m_colorById.clear();
  m_liveJointsByFactura.clear();
  m_widthTexts.clear();
}

void CDataCatalog::ClearClients() {
  m_clients.clear();
  m_clientById.clear();
}

int CDataCatalog::IndexOfFactura(int id_server) const { return Find(m_facturaById, id_server); }

// With a catalog given there is no fallback: a texture known only under another catalog gives -1.
int CDataCatalog::IndexOfFacturaInCatalog(int id_server, int catalog) const {
  if (catalog <= 0) return IndexOfFactura(id_server);
  return m_facturaByIdCatalog.value(qMakePair(id_server, catalog), -1);
}

int CDataCatalog::IndexOfFacturaByLocalId(int id_faktura) const { return Find(m_facturaByLocal, id_faktura); }

int CDataCatalog::FindFactura(const QString& name, double width) const {
  std::int64_t wk;
  if (!WidthKeyOf(width, wk)) return -1;
  return m_liveFacturaByNameWidth.value(WidthKey(name, wk), -1);
}

int CDataCatalog::FindFactura(const QString& name, double width, int id_server) const {
  const int first = FindFactura(name, width);
  // No live match at all, or a first match that is already the wanted texture, ends the search
  // without the linear scan below.
  if (first < 0 || m_facturas[first].id_server == id_server) return first;
  std::int64_t wanted = 0, wk = 0;
  // The result can be ignored: a NaN width has already returned above with -1.
  WidthKeyOf(width, wanted);
  for (int i = 0; i < int(m_facturas.size()); ++i) {
    const CFactura& f = m_facturas[i];
    if (f.id_server == id_server && f.status == 0 && f.name == name && WidthKeyOf(f.sfakt, wk) && wk == wanted)
      return i;
  }
  // No live texture of this name and width carries the identifier, so the name and width decide
  // alone.
  return first;
}

int CDataCatalog::IndexOfColor(int id_server) const { return Find(m_colorById, id_server); }

int CDataCatalog::IndexOfClient(int id_server) const { return Find(m_clientById, id_server); }

// 0 stands both for an unknown texture and for one that belongs to no catalog.
int CDataCatalog::CatalogOfFactura(int id_server) const {
  const int i = IndexOfFactura(id_server);
  return i < 0 ? 0 : m_facturas[i].id_basecatalog;
}

QList<int> CDataCatalog::LiveJointsOfFactura(int id_faktura) const { return m_liveJointsByFactura.value(id_faktura); }

const CFactura& CDataCatalog::Factura(int index) const { return At(m_facturas, index, "texture"); }
const CColor& CDataCatalog::Color(int index) const { return At(m_colors, index, "colour"); }
const CCatalog& CDataCatalog::Catalog(int index) const { return At(m_catalogs, index, "catalog"); }
const CClient& CDataCatalog::Client(int index) const { return At(m_clients, index, "client"); }
const CCatalogJoints& CDataCatalog::Joint(int index) const { return At(m_joints, index, "link"); }

// Adds one line per live namesake already in the same catalog, so the third texture of a name adds
// two lines. Run after AddFactura, it would count the texture itself.
void CDataCatalog::CheckFacturaNames(int catalog, const QString& name) {
  const QString t = catalog::TrimBlanks(name);
  const int earlier = m_liveNameCount.value(NameKey(catalog, t), 0);
  for (int k = 0; k < earlier; ++k) m_checkReport += QStringLiteral("\nСовпадение названия фактур: ") + t;
}

// Compares trimmed colour names rather than identifiers, so two different colours that share a
// name are reported too. An unknown colour adds nothing, while an unknown texture only leaves its
// name blank in the line.
void CDataCatalog::CheckFacturaColors(int id_faktura, int id_color) {
  const int fi = IndexOfFactura(id_faktura);
  const QString display = fi < 0 ? QString() : m_facturas[fi].displayname;
  const int ci = IndexOfColor(id_color);
  if (ci < 0) return;
  const QString& n = m_colorTrimmed[ci];
  const auto joints = m_liveJointsByFactura.constFind(id_faktura);
  if (joints == m_liveJointsByFactura.cend()) return;
  for (int j : *joints) {
    const int other = IndexOfColor(m_joints[j].id_color);
    if (other < 0) continue;
    const QString& on = m_colorTrimmed[other];
    if (on == n)
      m_checkReport += QStringLiteral("\nСовпадение цветов фактуры: ") + display + QStringLiteral(" - цвет ") + on;
  }
}

// Needs the links in place, otherwise every live texture would be reported as having no colour.
// One texture can add up to three lines, and a width of exactly 100 passes.
void CDataCatalog::CheckFacturaData() {
  for (const CFactura& f : std::as_const(m_facturas)) {
    if (f.status != 0) continue;
    if (f.sfakt < 100) m_checkReport += QStringLiteral("\nЗадана ширина менее 100 см для фактуры: ") + f.displayname;
    if (!m_liveJointsByFactura.contains(f.id_server))
      m_checkReport += QStringLiteral("\nДля фактуры: ") + f.displayname + QStringLiteral(" не задан цвет");
    // The width text as the display name holds it: name + " (" + W + ")".
    const QString w = f.displayname.mid(f.name.size() + 2, f.displayname.size() - f.name.size() - 3);
    // For the name "Abc" and display name "Abc (150)", w is the 3 characters from position 5,
    // "150". The name passes if it holds that text anywhere.
    if (!f.name.contains(w))
      m_checkReport += QStringLiteral("\nНаименование фактуры: ") + f.name +
                       QStringLiteral(" не содержит данные о ширине.Рекомендуем переименовать: ") + f.name +
                       QStringLiteral(" (") + w + QLatin1Char(')');
  }
}
