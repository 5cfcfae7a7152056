#pragma once
// The dialogs of the price list: the article, work and rate dialog
// (TInsertTech), the markup and discount dialog (TInsertTech1) and the
// wholesale price dialog (TFormUpdateprice). Each is made once and kept, so it
// remembers what the user chose last; the price list window fills it before
// each use and reads it after OK. The dialogs store nothing themselves.

#include "catalog/priceitems.h"
#include "catalog/pickers.h"
#include "texts/textid.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace catalog::ui {

using TextOf = std::function<QString(vls::TextId)>;

// Number boxes take a typed "," as "." and refuse "'" and "%".
void InstallPriceKeyFilter(QLineEdit* edit);

class TInsertTech : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertTech(QWidget* parent = nullptr);

  void ApplyTexts(const TextOf& text);
  // Shows, enables and disables the boxes for a page; `types` fills the component type list.
  void Prepare(const ItemDialogLayout& layout, const PickerItems& types);
  // Empties every box (the harpoon kind keeps its choice).
  void Clear();
  ItemFields Fields() const;
  // Selects the type with this identifier (the empty entry for one not listed).
  void SelectType(int typecompl);

  QLineEdit *EditName, *EditPrice, *EditPrice1, *Editcodok, *EditPrice2, *EditPrice3, *Editkrit, *Editnumord;
  QComboBox *ComboEdizm, *Combotypegarp, *Combotypecompl;
  QLabel *LabelName, *LabelRetailPrice, *LabelWholesalePrice, *LabelUnitCode, *LabelUnit, *LabelWorkshopRate,
      *LabelMountingRate, *typegarp, *LabelCriticalRest, *LabelComponentType;
  QPushButton *ButtonOk, *ButtonCancel;

 private:
  PickerItems m_types;
};

class TInsertTech1 : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertTech1(QWidget* parent = nullptr);

  void ApplyTexts(const TextOf& text);
  MarkupFields Fields() const;
  // Selects a target item, -1 none.
  void SelectTarget(int index);

  QLineEdit *EditName, *EditPrice;
  QLabel *LabelName, *LabelValue;
  QGroupBox* RadioGroupAppliesTo;
  QButtonGroup* Targets;
  QPushButton *ButtonOk, *ButtonCancel;
};

class TFormUpdateprice : public QDialog {
  Q_OBJECT
 public:
  explicit TFormUpdateprice(QWidget* parent = nullptr);

  void ApplyTexts(const TextOf& text);
  // Fills the column list (wholesale price, then the five levels) and selects the first.
  void PrepareColumns(const TextOf& text);
  int Column() const;
  double Percent() const;
  int Places() const;

  QComboBox *ComboPriceLevel, *ComboRounding;
  QLineEdit* EditPercent;
  QLabel *LabelPercent, *LabelRounding;
  QPushButton *ButtonOk, *ButtonCancel;
};

// Title of wholesale level `level` (1..5): text 1166, a blank and the digit.
QString LevelTitle(const TextOf& text, int level);

}  // namespace catalog::ui
