#pragma once
// The in-memory catalogue: textures, colours, catalogs, texture-colour links and
// the pickable clients, so that grids and dialogs can name a texture or colour and
// read a texture's width and shrink from its identifier without a query.
//
// Lists keep the order in which records were added; identifiers are not unique by
// construction, so every lookup answers the FIRST record added with that key.
// The lookups run once per grid row on every repaint and answer from hash indexes
// built while adding (constant time). Records are only ever appended; a refill
// clears everything, so indexes stay valid until the next Clear/ClearClients.
// Reading a record by an index outside 0..count-1 throws std::out_of_range.

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

struct CFactura {
  int id_faktura = 0;      // local key
  int id_basecatalog = 0;  // catalog.id_server of its catalog, 0 none
  int id_server = 0;       // identity everywhere else
  QString displayname;     // name + " (" + width text + ")"
  QString name;
  double sfakt = 0;   // roll width, cm
  double kpr = 0;     // shrink, percent
  double price = 0;   // retail price per m2
  double priced = 0;  // dealer price per m2
  int status = 0;     // 0 live, 1 deleted
};

struct CColor {
  int id_color = 0;
  int id_server = 0;
  int cod = 0;  // colour reference: red in the lowest byte
  QString name;
  int status = 0;
};

struct CCatalog {
  int id_index = 0;
  int id_server = 0;
  int status = 0;
  QString namecatalog;
};

struct CClient {
  int id_client = 0;
  int id_server = 0;
  QString name;
  QString company;
  QString ulica;
  int status = 0;
};

struct CCatalogJoints {
  int id_num = 0;
  int id_server = 0;
  int catalog = 0;     // catalog of the link's texture when the link was added
  int id_faktura = 0;  // texture's id_server
  int id_color = 0;    // colour's id_server
  int typechange = 0;  // interchangeability list, 0 none
  int status = 0;
};

class CDataCatalog {
 public:
  // Building: each appends at the end of its list.
  void AddCatalog(int id_index, int id_server, int status, const QString& namecatalog);
  void AddClient(int id_client, int id_server, int status, const QString& name, const QString& company,
                 const QString& ulica);
  void AddColor(int id_color, int id_server, int status, int cod, const QString& name);
  void AddFactura(int id_faktura, int id_server, int status, double sfakt, double kpr, double price, double priced,
                  int id_basecatalog, const QString& name);
  void AddCatalogJoint(int id_num, int id_server, int id_faktura, int id_color, int typechange, int status);

  // Empties textures, colours, catalogs, links and the check report; clients stay.
  void Clear();
  void ClearClients();

  // Lookups: index of the first match, -1 when none. No status filter unless said.
  int IndexOfFactura(int id_server) const;
  // catalog <= 0: as IndexOfFactura; else id_server and id_basecatalog must match.
  int IndexOfFacturaInCatalog(int id_server, int catalog) const;
  int IndexOfFacturaByLocalId(int id_faktura) const;
  // First LIVE texture with exactly this name whose width, times 1000 and truncated
  // toward zero, equals the given width treated the same way.
  int FindFactura(const QString& name, double width) const;
  // The same, but the first live texture `id_server` of this name and width
  // when there is one: two catalogues may each hold a texture of one name and
  // width, and a key that agrees with the name and width names its own.
  int FindFactura(const QString& name, double width, int id_server) const;
  int IndexOfColor(int id_server) const;
  int IndexOfClient(int id_server) const;
  // id_basecatalog of the first texture with this identifier, 0 when none.
  int CatalogOfFactura(int id_server) const;

  // Indexes of the live links of one texture, in list order.
  QList<int> LiveJointsOfFactura(int id_faktura) const;

  int FacturaCount() const { return int(m_facturas.size()); }
  int ColorCount() const { return int(m_colors.size()); }
  int CatalogCount() const { return int(m_catalogs.size()); }
  int ClientCount() const { return int(m_clients.size()); }
  int JointCount() const { return int(m_joints.size()); }

  const CFactura& Factura(int index) const;
  const CColor& Color(int index) const;
  const CCatalog& Catalog(int index) const;
  const CClient& Client(int index) const;
  const CCatalogJoints& Joint(int index) const;

  // Consistency checks; each appends lines (every line begins with a line break).
  // Called for each live texture before it is added.
  void CheckFacturaNames(int catalog, const QString& name);
  // Called for each live link before it is added.
  void CheckFacturaColors(int id_faktura, int id_color);
  // Called once after every link is loaded.
  void CheckFacturaData();

  const QString& CheckReport() const { return m_checkReport; }

  // The width as every list shows it: general format, up to 15 significant digits.
  static QString WidthText(double sfakt);

 private:
  using NameKey = QPair<int, QString>;
  using WidthKey = QPair<QString, std::int64_t>;

  QString m_checkReport;
  QList<CFactura> m_facturas;
  QList<CColor> m_colors;
  QList<QString> m_colorTrimmed;  // colour names without blanks around
  QList<CCatalog> m_catalogs;
  QList<CClient> m_clients;
  QList<CCatalogJoints> m_joints;

  QHash<int, int> m_facturaById;
  QHash<QPair<int, int>, int> m_facturaByIdCatalog;
  QHash<int, int> m_facturaByLocal;
  QHash<WidthKey, int> m_liveFacturaByNameWidth;
  QHash<NameKey, int> m_liveNameCount;  // (catalog, trimmed name) -> live textures
  QHash<int, int> m_colorById;
  QHash<int, int> m_clientById;
  QHash<int, QList<int>> m_liveJointsByFactura;
  QHash<double, QString> m_widthTexts;  // formatted widths, by value
};
