#pragma once

// The contents of an invoice or a shipping specification: for each of its
// orders a heading row, the order's estimate lines and the order's total, and
// for an invoice of two or more orders the closing "Итого" row. The same build
// fills the estimates from which the documents are printed.

#include "calc/estimate.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "texts/textid.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vls {
class Database;
}

namespace vls::finance {

// Kinds of contents row besides the estimate line kinds (`typecomp`).
inline constexpr int kHeadingRow = 0;
inline constexpr int kTotalRow = 10;

struct ContentsOptions {
  bool simplified = false;        // headings and totals only, from the orders' stored totals
  bool viewHarpoon = false;       // harpoon positions (id_spec 2) shown and counted
  bool addressInInvoice = false;  // the invoice headings begin with the mounting address
  int moneyDigits = -1;           // simplified shipping contents: a stored total rounded to 10^moneyDigits
};

// One grid row below the titles: four cells, the key of the line (order) it
// belongs to (-1 for the invoice total), its kind and its mark.
struct ContentsRow {
  QStringList cells;
  int key = 0;
  int kind = 0;
  int mark = 0;
};

struct Contents {
  QStringList titles;
  QList<ContentsRow> rows;  // empty when the document holds no order
  vls::calc::TSchetData data;
  double total = 0;
  QString orderList;  // shipping: each order's id_server followed by "|"
  // The part orders of the divided ceilings among the orders that are not cut
  // yet, as the list numbers them: the area sum misses theirs.
  QStringList uncutParts;
};

class ContentsBuilder {
 public:
  using CompLookup = std::function<const comp_data*(int id, int id_col, int kind)>;
  using TextSource = std::function<QString(vls::TextId)>;

  ContentsBuilder(vls::Database& db, ContentsOptions options, CompLookup lookup, TextSource text, QString currency);

  // The invoice with this id_index; `number` and `date` go into the estimates' holder.
  Contents Invoice(int invoiceIndex, const QString& number, const QDateTime& date);
  // The shipping specification with this id_index; its order list text is
  // written back to specdata.zakazstr.
  Contents Shipping(int specIndex);

  // The heading of an order row read with the columns fmultfakt, status,
  // zakulica, nik, numzaks and dvers.
  QString Heading(const vls::RowSet& order, bool withAddress) const;

 private:
  struct OrderRef {
    int key = 0;
    int orderServerId = 0;
  };
  Contents Build(const QList<OrderRef>& refs, bool invoice);
  double AddOrderLines(const vls::RowSet& order, vls::calc::MCalcData& estimate, int key, Contents& out);

  vls::Database& m_db;
  ContentsOptions m_options;
  CompLookup m_lookup;
  TextSource m_text;
  QString m_currency;
};

}  // namespace vls::finance
