#include "files/orderfile.h"

#include "files/orderfilecodec.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/transaction.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>

namespace vls::files {

namespace client = vls::records::client;

namespace {

const QString kNull = QStringLiteral("null");

// Logical columns read as the data-access layer writes them: "True"/"False".
bool IsLogical(const QString& column) {
  static const QStringList logical{"fmirror", "partm", "fmultfakt", "fldealer", "flbrak", "spayk", "canupdate"};
  return logical.contains(column, Qt::CaseInsensitive);
}

QString ColumnText(const QVariant& v, bool logical) {
  if (v.isNull() || !v.isValid()) return QString();
  if (logical) return vls::variantToInt64(v) != 0 || v.toString() == QLatin1String("True") ? "True" : "False";
  if (v.metaType().id() == QMetaType::Double) return vls::FloatToSqlText(v.toDouble());
  return v.toString();
}

// The line forms of the order file, on the current row.
class Row {
 public:
  explicit Row(const RowSet& rows) : m_rows(rows) {}
  QVariant value(const QString& c) const { return m_rows.hasField(c) ? m_rows.value(c) : QVariant(); }
  QString text(const QString& c) const { return ColumnText(value(c), IsLogical(c)); }
  QString plain(const QString& c) const { return text(c); }
  QString plainOrNull(const QString& c) const {
    const QString t = text(c);
    return t.isEmpty() ? kNull : t;
  }
  QString quoted(const QString& c) const { return QuotedOrNull(text(c)); }
  QString number(const QString& c) const { return vls::FloatToSqlText(vls::variantToDouble(value(c))); }
  QString numberOrNull(const QString& c) const { return text(c).isEmpty() ? kNull : number(c); }
  QString dayOrNull(const QString& c) const { return numberOrNull(c); }
  QString field(const QString& c, FieldKind kind) const { return FieldToText(value(c), kind); }
  QString wordHexOrNull(const QString& c) const {
    const QString t = text(c);
    return t.isEmpty() ? kNull : TextToWordHex(t);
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

FormRecord ParseFormRecord(const QString& record) {
  QString body = record.mid(4);
  if (body.endsWith(QLatin1Char(';'))) body.chop(1);
  if (body.endsWith(QLatin1Char(')'))) body.chop(1);
  QStringList tokens;
  QString token;
  for (const QChar c : body) {
    if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
      tokens << token;
      token.clear();
    } else {
      token += c;
    }
  }
  tokens << token;
  FormRecord r;
  r.number = tokens.value(0);
  r.kind = tokens.value(1);
  r.values = tokens.mid(2);
  return r;
}

// Records each running up to and including its ";"; text after the last ";"
// is dropped.
QStringList RecordsOf(const QString& text) {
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
qint64 Whole(const QString& token) { return qint64(std::trunc(Value(token))); }

// Line 109, which readers of the format pass over ("null" in every file of
// an unturned drawing): the drawing's turn in radians, so that a rotated
// drawing comes back rotated. `dom` is the client's house there, not the turn.
QString RotationLine(const QVariant& turn) {
  const double a = vls::variantToDouble(turn);
  return turn.isNull() || a == 0 || !std::isfinite(a) ? kNull : vls::FloatToSqlText(a);
}

bool IsChildRecord(const FormRecord& r) { return vls::LeadingInt(r.kind) == 2 && r.values.size() > 6; }

}  // namespace

OrderFileWriter::OrderFileWriter(Database& db, OrderFileOptions options) : m_db(db), m_options(std::move(options)) {}

QStringList OrderFileWriter::OrderTextLines(int orderId, const QString& partText) {
  const RowSet order = m_db.query(QStringLiteral("select * from zakaz where id_zakaz=?"), {orderId});
  if (order.isEmpty()) return {};
  const Row z(order);
  QStringList l;
  l << QStringLiteral("0") << z.plain("numzak") << z.plain("id_client") << z.plainOrNull("id_art")
    << z.plainOrNull("id_faktura") << z.plainOrNull("id_garpun") << z.dayOrNull("zakdate") << z.plainOrNull("id_color")
    << z.field("numschet", FieldKind::Text) << z.dayOrNull("schetdate") << z.plain("nsatzak") << z.quoted("bform")
    << z.dayOrNull("datenew") << z.dayOrNull("dateproiz") << z.dayOrNull("dateizg") << z.plain("steps")
    << z.plain("status") << z.number("kusad") << z.quoted("mshov") << z.field("prim", FieldKind::Text)
    << z.quoted("id_man");

  // Lines 22 to 34: the client, or the replacement client.
  static const char* const clientFields[] = {"cod",    "ulica", "dom", "gorod",  "postind",
                                             "strana", "email", "tel", "telmob", "faks"};
  RowSet replacement;
  if (m_options.replaceClient == 1)
    replacement = m_db.query(QStringLiteral("select * from client where id_server=1 order by id_client"));
  if (m_options.replaceClient != 1) {
    l << z.quoted("company") << z.quoted("nik");
    for (const char* f : clientFields)
      l << z.field(QString::fromLatin1(f),
                   QLatin1String(f) == QLatin1String("cod") ? FieldKind::Integer : FieldKind::Text);
    l << z.field("primcl", FieldKind::Text);
  } else if (!replacement.isEmpty()) {
    const Row c(replacement);
    l << c.quoted("company") << c.quoted("nik");
    for (const char* f : clientFields)
      l << c.field(QString::fromLatin1(f),
                   QLatin1String(f) == QLatin1String("cod") ? FieldKind::Integer : FieldKind::Text);
    l << kNull;
  } else {
    l << QuotedOrNull(m_options.dealerNick) << QuotedOrNull(m_options.dealerNick);
    for (int i = 24; i <= 34; ++i) l << kNull;
  }
  l << kNull << kNull;

  // Lines 37 to 41: texture and colour from the catalogue.
  const RowSet texture =
      m_db.query(QStringLiteral("select name, kpr, sfakt from faktura where id_server=? order by id_faktura"),
                 {vls::variantToInt(z.value("id_faktura"))});
  QString colourName;
  double kpr = 0, sfakt = 0;
  QString textureName;
  if (!texture.isEmpty()) {
    textureName = texture.asString("name");
    kpr = texture.asDouble("kpr");
    sfakt = texture.asDouble("sfakt");
    const QVariant colour = m_db.scalar(QStringLiteral("select name from mcolor where id_server=? order by id_color"),
                                        {vls::variantToInt(z.value("id_color"))});
    colourName = colour.toString();
  }
  auto nonNegative = [](double v) { return v < 0 ? kNull : vls::FloatToSqlText(v); };
  l << QuotedOrNull(textureName) << nonNegative(kpr) << nonNegative(sfakt) << kNull << QuotedOrNull(colourName);

  l << z.field("dvers", FieldKind::Text) << z.quoted("dkoord") << z.plainOrNull("dang") << z.numberOrNull("dcut")
    << z.numberOrNull("dscut") << z.quoted("qang");
  const QVariant manager = m_db.scalar(QStringLiteral("select name from movusers where id_man=? order by id_index"),
                                       {vls::variantToInt(z.value("id_man"))});
  l << QuotedOrNull(manager.toString());
  l << z.quoted("namezamer") << z.quoted("namesost") << z.quoted("nameizg") << z.number("kusady");
  const bool parts = vls::variantToInt(z.value("spayk")) != 0;
  l << (parts ? QStringLiteral("1") : QStringLiteral("0"));
  l << (parts ? PartRecordsLine(z.text("fpoint")) : kNull);
  l << z.quoted("angcurv") << z.number("shovshift") << z.wordHexOrNull("prim") << z.numberOrNull("splen")
    << z.numberOrNull("splenm") << z.quoted("namezamer") << z.quoted("namesost") << z.quoted("nameizg")
    << z.quoted("formopl") << z.quoted("dost") << z.dayOrNull("datezamer") << z.dayOrNull("dateobr")
    << z.dayOrNull("dateotgr") << z.plainOrNull("idmanobr") << z.quoted("nameotgr") << z.numberOrNull("allprice")
    << z.plainOrNull("proizvnum") << z.plainOrNull("stateopl") << z.dayOrNull("datedost") << z.numberOrNull("pform")
    << z.numberOrNull("sform") << z.numberOrNull("lprezerv") << z.numberOrNull("lisp") << z.numberOrNull("lotxod")
    << z.numberOrNull("lspisan") << z.numberOrNull("lobrez") << z.plainOrNull("id_comp")
    << z.numberOrNull("garpunshift") << z.plainOrNull("id_comp1") << z.quoted("compdata") << z.plainOrNull("fmultfakt")
    << z.plainOrNull("fldealer") << z.plainOrNull("flbrak") << z.wordHexOrNull("primbrak") << z.dayOrNull("dateplan")
    << z.quoted("brakman") << z.dayOrNull("brakdate") << vls::FloatToSqlText(m_options.sobr)
    << vls::FloatToSqlText(m_options.ksobr * 100) << z.plainOrNull("fmirror") << z.plainOrNull("partm")
    << z.quoted("ndogovor") << z.quoted("numzaks");
  if (m_options.replaceClient == 1)
    l << (replacement.isEmpty() ? kNull : QuotedOrNull(client::name.in(replacement)));
  else
    l << z.quoted("name");
  l << z.plainOrNull("id_group") << z.plainOrNull("id_man") << z.plainOrNull("id_manproiz");
  const QString pictures = PictureText(z.text("bform"));
  l << (pictures.isEmpty() ? QStringLiteral("0") : pictures);
  l << z.field("primmont", FieldKind::Text) << z.field("primproiz", FieldKind::Text)
    << z.field("primspis", FieldKind::Text) << z.field("id_manmont", FieldKind::Integer)
    << z.field("id_manzamer", FieldKind::Integer) << z.field("datedogovor", FieldKind::DateTime)
    << RotationLine(z.value("drawturn")) << partText << z.field("zakulica", FieldKind::Text);
  return l;
}

QByteArray OrderFileWriter::OrderText(int orderId, const QString& partText) {
  return JoinOrderFileLines(OrderTextLines(orderId, partText));
}

QString OrderFileWriter::childOrderKeyLine(int childId) {
  const QVariant id =
      m_db.scalar(QStringLiteral("select id_server from zakaz where (status=0)and(id_zakaz=?)"), {childId});
  return id.isNull() ? QString() : QString::number(vls::variantToInt(id));
}

QString OrderFileWriter::PartRecordsLine(const QString& fpoint) {
  // The part text is 8-bit text in the file.
  const QString text = vls::fromCp1251(vls::toCp1251(fpoint));
  if (text.size() <= 4) return kNull;
  QString out;
  if (text.startsWith(QLatin1String("Form"))) {
    for (const QString& record : RecordsOf(text)) {
      const FormRecord r = ParseFormRecord(record);
      if (!IsChildRecord(r)) {
        out += record;
        continue;
      }
      QStringList values;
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
    const QString rest = text.mid(start);
    if (rest.endsWith(QLatin1Char('a')) || rest.endsWith(QLatin1Char('b'))) out += rest.right(1);
  }
  return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QList<int> OrderFileWriter::childOrders(const QString& fpoint) {
  QList<int> children;
  auto byKey = [this, &children](qint64 own, qint64 shared) {
    if (shared < 1) {
      children << int(own);
      return;
    }
    const QVariant id =
        m_db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=? order by id_zakaz"), {shared});
    if (!id.isNull()) children << vls::variantToInt(id);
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
    if (field == 5) own = vls::LeadingInt(f);
    if (field == 6) byKey(own, vls::LeadingInt(f));
  }
  return children;
}

QString OrderFileWriter::FormPointsToText(int orderId) {
  const QString fpoint = vls::fromCp1251(
      vls::toCp1251(m_db.scalar(QStringLiteral("select fpoint from zakaz where id_zakaz=?"), {orderId}).toString()));
  if (fpoint.size() < 5) return QStringLiteral("0");
  QString out;
  for (int child : childOrders(fpoint)) {
    const QByteArray childText = OrderText(child, QStringLiteral("0"));
    if (childText.isEmpty()) continue;  // a child that no longer exists
    out += QString::fromLatin1(HexBytesOfText(childText)) + QLatin1Char(';');
  }
  return out.isEmpty() ? QStringLiteral("0") : out;
}

QByteArray OrderFileWriter::pictureBytes(const QVariant& data, const QString& path) {
  if (m_options.picturesFromData) return data.toByteArray();
  if (path.isEmpty() || !QFile::exists(path)) return {};
  QImage image(path);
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
  for (qsizetype i = 1; i < records.size(); ++i) {
    if (!records[i].trimmed().startsWith(QLatin1String("Form"))) continue;
    const FormRecord r = ParseFormRecord(records[i]);
    if (vls::LeadingInt(r.kind) != 16 || r.values.size() < 9) continue;
    const qint64 pictureId = Whole(r.values[8]);
    const RowSet picture = m_db.query(
        QStringLiteral("select id_image, filname, md5, fpath, id_server, data from vlnimage where id_image=?"),
        {pictureId});
    if (picture.isEmpty()) continue;
    out += r.number + QLatin1Char(',') + picture.asString("id_image") + QLatin1Char(',') + picture.asString("filname") +
           QLatin1Char(',') + picture.asString("md5") + QLatin1Char(',');
    const QByteArray bytes = pictureBytes(picture.value("data"), picture.asString("fpath"));
    if (bytes.isEmpty()) {
      out += QLatin1Char(';');
      continue;
    }
    out += QString::fromLatin1(HexBytesOfText(bytes)) + QLatin1Char(',') + picture.asString("id_server") +
           QLatin1Char(';');
  }
  return out;
}

QString OrderFileWriter::CompDataText(int orderId) {
  const RowSet rows = m_db.query(
      QStringLiteral("select id_index, id_spec, id_comp, typecomp, edizm, Lrezerv, Lisp, Lspisan, sprice, status, "
                     "sopl, Lprezerv, Lotxod, Lobrez, id_fakt, id_col, id_compnm, datespis from speccomp "
                     "where id_zakaz=? order by id_spec"),
      {orderId});
  static const struct {
    const char* column;
    bool number;
  } fields[] = {{"id_spec", false},   {"id_comp", false}, {"typecomp", false}, {"edizm", false},   {"Lrezerv", true},
                {"Lisp", true},       {"Lspisan", true},  {"sprice", true},    {"status", false},  {"sopl", true},
                {"Lprezerv", true},   {"Lotxod", true},   {"Lobrez", true},    {"id_fakt", false}, {"id_col", false},
                {"id_compnm", false}, {"datespis", true}};
  QString text;
  for (int r = 0; r < rows.recordCount(); ++r) {
    for (const auto& f : fields) {
      const QVariant v = rows.valueAt(r, QString::fromLatin1(f.column));
      text += f.number ? vls::FloatToSqlText(vls::variantToDouble(v)) : ColumnText(v, false);
      text += QLatin1Char(';');
    }
    text += QLatin1Char(']');
  }
  return text;
}

void OrderFileWriter::StoreCompData(int orderId) {
  const QString text = CompDataText(orderId);
  m_db.exec(QStringLiteral("update zakaz set compdata=? where id_zakaz=?"), {text, orderId});
}

QByteArray OrderFileWriter::SaveBytes(int orderId) {
  StoreCompData(orderId);
  const bool parts =
      vls::variantToInt(m_db.scalar(QStringLiteral("select spayk from zakaz where id_zakaz=?"), {orderId})) != 0;
  const QString partText = parts ? FormPointsToText(orderId) : QStringLiteral("0");
  return ScrambleOrderFile(OrderText(orderId, partText));
}

}  // namespace vls::files
