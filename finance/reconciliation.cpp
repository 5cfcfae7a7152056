#include "finance/reconciliation.h"

#include "documents/creportgenerator.h"
#include "documents/documentservices.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"

#include <QDir>

#include <algorithm>

namespace vls::finance {

namespace {

struct Movement {
  double day = 0;
  int type = 0;  // 1 money, 2 invoice: money first on one day
  int schet = 0;
  QVariantList cells;
};

QString Note(const QString& prim, const QString& prim2) { return prim + QLatin1Char(' ') + prim2; }

// The act writes its numbers as texts with a decimal comma.
QString ActNumberText(double value) { return vls::FloatToSqlText(value).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

QList<QVariantList> ReconciliationRows(vls::Database& db, const BalanceView& view, double openingBalance,
                                       const std::function<QString(int)>& text,
                                       const std::function<QString(int formId)>& formName) {
  QString where = QStringLiteral("status=0");
  QVariantList params;
  if (!view.allClients) {
    where += QStringLiteral(" and id_client=?");
    params << view.client;
  }
  auto period = [&](const QString& column) {
    if (!view.period) return QString();
    return QStringLiteral(" and %1>? and %1<?").arg(column);
  };
  QVariantList periodParams;
  if (view.period) periodParams << vls::toDayNumber(view.from) - 1 << vls::toDayNumber(view.to) + 1;

  QList<Movement> moves;
  double invoiced = 0, received = 0, applied = 0;
  const vls::RowSet money = db.query(
      QStringLiteral("select prim,prim2,formopl,id_formopl,allprice,opldate,typeopl,id_schet from opldata where ") +
          where + period(QStringLiteral("opldate")),
      params + periodParams);
  for (int i = 0; i < money.recordCount(); ++i) {
    auto v = [&](const char* f) { return money.valueAt(i, QString::fromLatin1(f)); };
    Movement m{vls::variantToDouble(v("opldate")), 1, vls::variantToInt(v("id_schet")), {}};
    const double amount = vls::variantToDouble(v("allprice"));
    // The stored form text is empty in rows this program writes: its name then.
    QString form = vls::variantToString(v("formopl"));
    if (form.isEmpty() && formName) form = formName(vls::variantToInt(v("id_formopl")));
    const int kind = vls::variantToInt(v("typeopl"));
    m.cells = {vls::dateFromDayNumber(m.day).toString(QStringLiteral("dd.MM.yyyy")), form, QVariant(), QVariant(),
               QVariant(), Note(vls::variantToString(v("prim")), vls::variantToString(v("prim2")))};
    if (kind == 1 || kind == 2) {
      m.cells[2] = 0.0;
      m.cells[3] = amount;
      m.cells[4] = 0.0;
      received += amount;
    } else if (kind == 0) {
      m.cells[2] = 0.0;
      m.cells[3] = 0.0;
      m.cells[4] = amount;
      applied += amount;
    }
    moves.append(m);
  }
  const vls::RowSet bills = db.query(
      QStringLiteral("select numschet,allprice,schetdate,id_server from schetdata where ") + where +
          period(QStringLiteral("schetdate")),
      params + periodParams);
  for (int i = 0; i < bills.recordCount(); ++i) {
    auto v = [&](const char* f) { return bills.valueAt(i, QString::fromLatin1(f)); };
    Movement m{vls::variantToDouble(v("schetdate")), 2, vls::variantToInt(v("id_server")), {}};
    const double amount = vls::variantToDouble(v("allprice"));
    // The invoice note is Russian whatever the interface language.
    m.cells = {vls::dateFromDayNumber(m.day).toString(QStringLiteral("dd.MM.yyyy")), QVariant(), amount, 0.0, 0.0,
               Note(QStringLiteral("Счет: ") + vls::variantToString(v("numschet")), QStringLiteral(" "))};
    if (amount > 0) invoiced += amount;
    moves.append(m);
  }
  std::stable_sort(moves.begin(), moves.end(), [](const Movement& a, const Movement& b) {
    if (a.day != b.day) return a.day < b.day;
    if (a.type != b.type) return a.type < b.type;
    return a.schet < b.schet;
  });
  QList<QVariantList> rows;
  for (const Movement& m : moves) rows.append(m.cells);
  if (!rows.isEmpty()) {
    rows.append({text(1213), QVariant(), invoiced, received, applied, QString()});
    rows.append({text(1228), QVariant(), QVariant(), openingBalance, QString(), QString()});
    rows.append({text(1256), QVariant(), QVariant(), openingBalance + received - invoiced, QString(), QString()});
  }
  return rows;
}

int CActPayPrint::Print(const vls::documents::DocumentServices& services, const QString& dataFolder, int langIndex,
                        const QString& company, const QDate& today) {
  const bool russian = langIndex == 0;
  const QString folder = vls::documents::DocumentFolder(
      dataFolder, russian ? QStringLiteral("Акты сверки") : QStringLiteral("Paymentreport"), services);
  const QString client = vls::documents::DocumentFileName(company);
  m_outputFile = QDir(folder).filePath((russian ? QStringLiteral("Акт_сверки_") : QStringLiteral("Paymentreport_")) +
                                       client + QLatin1Char('_') + today.toString(QStringLiteral("dd_MM_yyyy")) +
                                       QStringLiteral(".xlsx"));
  const QString base = russian ? QStringLiteral("акт") : QStringLiteral("payreport");
  vls::documents::CreportGenerator engine(m_outputFile, base + QStringLiteral(".xlsx"), dataFolder, base, m_useExcel,
                                          services);
  auto text = [&](int n) { return services.text ? services.text(n) : QString(); };
  engine.ExistsLabel = text(1039);
  engine.LoadCaption = text(838);
  engine.NewLabel = text(841);
  engine.SheetCount = 2;
  constexpr int kStartRow = 3;
  for (int k = 0; k < m_rows.size(); ++k)
    for (int c = 0; c < 6 && c < m_rows[k].size(); ++c) {
      const QVariant& value = m_rows[k][c];
      QString cell;
      if (value.typeId() == QMetaType::Double) cell = ActNumberText(value.toDouble());
      else cell = value.toString();
      engine.AddCell(0, kStartRow + k + 1, c + 2, vls::documents::CreportGenerator::Border,
                     vls::documents::CreportGenerator::Text, cell);
    }
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::finance
