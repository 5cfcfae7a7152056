#pragma once

// The three batch dialogs of the warehouse window: a film roll ("TInsertComp"),
// a harpoon batch ("TInsertComp1") and a component batch ("TInsertComp2").
// The warehouse window fills their lists and fields, shows them and writes
// the batch row itself; on their own they filter keys, keep the balance
// field and the calendars in step, fill the colours of a chosen texture,
// take the harpoon type of a chosen article and add an article with "+".

#include "stock/warehouse/warehousecommands.h"
#include "stock/warehouse/warehousestore.h"
#include "texts/textid.h"

#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vls {
class Database;
class Prompt;
class RowSet;
}  // namespace vls

namespace vls::stock::ui {

class BatchDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { Film, Harpoon, Components };
  // `text` gives the interface texts of the current language.
  BatchDialog(Kind kind, vls::Database& db, std::function<QString(vls::TextId)> text, vls::Prompt& prompt,
              QWidget* parent);

  Kind kind() const { return m_kind; }
  static Kind KindOf(StockKind kind);

  // The warehouse window's lists: textures (display names), suppliers and
  // stores, each parallel to its box (the store box starts with "не
  // определен" for a store the list does not hold).
  void SetLists(const QList<ListEntry>& textures, const QList<ListEntry>& suppliers, const QList<ListEntry>& stores);
  // Empties the boxes for a new batch in `store`, preselecting the texture
  // and colour (film) or the article (harpoon, components) of the warehouse
  // list's current row.
  void PrepareNew(int store, int texture, int colour, int article, const QString& unit);
  // Fills the boxes from a receipts row.
  void PrepareEdit(const vls::RowSet& row);
  // What the warehouse window stores. A date is the calendar's, when its
  // text is not empty.
  BatchInput Input() const;

  // The handlers of their controls.
  void RecomputeBalance();
  void ComboFakturaChange();     // film: the colours of the chosen texture
  void ComboNameCloseUp();       // harpoon: the type of the chosen article
  void ButtonNewArticleClick();  // "+": a new article

  QList<int> TextureIds, ColorIds, ArticleIds;
  QLineEdit *Editnumord = nullptr, *Editdatepost = nullptr, *Editdatespis = nullptr;
  QLineEdit *EditPrice = nullptr, *EditPrice1 = nullptr, *EditPrice3 = nullptr;
  QLineEdit *EditLAll = nullptr, *EditLrezerv = nullptr, *EditLbrak = nullptr, *EditLprezerv = nullptr;
  QLineEdit *EditLisp = nullptr, *EditLspisan = nullptr, *EditLost = nullptr;
  QComboBox *ComboFaktura = nullptr, *ComboColor = nullptr, *ComboName = nullptr, *ComboType = nullptr;
  QComboBox *ComboPostav = nullptr, *ComboBoxsclad = nullptr, *ComboEdizm = nullptr;
  QDateEdit *DateP = nullptr, *DateS = nullptr;
  QPushButton *ButtonNewArticle = nullptr, *ButtonOk = nullptr, *ButtonCancel = nullptr;

 private:
  void ReloadArticles(int select);
  void LoadColours(int texture, int select);
  void SelectStore(int store);
  void FillUnits();
  // A calendar moved by the program, not by the user: its text stays.
  void SetCalendar(QDateEdit* calendar, const QDate& date);

  Kind m_kind;
  vls::Database& m_db;
  std::function<QString(vls::TextId)> m_text;
  vls::Prompt& m_prompt;
  QList<ListEntry> m_suppliers, m_stores;
  bool m_quietCalendar = false;
};

}  // namespace vls::stock::ui
