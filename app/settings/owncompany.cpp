#include "app/settings/owncompany.h"

#include "platform/database.h"
#include "platform/records/client.h"
#include "platform/rowset.h"
#include "platform/sqldialect.h"

#include <QDir>
#include <QFileInfo>

namespace vls::settings {

namespace client = vls::records::client;

const QStringList& OwnCompanyColumns() {
  static const QStringList columns{QStringLiteral("nik"),   QStringLiteral("company"), QStringLiteral("gorod"),
                                   QStringLiteral("ulica"), QStringLiteral("tel"),     QStringLiteral("email"),
                                   QStringLiteral("telmob")};
  return columns;
}

bool HasLogo(const QString& datalogo) { return datalogo.toUtf8().size() > 3; }

OwnCompany::OwnCompany(vls::Database& db) : m_db(db) {}

std::optional<OwnCompanyRow> OwnCompany::Read() {
  vls::RowSet rows = m_db.query(QStringLiteral("select id_client,%1,datalogo from client where id_server=1 "
                                               "order by id_client")
                                    .arg(OwnCompanyColumns().join(QLatin1Char(','))));
  if (rows.isEmpty()) return std::nullopt;
  OwnCompanyRow row;
  row.idClient = variantToInt(client::id_client.value(rows));
  for (const QString& column : OwnCompanyColumns()) row.fields[column] = rows.asString(column);
  row.datalogo = client::datalogo.in(rows);
  return row;
}

QStringList OwnCompany::WriteChanges(const OwnCompanyRow& stored, const QHash<QString, QString>& edited) {
  QStringList assignments;
  QStringList written;
  QVariantList params;
  for (const QString& column : OwnCompanyColumns()) {
    if (!edited.contains(column)) continue;
    const QString value = edited.value(column);
    if (value == stored.fields.value(column)) continue;
    // The column names come from the fixed list above, never from input.
    assignments << vls::SqlDialect::identifier(column) + QStringLiteral("=?");
    params << (value.isEmpty() ? QVariant() : QVariant(value));
    written << column;
  }
  if (written.isEmpty()) return written;
  params << stored.idClient;
  m_db.exec(QStringLiteral("update client set %1,canupdate=1 where id_client=? and id_server=1")
                .arg(assignments.join(QLatin1Char(','))),
            params);
  return written;
}

void OwnCompany::RemoveLogo() {
  m_db.exec(QStringLiteral("update client set datalogo=null,canupdate=1 where id_server=1"));
}

void OwnCompany::SetLogo(const QString& datalogo) {
  m_db.exec(QStringLiteral("update client set datalogo=?,canupdate=1 where id_server=1"), {datalogo});
}

QImage OwnCompany::LoadLogo(vls::Database& db, bool serverMode, const QString& dataFolder, const QString& datalogo) {
  if (!HasLogo(datalogo)) return {};
  QImage image;
  // Logos imported by the picture window are stored in the database in both modes.
  const QVariant data = db.scalar(QStringLiteral("select data from logoimage where id_server=? and status=0"),
                                  {datalogo.left(datalogo.size() - 4).toInt()});
  if (image.loadFromData(data.toByteArray()) || serverMode) return image;
  // Only a plain file name of the logo folder: a stored name never leads elsewhere.
  const QString name = QFileInfo(datalogo).fileName();
  if (name != datalogo) return {};
  image.load(QDir(dataFolder).filePath(QStringLiteral("images/dealerlogo/") + name));
  return image;
}

}  // namespace vls::settings
