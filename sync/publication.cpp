/*
 * Builds the text that publishes textures, colours, their links and components, packs it into the
 * service's form and judges the reply. BuildPublication reads the rows through SyncStore and hands
 * each record to Records, which joins the fields into one text. A record's first field is its
 * code: 1 to 4 for table rows, 9 to 12 for single values. Fields carry no names, so their order
 * and number are the format, and an empty one still takes its place.
 */
#include "sync/publication.h"

#include "platform/codepage.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/records/faktwc.h"
#include "platform/records/mcolor.h"
#include "sync/syncstore.h"

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;

namespace vls::sync {

namespace {

// The records of one text, with the count of ";" replaced inside fields.
class Records {
 public:
  // {"11", "1"} becomes "11;1;<br>;". A ";" inside a field would shift the fields after it, so it
  // turns into "," and is counted: "a;b" goes out as "a,b" and adds 1.
  void add(const QStringList& fields) {
    for (const QString& f : fields) {
      QString clean = f;
      const qsizetype n = clean.count(QLatin1Char(';'));
      if (n) {
        clean.replace(QLatin1Char(';'), QLatin1Char(','));
        m_replaced += int(n);
      }
      m_text += clean + QLatin1Char(';');
    }
    m_text += QStringLiteral("<br>;");
  }
  PublicationText result() const { return {m_text, m_replaced}; }

 private:
  QString m_text;
  int m_replaced = 0;
};

// Null reads as an empty text, so the isEmpty() tests in BuildPublication skip rows with a null,
// empty or blank value alike.
template <class C>
QString Trimmed(const RowSet& rows, int row, const C& column) {
  return column.valueAt(rows, row).toString().trimmed();
}
// Unlike Trimmed, keeps the blanks around a value.
template <class C>
QString Plain(const RowSet& rows, int row, const C& column) {
  const QVariant v = column.valueAt(rows, row);
  return v.isNull() ? QString() : v.toString();
}
// Null reads as 0, so a price that is not set goes out as the number 0, not as an empty field.
template <class C>
double Number(const RowSet& rows, int row, const C& column) {
  return column.valueAt(rows, row).toDouble();
}
QString OrBlank(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

}  // namespace

PublicationText BuildPublication(Database& db, const PublicationInputs& in) {
  Records out;
  SyncStore store(db);
  const RowSet textures = store.Textures();
  for (int r = 0; r < textures.recordCount(); ++r) {
    if (Trimmed(textures, r, faktura::name).isEmpty()) continue;
    out.add({QStringLiteral("1"), Trimmed(textures, r, faktura::id_server), Trimmed(textures, r, faktura::name),
             FloatToSqlText(RoundHalfEven(Number(textures, r, faktura::kpr), 4)),
             FloatToSqlTextF(Number(textures, r, faktura::sfakt), 3), Plain(textures, r, faktura::status),
             Plain(textures, r, faktura::vfakt), FloatToSqlText(Number(textures, r, faktura::price)),
             FloatToSqlText(Number(textures, r, faktura::priced))});
  }
  const RowSet colours = store.Colours();
  for (int r = 0; r < colours.recordCount(); ++r) {
    if (Trimmed(colours, r, mcolor::name).isEmpty()) continue;
    out.add({QStringLiteral("2"), Trimmed(colours, r, mcolor::id_server), Trimmed(colours, r, mcolor::name),
             Plain(colours, r, mcolor::status)});
  }
  const RowSet links = store.TextureColours();
  for (int r = 0; r < links.recordCount(); ++r) {
    // The table's first two columns: its key and the texture.
    if (Trimmed(links, r, faktwc::id_num).isEmpty() || Trimmed(links, r, faktwc::id_faktura).isEmpty()) continue;
    // The row's own key, id_num, is only tested and not sent; the link goes out under its
    // id_server.
    out.add({QStringLiteral("3"), Trimmed(links, r, faktwc::id_server), Trimmed(links, r, faktwc::id_faktura),
             Trimmed(links, r, faktwc::id_color), Plain(links, r, faktwc::status)});
  }
  // This variable does not hide the namespace alias of the same name: before "::" only namespaces,
  // types and templates are looked up, so `components::id_comp` still means the column.
  const RowSet components = store.PublishedComponents();
  for (int r = 0; r < components.recordCount(); ++r)
    out.add({QStringLiteral("4"), Trimmed(components, r, components::id_comp),
             Trimmed(components, r, components::namecomp), OrBlank(Trimmed(components, r, components::edizmer)),
             Trimmed(components, r, components::typecomp), FloatToSqlText(Number(components, r, components::sprice)),
             Plain(components, r, components::status), OrBlank(Trimmed(components, r, components::numord))});
  out.add({QStringLiteral("9"), FloatToSqlText(in.sobr), FloatToSqlText(in.ksobr)});
  out.add(
      {QStringLiteral("10"), in.serviceUrl.isEmpty() ? QStringLiteral("http:///") : in.serviceUrl + QLatin1Char('/')});
  out.add({QStringLiteral("11"), QStringLiteral("1")});
  // A null or empty address is sent as one blank, so record 12 is present in every publication.
  const QVariant email = store.OwnEmail();
  out.add({QStringLiteral("12"), OrBlank(email.isNull() ? QString() : email.toString())});
  return out.result();
}

// `text` goes in as BuildPublication made it. The fields hold the account's password, so they must
// not be written to a log.
FormFields PublicationRequest(const PublicationAccount& a, const QString& text) {
  return {{QStringLiteral("prog"), QStringLiteral("vln_adm")},
          {QStringLiteral("logus"), a.loginNumber},
          {QStringLiteral("test"), a.checkValue},
          {QStringLiteral("username"), a.user},
          {QStringLiteral("userpass"), a.password},
          {QStringLiteral("data"), text},
          {QStringLiteral("status"), QStringLiteral("0")}};
}

// Only the number at the head of the reply decides: 1 or more means stored, whatever text follows
// it.
bool PublicationStored(const QByteArray& reply) { return LeadingInt(fromCp1251(reply)) >= 1; }

}  // namespace vls::sync
