/*
 * Reads and updates the client row of the dealer's own company and turns its logo name into a
 * picture. One ordered column list drives both reading and comparing, so a column added there is
 * loaded, offered by name and saved alike. The row that Read returns is the baseline WriteChanges
 * later compares the edits with. The logo setters work apart from it and find the row by its
 * id_server.
 */
#include "app/settings/owncompany.h"

#include "app/settings/settingsdialogstore.h"
#include "images/picturestore.h"
#include "platform/records/client.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace vls::settings {

namespace client = vls::records::client;

namespace {

using OwnColumn = vls::records::TableColumn<client::Table, QString>;

// The page's columns, in page order.
const std::array<const OwnColumn*, 7>& OwnColumns() {
  static const std::array<const OwnColumn*, 7> columns{&client::nik, &client::company, &client::gorod, &client::ulica,
                                                       &client::tel, &client::email,   &client::telmob};
  return columns;
}

}  // namespace

const QStringList& OwnCompanyColumns() {
  static const QStringList columns = [] {
    QStringList names;
    for (const OwnColumn* column : OwnColumns()) names << column->name();
    return names;
  }();
  return columns;
}

// Counts UTF-8 bytes, not characters: "a.b" has 3 and counts as no logo, "7.jpg" has 5 and does.
bool HasLogo(const QString& datalogo) { return datalogo.toUtf8().size() > 3; }

OwnCompany::OwnCompany(vls::Database& db) : m_db(db) {}

std::optional<OwnCompanyRow> OwnCompany::Read() {
  const vls::RowSet rows = ReadOwnCompanyRow(m_db, OwnCompanyColumns());
  if (rows.isEmpty()) return std::nullopt;
  OwnCompanyRow row;
  row.idClient = variantToInt(client::id_client.value(rows));
  for (const OwnColumn* column : OwnColumns()) row.fields[column->name()] = column->in(rows);
  row.datalogo = client::datalogo.in(rows);
  return row;
}

QStringList OwnCompany::WriteChanges(const OwnCompanyRow& stored, const QHash<QString, QString>& edited) {
  using vls::records::Set;
  vls::records::Assignments<client::Table> sets;
  QStringList written;
  for (const OwnColumn* column : OwnColumns()) {
    const QString name = column->name();
    // A column missing from the edits is untouched, not emptied.
    if (!edited.contains(name)) continue;
    const QString value = edited.value(name);
    // QString treats null and empty as equal, so a null column left blank is not a change.
    if (value == stored.fields.value(name)) continue;
    sets.push_back(Set(*column, value.isEmpty() ? QString() : value));  // an emptied field is null
    written << name;
  }
  // Leaves before canupdate is added, so an unchanged page does not mark the row for upload.
  if (written.isEmpty()) return written;
  sets.push_back(Set(client::canupdate, true));
  vls::records::Update(m_db, client::id_client, stored.idClient, sets, vls::records::Holds(client::id_server, 1));
  return written;
}

void OwnCompany::RemoveLogo() {
  vls::records::Update(m_db, client::id_server, 1,
                       {vls::records::Set(client::datalogo, std::nullopt), vls::records::Set(client::canupdate, true)});
}

void OwnCompany::SetLogo(const QString& datalogo) {
  vls::records::Update(m_db, client::id_server, 1,
                       {vls::records::Set(client::datalogo, datalogo), vls::records::Set(client::canupdate, true)});
}

// The number is the name without its last four characters: "12.jpg" looks up logo 12 first, then,
// locally, images/dealerlogo/12.jpg.
QImage OwnCompany::LoadLogo(vls::Database& db, bool serverMode, const QString& dataFolder, const QString& datalogo) {
  if (!HasLogo(datalogo)) return {};
  QImage image;
  // Logos imported by the picture window are stored in the database in both modes.
  const QByteArray data = vls::images::PictureStore(db).LiveLogoData(datalogo.left(datalogo.size() - 4).toInt());
  // In server mode the search ends here, even with a null image.
  if (image.loadFromData(data) || serverMode) return image;
  // Only a plain file name of the logo folder: a stored name never leads elsewhere.
  const QString name = QFileInfo(datalogo).fileName();
  // "../7.jpg" reduces to "7.jpg", differs from the stored name and gives no picture.
  if (name != datalogo) return {};
  image.load(QDir(dataFolder).filePath(QStringLiteral("images/dealerlogo/") + name));
  return image;
}

}  // namespace vls::settings
