#pragma once

// The dealer's own company as the printed forms present it: the client row
// whose id_server is 1, its nick, company, town, address, telephone, e-mail,
// web address (kept in telmob) and its logo.
//
// The settings dialog reads the row when it opens and writes the fields that
// the user changed once, when it closes with OK; an emptied field is stored as
// null, every change marks the row for the upload (canupdate). Nothing is
// written while the page is filled. Without an own row nothing is written
// anywhere: no other client's row is ever touched. Database errors throw
// vls::DatabaseError.

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace vls {
class Database;
}

namespace vls::settings {

// The columns of the page, in page order.
const QStringList& OwnCompanyColumns();

struct OwnCompanyRow {
  int idClient = 0;
  QHash<QString, QString> fields;  // by column; null reads as empty
  QString datalogo;                // the logo's name ("<id>.jpg"), empty for none
};

class OwnCompany {
 public:
  explicit OwnCompany(vls::Database& db);

  // The own row; nothing when the database has none.
  std::optional<OwnCompanyRow> Read();

  // Writes the fields of `edited` that differ from `stored` (one statement,
  // the row marked for upload); returns the columns written. Empty texts are
  // stored as null.
  QStringList WriteChanges(const OwnCompanyRow& stored, const QHash<QString, QString>& edited);

  // Removes the logo of the own row (marked for the upload).
  void RemoveLogo();
  // Gives the own row the logo of that name (marked for the upload).
  void SetLogo(const QString& datalogo);

  // The picture a logo name stands for: the logoimage row of that number,
  // else, locally, the file of the data folder's logo folder. A missing row
  // or file, or no logo, gives a null image.
  static QImage LoadLogo(vls::Database& db, bool serverMode, const QString& dataFolder, const QString& datalogo);

 private:
  vls::Database& m_db;
};

// Whether a logo name names a logo (more than 3 bytes).
bool HasLogo(const QString& datalogo);

}  // namespace vls::settings
