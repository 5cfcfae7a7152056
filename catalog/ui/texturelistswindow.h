#pragma once
// The interchangeable-texture lists window: the available texture-colour links
// with a search on the left, the lists and the links of the current list on the
// right. It creates a list from a link, adds links to the current list, takes a
// link out of its list and deletes a whole list. The window is kept between
// showings; every opening reloads the lists and the available links.

#include "catalog/ui/priceitemdialogs.h"

#include "platform/rowset.h"

#include <QList>
#include <QWidget>

class CDataCatalog;
class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace catalog::ui {

class TFormfaktChange : public QWidget {
  Q_OBJECT
 public:
  TFormfaktChange(vls::Database& db, vls::Prompt& prompt, const CDataCatalog& catalog, TextOf text,
                  QWidget* parent = nullptr);

  // Captions in the current language, the lists and the available links reloaded.
  void Open();

  // The list shown on the right, 0 when none.
  int CurrentList() const;
  const QList<int>& Lists() const { return m_lists; }
  const vls::RowSet& Available() const { return QueryAvailable; }
  const vls::RowSet& ListLinks() const { return QueryListLinks; }

  void ButtonCreateListClick();  // create a list
  void ButtonAddToListClick();   // add to the current list
  void ActionRemoveLinkClick();  // remove the link from its list
  void ActionDeleteListClick();  // delete the list

  QLineEdit* EditSearch;
  QTableWidget *GridLists, *GridListLinks, *GridAvailable;
  QPushButton *ButtonAddToList, *ButtonCreateList;
  QAction *ActionRemoveLink, *ActionDeleteList;

 private:
  bool Attempt(const std::function<void()>& work);
  void LoadLists(bool toLast = false);
  void LoadAvailable();
  void LoadListLinks();
  void FillLinks(QTableWidget* grid, const vls::RowSet& rows);
  void ApplyTexts();

  vls::Database& m_db;
  vls::Prompt& m_prompt;
  const CDataCatalog& m_catalog;
  TextOf m_text;
  QList<int> m_lists;
  vls::RowSet QueryAvailable, QueryListLinks;
  bool m_filling = false;
};

}  // namespace catalog::ui
