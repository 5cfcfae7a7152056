#pragma once
// The technology links window ("Связи"): the calculation and expenditure
// statement links on the left with the composition of the current link, the
// link commands in the middle, and the nomenclature (components, extra works,
// mounting works, materials) with its name searches on the right. A double
// click on the nomenclature or on a member edits the current nomenclature item
// through the price list's item dialog.

#include "catalog/pickers.h"
#include "catalog/ui/priceitemdialogs.h"

#include "platform/rowset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace catalog::ui {

class TFormTechBounds : public QDialog {
  Q_OBJECT
 public:
  TFormTechBounds(vls::Database& db, vls::Prompt& prompt, TextOf text, TInsertTech& itemDialog,
                  QWidget* parent = nullptr);

  // The kind of link shown: 15 calculation links, 16 expenditure statement links.
  int Kind() const;
  // The price list page of the nomenclature page shown.
  int NomenclaturePage() const;
  const vls::RowSet& Nomenclature() const { return QueryNomenclature; }
  const vls::RowSet& Links() const { return QueryBounds; }
  const vls::RowSet& Members() const { return QueryBoundsData; }

  // Link commands.
  void ButtonAddBaseElementClick();  // add base element
  void ButtonDeleteLinkClick();      // delete link
  void ButtonAddMemberClick();       // add to composition
  void ButtonAcceptQuantityClick();  // accept quantity
  void ButtonRemoveMemberClick();    // remove from composition
  // Edits the current nomenclature item.
  void EditItem();

  QTabWidget *PagesLinkKind, *PagesNomenclature;
  QTableWidget *GridCalculationLinks, *GridStatementLinks, *GridCalculationMembers, *GridStatementMembers;
  QTableWidget* m_nomenclatureGrids[4] = {};
  QPushButton *ButtonAddBaseElement, *ButtonDeleteLink, *ButtonAddMember, *ButtonAcceptQuantity, *ButtonRemoveMember;
  QLineEdit *EditQuantity, *EditRounding, *EditSearchComponents, *EditSearchTechWorks, *EditSearchMounting,
      *EditSearchMaterials;

 private:
  bool Attempt(const std::function<void()>& work);
  void LoadNomenclature();
  void LoadLinks();
  void LoadMembers();
  void LinkChanged();
  void MemberChanged();
  QTableWidget* LinkGrid() const;
  QTableWidget* MemberGrid() const;
  QTableWidget* NomenclatureGrid() const;
  int Current(QTableWidget* grid, const vls::RowSet& rows) const;
  static void Select(QTableWidget* grid, const vls::RowSet& rows, qint64 id_index);

  vls::Database& m_db;
  vls::Prompt& m_prompt;
  TextOf m_text;
  TInsertTech& m_itemDialog;
  PickerItems m_types;
  vls::RowSet QueryNomenclature, QueryBounds, QueryBoundsData;
  bool m_filling = false;
  bool m_fromSearch = false;  // the nomenclature list was asked for by a search box
};

}  // namespace catalog::ui
