#pragma once

// The three batch dialogs of the warehouse window: a film roll ("TInsertComp"),
// a harpoon batch ("TInsertComp1") and a component batch ("TInsertComp2").
// The warehouse window fills their lists and fields, shows them and writes
// the batch row itself; on their own they filter keys, keep the balance
// field and the calendars in step, fill the colours of a chosen texture,
// take the harpoon type of a chosen article and add an article with "+".

#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::stock::ui {

class BatchDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { Film, Harpoon, Components };
  BatchDialog(Kind kind, vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, QWidget* parent);

  Kind kind() const { return m_kind; }

  // The handlers of their controls.
  void RecomputeBalance();
  void ComboFakturaChange();  // film: the colours of the chosen texture
  void ComboNameCloseUp();    // harpoon: the type of the chosen article
  void BitBtn1Click();        // "+": a new article

  QList<int> TextureIds, ColorIds, ArticleIds;
  QLineEdit *Editnumord = nullptr, *Editdatepost = nullptr, *Editdatespis = nullptr;
  QLineEdit *EditPrice = nullptr, *EditPrice1 = nullptr, *EditPrice3 = nullptr;
  QLineEdit *EditLAll = nullptr, *EditLrezerv = nullptr, *EditLbrak = nullptr, *EditLprezerv = nullptr;
  QLineEdit *EditLisp = nullptr, *EditLspisan = nullptr, *EditLost = nullptr;
  QComboBox *ComboFaktura = nullptr, *ComboColor = nullptr, *ComboName = nullptr, *ComboType = nullptr;
  QComboBox *ComboPostav = nullptr, *ComboBoxsclad = nullptr, *ComboEdizm = nullptr;
  QDateEdit *DateP = nullptr, *DateS = nullptr;
  QPushButton *BitBtn1 = nullptr, *Button1 = nullptr, *Button2 = nullptr;

 private:
  void ReloadArticles(int select);

  Kind m_kind;
  vls::Database& m_db;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
};

}  // namespace vls::stock::ui
