/*
 * Turns one order of the database into the bytes of an order file. SaveBytes drives the work: it
 * renews the positions copy in the order's row, collects the texts of child orders when the order
 * has parts, builds the lines and scrambles the result. OrderTextLines reads the row through the
 * Row adapter, which gives a column its null, quoted, numeric or hexadecimal form, and takes names
 * and pictures from the stores. Part and picture texts are cut up by RecordsOf and
 * ParseFormRecord. The positions copy reaches the lines through the database row, so it has to be
 * renewed before the row is read.
 */
#include "files/orderfile.h"

#include "files/orderfilecodec.h"
#include "files/orderfilestore.h"
#include "orders/store/orderstore.h"
#include "platform/codepage.h"
#include "platform/numtext.h"
#include "platform/settings.h"
#include "platform/records/client.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/transaction.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>
#include <type_traits>

namespace vls::files {

namespace client = vls::records::client;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

// Written without apostrophes, so a missing value stays distinct from a real text "null", which
// QuotedOrNull puts between apostrophes.
const QString kNull = QStringLiteral("null");

// Logical columns read as the data-access layer writes them: "True"/"False".
bool IsLogical(const QString& column) {
  // The comparison ignores case. Adding a column here changes its form in the file from its plain
  // text to True or False.
  static const QStringList logical{"fmirror", "partm", "fmultfakt", "fldealer", "flbrak", "spayk", "canupdate"};
  return logical.contains(column, Qt::CaseInsensitive);
}

// The null test comes first so that a missing logical value gives an empty text and not "False";
// the OrNull forms of Row rely on that emptiness. Doubles take FloatToSqlText so that a column
// gets the same number form whether it is read as text or as a number.
QString ColumnText(const QVariant& v, bool logical) {
  if (v.isNull() || !v.isValid()) return QString();
  if (logical) return vls::variantToInt64(v) != 0 || v.toString() == QLatin1String("True") ? "True" : "False";
  if (v.metaType().id() == QMetaType::Double) return vls::FloatToSqlText(v.toDouble());
  return v.toString();
}

// The line forms of the order file, on the current row, each of one typed
// column; a column the row lacks reads null.
class Row {
 public:
  // Only a reference is kept, so the row set must outlive the Row.
  explicit Row(const RowSet& rows) : m_rows(rows) {}
  template <class C>
  QVariant value(const C& c) const {
    return m_rows.hasField(c.name()) ? c.value(m_rows) : QVariant();
  }
  template <class C>
  QString text(const C& c) const {
    return ColumnText(value(c), IsLogical(c.name()));
  }
  // A missing value leaves an empty line here, not the word null; plainOrNull is the form that
  // writes the word.
  template <class C>
  QString plain(const C& c) const {
    return text(c);
  }
  template <class C>
  QString plainOrNull(const C& c) const {
    const QString t = text(c);
    return t.isEmpty() ? kNull : t;
  }
  template <class C>
  QString quoted(const C& c) const {
    return QuotedOrNull(text(c));
  }
  template <class C>
  QString number(const C& c) const {
    return vls::FloatToSqlText(vls::variantToDouble(value(c)));
  }
  // The test is made on the text, so a stored 0 is still written as a number and only a missing or
  // empty value becomes null.
  template <class C>
  QString numberOrNull(const C& c) const {
    return text(c).isEmpty() ? kNull : number(c);
  }
  // No lower limit applies to the day here, whereas FieldToText with the DateTime kind turns days
  // up to 100 into null.
  template <class C>
  QString dayOrNull(const C& c) const {
    return numberOrNull(c);
  }
  // The kind also decides what a missing value becomes: "0" for Integer, "null" for Text.
  // clientLines takes the kind from the column's declared type, so an int column without a value
  // reads 0 there.
  template <class C>
  QString field(const C& c, FieldKind kind) const {
    return FieldToText(value(c), kind);
  }
  template <class C>
  QString wordHexOrNull(const C& c) const {
    const QString t = text(c);
    return t.isEmpty() ? kNull : TextToWordHex(t);
  }
  // Lines 24 to 33: the client's code and address, of the order or of a
  // client row (both tables name them alike).
  template <class... C>
  void clientLines(QStringList& l, const C&... c) const {
    ((l << field(c, std::is_same_v<typename C::Plain, int> ? FieldKind::Integer : FieldKind::Text)), ...);
  }

 private:
  const RowSet& m_rows;
};

// A record of a "Form" part text: number, kind and values, read from the
// fifth character on.
struct FormRecord {
  QString number;
  QString kind;
  QStringList values;
};

// Example: "Form3(2,1,2,5,4,77,512,9);" loses its first four characters and the closing ");", then
// splits into 3, 2, 1, 2, 5, 4, 77, 512, 9. The number is 3, the kind 2, and the values start at
// 1, so values[4] is 77 and values[5] is 512. The first four characters are cut off unchecked;
// callers test for "Form" beforehand.
FormRecord ParseFormRecord(const QString& record) {
  QString body = record.mid(4);
  if (body.endsWith(QLatin1Char(';'))) body.chop(1);
  if (body.endsWith(QLatin1Char(')'))) body.chop(1);
  QStringList tokens;
  QString token;
  for (const QChar c : body) {
    // Brackets and commas separate alike, so a bracket inside a value would also split it and
    // shift the indexes after it.
    if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
      tokens << token;
      token.clear();
    } else {
      token += c;
    }
  }
  // With the closing bracket chopped off, nothing ends the last token, so it is added after the
  // loop.
  tokens << token;
  FormRecord r;
  // value() gives an empty text when the record has too few tokens, and mid(2) then gives an empty
  // list, so short records need no check here.
  r.number = tokens.value(0);
  r.kind = tokens.value(1);
  r.values = tokens.mid(2);
  return r;
}

// Records each running up to and including its ";"; text after the last ";"
// is dropped.
QStringList RecordsOf(const QString& text) {
  // "a;b;c" gives "a;" and "b;". The ";" stays on each record, so PartRecordsLine can copy a
  // record out unchanged.
  QStringList records;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char(';')) {
      records << text.mid(start, i - start + 1);
      start = i + 1;
    }
  return records;
}

double Value(const QString& token) { return vls::NumberTextOr(token, 0.0); }
// Cuts toward zero: "12.9" gives 12 and "-2.7" gives -2. Text that is not a number counts as 0.
qint64 Whole(const QString& token) { return qint64(std::trunc(Value(token))); }

// Line 109, which readers of the format pass over ("null" in every file of
// an unturned drawing): the drawing's turn in radians, so that a rotated
// drawing comes back rotated. `dom` is the client's house there, not the turn.
QString RotationLine(const QVariant& turn) {
  const double a = vls::variantToDouble(turn);
  // A stored 0 and a missing turn give the same line, and a value that is not finite never reaches
  // the file as a number.
  return turn.isNull() || a == 0 || !std::isfinite(a) ? kNull : vls::FloatToSqlText(a);
}

// At least seven values are required, so callers may index values[0] to values[5] without a
// further check.
bool IsChildRecord(const FormRecord& r) { return vls::LeadingInt(r.kind) == 2 && r.values.size() > 6; }

}  // namespace

OrderFileOptions OrderFileOptionsOf(const vls::Settings& s) {
  OrderFileOptions o;
  o.replaceClient = s.replace_client;
  // A blank stands in for an empty nick because QuotedOrNull would turn an empty text into null;
  // the blank is written as ' '.
  o.dealerNick = s.nikdealer.isEmpty() ? QStringLiteral(" ") : s.nikdealer;
  o.sobr = s.SObr;
  o.ksobr = s.KSObr;
  o.picturesFromData = s.SqlServerMode == 1;
  return o;
}

OrderFileWriter::OrderFileWriter(Database& db, OrderFileOptions options) : m_db(db), m_options(std::move(options)) {}

QStringList OrderFileWriter::OrderTextLines(int orderId, const QString& partText) {
  const RowSet order = orders::OrderStore(m_db).WholeRow(orderId);
  // An order that is not found gives an empty list, which OrderText turns into empty bytes;
  // FormPointsToText recognises a missing child by them.
  if (order.isEmpty()) return {};
  const Row z(order);
  QStringList l;
  // A value is known only by its position, so the order of these insertions is the file format:
  // one value added or left out moves all the lines behind it. Each branch below must therefore
  // add the same number of lines.
  l << QStringLiteral("0") << z.plain(zakaz::numzak) << z.plain(zakaz::id_client) << z.plainOrNull(zakaz::id_art)
    << z.plainOrNull(zakaz::id_faktura) << z.plainOrNull(zakaz::id_garpun) << z.dayOrNull(zakaz::zakdate)
    << z.plainOrNull(zakaz::id_color) << z.field(zakaz::numschet, FieldKind::Text) << z.dayOrNull(zakaz::schetdate)
    << z.plain(zakaz::nsatzak) << z.quoted(zakaz::bform) << z.dayOrNull(zakaz::datenew) << z.dayOrNull(zakaz::dateproiz)
    << z.dayOrNull(zakaz::dateizg) << z.plain(zakaz::steps) << z.plain(zakaz::status) << z.number(zakaz::kusad)
    << z.quoted(zakaz::mshov) << z.field(zakaz::prim, FieldKind::Text) << z.quoted(zakaz::id_man);

  // Lines 22 to 34: the client, or the replacement client.
  RowSet replacement;
  if (m_options.replaceClient == 1) replacement = OrderFileStore(m_db).ReplacementClient();
  // All three branches add 13 lines, 22 to 34: two names, ten client fields and the note. With a
  // replacement client the note is null, so the original client's note does not travel along.
  if (m_options.replaceClient != 1) {
    l << z.quoted(zakaz::company) << z.quoted(zakaz::nik);
    z.clientLines(l, zakaz::cod, zakaz::ulica, zakaz::dom, zakaz::gorod, zakaz::postind, zakaz::strana, zakaz::email,
                  zakaz::tel, zakaz::telmob, zakaz::faks);
    l << z.field(zakaz::primcl, FieldKind::Text);
  } else if (!replacement.isEmpty()) {
    const Row c(replacement);
    l << c.quoted(client::company) << c.quoted(client::nik);
    c.clientLines(l, client::cod, client::ulica, client::dom, client::gorod, client::postind, client::strana,
                  client::email, client::tel, client::telmob, client::faks);
    l << kNull;
  } else {
    l << QuotedOrNull(m_options.dealerNick) << QuotedOrNull(m_options.dealerNick);
    for (int i = 24; i <= 34; ++i) l << kNull;
  }
  l << kNull << kNull;

  // Lines 37 to 41: texture and colour from the catalogue.
  const OrderFileStore store(m_db);
  const std::optional<OrderFileStore::Texture> texture =
      store.TextureByServerId(vls::variantToInt(z.value(zakaz::id_faktura)));
  QString colourName;
  double kpr = 0, sfakt = 0;
  QString textureName;
  if (texture) {
    textureName = texture->name;
    kpr = texture->kpr;
    sfakt = texture->sfakt;
    colourName = store.ColourName(vls::variantToInt(z.value(zakaz::id_color)));
  }
  // A negative value is written as null, not as a number.
  auto nonNegative = [](double v) { return v < 0 ? kNull : vls::FloatToSqlText(v); };
  l << QuotedOrNull(textureName) << nonNegative(kpr) << nonNegative(sfakt) << kNull << QuotedOrNull(colourName);

  l << z.field(zakaz::dvers, FieldKind::Text) << z.quoted(zakaz::dkoord) << z.plainOrNull(zakaz::dang)
    << z.numberOrNull(zakaz::dcut) << z.numberOrNull(zakaz::dscut) << z.quoted(zakaz::qang);
  l << QuotedOrNull(store.ManagerName(vls::variantToInt(z.value(zakaz::id_man))));
  l << z.quoted(zakaz::namezamer) << z.quoted(zakaz::namesost) << z.quoted(zakaz::nameizg) << z.number(zakaz::kusady);
  const bool parts = vls::variantToInt(z.value(zakaz::spayk)) != 0;
  l << (parts ? QStringLiteral("1") : QStringLiteral("0"));
  l << (parts ? PartRecordsLine(z.text(zakaz::fpoint)) : kNull);
  // Lines 92 and 93: the order's own trimmings (the client's, or the
  // settings when its texture was chosen; the share in percent), which the
  // import stores as the order's; the current settings for an order
  // without them.
  const auto trimmings = [&z](const auto& column, double setting) {
    return vls::FloatToSqlText(z.value(column).isNull() ? setting : vls::variantToDouble(z.value(column)));
  };
  l << z.quoted(zakaz::angcurv) << z.number(zakaz::shovshift) << z.wordHexOrNull(zakaz::prim)
    << z.numberOrNull(zakaz::splen) << z.numberOrNull(zakaz::splenm) << z.quoted(zakaz::namezamer)
    << z.quoted(zakaz::namesost) << z.quoted(zakaz::nameizg) << z.quoted(zakaz::formopl) << z.quoted(zakaz::dost)
    << z.dayOrNull(zakaz::datezamer) << z.dayOrNull(zakaz::dateobr) << z.dayOrNull(zakaz::dateotgr)
    << z.plainOrNull(zakaz::idmanobr) << z.quoted(zakaz::nameotgr) << z.numberOrNull(zakaz::allprice)
    << z.plainOrNull(zakaz::proizvnum) << z.plainOrNull(zakaz::stateopl) << z.dayOrNull(zakaz::datedost)
    << z.numberOrNull(zakaz::pform) << z.numberOrNull(zakaz::sform) << z.numberOrNull(zakaz::Lprezerv)
    << z.numberOrNull(zakaz::Lisp) << z.numberOrNull(zakaz::Lotxod) << z.numberOrNull(zakaz::Lspisan)
    << z.numberOrNull(zakaz::Lobrez) << z.plainOrNull(zakaz::id_comp) << z.numberOrNull(zakaz::garpunshift)
    << z.plainOrNull(zakaz::id_comp1) << z.quoted(zakaz::compdata) << z.plainOrNull(zakaz::fmultfakt)
    << z.plainOrNull(zakaz::fldealer) << z.plainOrNull(zakaz::flbrak) << z.wordHexOrNull(zakaz::primbrak)
    << z.dayOrNull(zakaz::dateplan) << z.quoted(zakaz::brakman) << z.dayOrNull(zakaz::brakdate)
    << trimmings(zakaz::sobr, m_options.sobr) << trimmings(zakaz::ksobr, m_options.ksobr * 100)
    << z.plainOrNull(zakaz::fmirror) << z.plainOrNull(zakaz::partm) << z.quoted(zakaz::ndogovor)
    << z.quoted(zakaz::numzaks);
  if (m_options.replaceClient == 1)
    l << (replacement.isEmpty() ? kNull : QuotedOrNull(client::name.in(replacement)));
  else
    l << z.quoted(zakaz::name);
  l << z.plainOrNull(zakaz::id_group) << z.plainOrNull(zakaz::id_man) << z.plainOrNull(zakaz::id_manproiz);
  const QString pictures = PictureText(z.text(zakaz::bform));
  l << (pictures.isEmpty() ? QStringLiteral("0") : pictures);
  l << z.field(zakaz::primmont, FieldKind::Text) << z.field(zakaz::primproiz, FieldKind::Text)
    << z.field(zakaz::primspis, FieldKind::Text) << z.field(zakaz::id_manmont, FieldKind::Integer)
    << z.field(zakaz::id_manzamer, FieldKind::Integer) << z.field(zakaz::datedogovor, FieldKind::DateTime)
    << RotationLine(z.value(zakaz::drawturn)) << partText << z.field(zakaz::zakulica, FieldKind::Text);
  return l;
}

// The result is not scrambled yet. Child texts are embedded in this form, and SaveBytes scrambles
// the whole once at the end.
QByteArray OrderFileWriter::OrderText(int orderId, const QString& partText) {
  return JoinOrderFileLines(OrderTextLines(orderId, partText));
}

// An empty text means that no shared key was found; PartRecordsLine then keeps the field as it
// was.
QString OrderFileWriter::childOrderKeyLine(int childId) {
  const std::optional<int> id = orders::OrderStore(m_db).LiveServerId(childId);
  return id ? QString::number(*id) : QString();
}

// The child orders' own keys mean something only in this database, so both branches write 0 in
// their place. The result is put between apostrophes directly, without QuotedOrNull.
QString OrderFileWriter::PartRecordsLine(const QString& fpoint) {
  // The part text is 8-bit text in the file.
  const QString text = vls::fromCp1251(vls::toCp1251(fpoint));
  // Four characters or fewer cannot hold a record: "Form" alone already takes four.
  if (text.size() <= 4) return kNull;
  QString out;
  if (text.startsWith(QLatin1String("Form"))) {
    for (const QString& record : RecordsOf(text)) {
      const FormRecord r = ParseFormRecord(record);
      // Records of other kinds are copied as they stand; only child records are rebuilt.
      if (!IsChildRecord(r)) {
        out += record;
        continue;
      }
      QStringList values;
      // Values 0 and 1 are cut to whole numbers, 2 and 3 keep their fractions, and value 4, the
      // own key, becomes 0. "Form3(2,1,2,5,4,77,512,9);" leaves as "Form3(2,1,2,5,4,0,512,9);".
      values << QString::number(Whole(r.values[0])) << QString::number(Whole(r.values[1]))
             << vls::FloatToSqlText(Value(r.values[2])) << vls::FloatToSqlText(Value(r.values[3]))
             << QStringLiteral("0");
      for (qsizetype i = 5; i < r.values.size(); ++i) values << QString::number(Whole(r.values[i]));
      out += QStringLiteral("Form") + r.number + QStringLiteral("(2,") + values.join(QLatin1Char(',')) +
             QStringLiteral(");");
    }
  } else {
    // Older part format: items start at "a" or "b"; their fifth field is the
    // child order's own key, written as 0, and a sixth field of 0 becomes the
    // child's shared key.
    int field = 0;
    // Example: in "a1;10;20;30;77;0;" the fifth field 77 is remembered here and written as 0. The
    // sixth is 0, so the shared key of order 77 is looked up; if that is 512, the item leaves as
    // "a1;10;20;30;0;512;". The fifth field must be read before the sixth for this to work.
    int child = 0;
    bool inItem = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] != QLatin1Char(';')) continue;
      const QString f = text.mid(start, i - start);
      start = i + 1;
      if (f.startsWith(QLatin1Char('a')) || f.startsWith(QLatin1Char('b'))) {
        field = 0;
        inItem = true;
      }
      // Fields ahead of the first item are not counted, so they are copied unchanged.
      if (inItem) ++field;
      if (field == 5) {
        child = vls::LeadingInt(f);
        out += QStringLiteral("0;");
      } else if (field == 6 && vls::LeadingInt(f) == 0) {
        const QString key = childOrderKeyLine(child);
        out += (!key.isEmpty() && key != QLatin1String("0") ? key : f) + QLatin1Char(';');
      } else {
        out += f + QLatin1Char(';');
      }
    }
    // Text after the last ";" is dropped, except for a final "a" or "b": "12a" leaves only "a".
    const QString rest = text.mid(start);
    if (rest.endsWith(QLatin1Char('a')) || rest.endsWith(QLatin1Char('b'))) out += rest.right(1);
  }
  return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Reads the same two formats as PartRecordsLine, but collects the keys instead of rewriting them.
// Children come in the order of the text, and one named twice is listed twice.
QList<int> OrderFileWriter::childOrders(const QString& fpoint) {
  QList<int> children;
  auto byKey = [this, &children](qint64 own, qint64 shared) {
    // Without a shared key of 1 or more, the own key is taken unchecked; OrderText finds out later
    // whether that order exists. With one, the shared key decides, and a child it does not lead to
    // is left out.
    if (shared < 1) {
      children << int(own);
      return;
    }
    if (const std::optional<qint64> id = orders::OrderStore(m_db).FirstWithServerId(shared)) children << int(*id);
  };
  if (fpoint.startsWith(QLatin1String("Form"))) {
    for (const QString& record : RecordsOf(fpoint)) {
      const FormRecord r = ParseFormRecord(record);
      if (IsChildRecord(r)) byKey(Whole(r.values[4]), Whole(r.values[5]));
    }
    return children;
  }
  int field = 0;
  qint64 own = 0;
  bool inItem = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < fpoint.size(); ++i) {
    if (fpoint[i] != QLatin1Char(';')) continue;
    const QString f = fpoint.mid(start, i - start);
    start = i + 1;
    if (f.startsWith(QLatin1Char('a')) || f.startsWith(QLatin1Char('b'))) {
      field = 0;
      inItem = true;
    }
    if (!inItem) continue;
    ++field;
    // The own key waits here for the sixth field, so an item that breaks off earlier names no
    // child.
    if (field == 5) own = vls::LeadingInt(f);
    if (field == 6) byKey(own, vls::LeadingInt(f));
  }
  return children;
}

QString OrderFileWriter::FormPointsToText(int orderId) {
  const QString fpoint = vls::fromCp1251(vls::toCp1251(orders::OrderStore(m_db).PartsRecord(orderId)));
  if (fpoint.size() < 5) return QStringLiteral("0");
  QString out;
  for (int child : childOrders(fpoint)) {
    // The child gets "0" as its part text, so its own children are not embedded. This keeps the
    // nesting one level deep, and orders that name each other cannot recurse.
    const QByteArray childText = OrderText(child, QStringLiteral("0"));
    if (childText.isEmpty()) continue;  // a child that no longer exists
    out += QString::fromLatin1(HexBytesOfText(childText)) + QLatin1Char(';');
  }
  return out.isEmpty() ? QStringLiteral("0") : out;
}

QByteArray OrderFileWriter::pictureBytes(const QVariant& data, const QString& path, int type) {
  // A picture of type 2 is kept in its row (every picture this program
  // stores, on either database), any other in the file its row names.
  if (m_options.picturesFromData || type == 2) return data.toByteArray();
  if (path.isEmpty() || !QFile::exists(path)) return {};
  QImage image(path);
  // A picture file that is missing or cannot be decoded gives empty bytes, which PictureText turns
  // into an entry without picture data. A readable one is converted to BMP whatever its own
  // format.
  if (image.isNull()) return {};
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bmp;
}

QString OrderFileWriter::PictureText(const QString& bform) {
  // Records cut at each ";"; text after the last one is a record too.
  QStringList records = RecordsOf(bform);
  const qsizetype tail = bform.lastIndexOf(QLatin1Char(';')) + 1;
  if (tail < bform.size()) records << bform.mid(tail);
  QString out;
  // Counting starts at 1, so the first record is passed over whatever it holds.
  for (qsizetype i = 1; i < records.size(); ++i) {
    if (!records[i].trimmed().startsWith(QLatin1String("Form"))) continue;
    const FormRecord r = ParseFormRecord(records[i]);
    // Kind 16 with at least nine values is required because values[8] holds the picture's key:
    // "Form4(16,0,0,0,0,0,0,0,0,31);" names picture 31. If it is found, its entry starts "4,31,".
    if (vls::LeadingInt(r.kind) != 16 || r.values.size() < 9) continue;
    const qint64 pictureId = Whole(r.values[8]);
    const std::optional<OrderFileStore::Picture> picture = OrderFileStore(m_db).PictureById(pictureId);
    if (!picture) continue;
    // A ";" of the name would end the record: it travels as ",", which the
    // reader takes inside a name.
    QString name = picture->name;
    name.replace(QLatin1Char(';'), QLatin1Char(','));
    out += r.number + QLatin1Char(',') + variantToString(picture->id) + QLatin1Char(',') + name + QLatin1Char(',') +
           picture->md5 + QLatin1Char(',');
    const QByteArray bytes = pictureBytes(picture->data, picture->path, picture->type);
    if (bytes.isEmpty()) {
      // Without bytes the entry ends right after the md5 and its comma, so it has neither the
      // hexadecimal field nor the server id.
      out += QLatin1Char(';');
      continue;
    }
    out += QString::fromLatin1(HexBytesOfText(bytes)) + QLatin1Char(',') + variantToString(picture->serverId) +
           QLatin1Char(';');
  }
  return out;
}

QString OrderFileWriter::CompDataText(int orderId) {
  const RowSet rows = OrderFileStore(m_db).Positions(orderId);
  // The order of this table is the order of the fields in the text. The flag selects
  // FloatToSqlText over the plain column text, where a missing value leaves the field empty.
  static const struct {
    QString column;
    bool number;
  } fields[] = {
      {speccomp::id_spec.name(), false},   {speccomp::id_comp.name(), false}, {speccomp::typecomp.name(), false},
      {speccomp::edizm.name(), false},     {speccomp::Lrezerv.name(), true},  {speccomp::Lisp.name(), true},
      {speccomp::Lspisan.name(), true},    {speccomp::sprice.name(), true},   {speccomp::status.name(), false},
      {speccomp::Sopl.name(), true},       {speccomp::Lprezerv.name(), true}, {speccomp::Lotxod.name(), true},
      {speccomp::Lobrez.name(), true},     {speccomp::id_fakt.name(), false}, {speccomp::id_col.name(), false},
      {speccomp::id_compnm.name(), false}, {speccomp::datespis.name(), true}};
  QString text;
  for (int r = 0; r < rows.recordCount(); ++r) {
    for (const auto& f : fields) {
      const QVariant v = rows.valueAt(r, f.column);
      text += f.number ? vls::FloatToSqlText(vls::variantToDouble(v)) : ColumnText(v, false);
      text += QLatin1Char(';');
    }
    // The "]" follows the ";" of the last field, so each position ends in ";]".
    text += QLatin1Char(']');
  }
  return text;
}

void OrderFileWriter::StoreCompData(int orderId) {
  const QString text = CompDataText(orderId);
  orders::OrderStore(m_db).SetPositionsRecord(orderId, text);
}

QByteArray OrderFileWriter::SaveBytes(int orderId) {
  StoreCompData(orderId);
  const bool parts = orders::OrderStore(m_db).DividedIntoParts(orderId);
  const QString partText = parts ? FormPointsToText(orderId) : QStringLiteral("0");
  return ScrambleOrderFile(OrderText(orderId, partText));
}

}  // namespace vls::files
