#pragma once
// The order file: the 111-line order text of one order (its zakaz row, the
// client's details, texture and colour names, the pictures of its picture
// elements and, for an order of several parts, the complete texts of its
// child orders), and the save that renews the order's positions copy and
// writes the scrambled text.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
struct Settings;
}  // namespace vls

namespace vls::files {

struct OrderFileOptions {
  int replaceClient = 0;  // 1: the client with id_server 1 stands for the order's own
  QString dealerNick = QStringLiteral(" ");
  // The trimmings of an order that has none of its own: the current
  // unpaid-trimmings setting and paid share of trimmings (a fraction).
  double sobr = 0;
  double ksobr = 0;
  // Pictures come from the picture table's data on a server database; on a
  // local one from the data of the pictures kept in their rows (type 2) and
  // from the picture files of the others.
  bool picturesFromData = false;
};

// The options of the program's settings.
OrderFileOptions OrderFileOptionsOf(const vls::Settings& settings);

class OrderFileWriter {
 public:
  OrderFileWriter(Database& db, OrderFileOptions options);

  // The 111 lines of an order; `partText` goes onto line 110 unchanged.
  // Line 109 carries the drawing's turn (`drawturn`, radians; "null" when
  // the drawing is not turned).
  // An order that does not exist gives no lines.
  QStringList OrderTextLines(int orderId, const QString& partText);
  // The lines joined with CR LF in Windows-1251.
  QByteArray OrderText(int orderId, const QString& partText);

  // Line 110 of a multi-part order: the byte-hex order text of every child
  // order its part records name, each followed by ";"; "0" when none.
  QString FormPointsToText(int orderId);
  // Line 54: the part records with the child orders' own keys replaced.
  QString PartRecordsLine(const QString& fpoint);
  // Line 102: "number,id_image,filname,md5,<byte-hex picture>,id_server;"
  // per picture element of the drawing text; "0" when there is none.
  QString PictureText(const QString& bform);

  // The positions copy of an order (17 fields per position, "]" after each).
  QString CompDataText(int orderId);
  // Renews zakaz.compdata of the order from its positions.
  void StoreCompData(int orderId);

  // The whole save: the positions copy renewed, the part text made when the
  // order has parts, the order text scrambled with the key byte.
  QByteArray SaveBytes(int orderId);

 private:
  QString childOrderKeyLine(int childId);
  QList<int> childOrders(const QString& fpoint);
  QByteArray pictureBytes(const QVariant& data, const QString& path, int type);

  Database& m_db;
  OrderFileOptions m_options;
};

}  // namespace vls::files
