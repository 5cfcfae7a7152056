/*
 * Builds three dialogs that hand back what the user typed or chose. The constructors create the
 * boxes with built-in captions, and ApplyTexts later overwrites these in place. Choices are passed
 * on mostly as positions in a combo box or radio group, so the order of entries must be the same
 * wherever a list is filled, relabelled or read. Prepare must run before SelectType and
 * PrepareColumns before Column, since they fill the lists these work on.
 */
#include "catalog/ui/priceitemdialogs.h"

#include "catalog/pricelist.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"

#include "platform/schema/schematables.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace catalog::ui {

namespace {

// Rewrites key presses before the line edit gets them. It holds no state and works on whichever
// edit reports the event.
class PriceKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // False passes the event on untouched. The type check also makes the cast to QKeyEvent below
    // valid.
    if (!edit || event->type() != QEvent::KeyPress) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (!typed.contains(QLatin1Char(',')) && !typed.contains(QLatin1Char('\'')) && !typed.contains(QLatin1Char('%')))
      return false;
    // The text is cleaned as a whole, as one key event can carry several characters: "1,5%"
    // becomes "1.5", while "%" alone becomes empty and inserts nothing.
    QString rest = typed;
    rest.replace(QLatin1Char(','), QLatin1Char('.'));
    rest.remove(QLatin1Char('\''));
    rest.remove(QLatin1Char('%'));
    if (!rest.isEmpty()) edit->insert(rest);
    // Consuming the key stops the edit from adding the uncleaned text too. insert() sends no key
    // event, so the filter does not run again for it.
    return true;
  }
};

// Creates a child that the parent owns and deletes. The name becomes the Qt object name, by which
// findChild or a style sheet can reach the widget.
template <typename T>
T* Named(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = Named<QLabel>(parent, name);
  l->setText(text);
  return l;
}

// Hands the two buttons back through the reference parameters, which the constructors bind to
// their members. Call it after the other rows are in the layout, because the button row is
// appended at the end.
void AddButtons(QDialog* dlg, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
  auto* box = new QDialogButtonBox(dlg);
  ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->setDefault(true);
  cancel = box->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Button2"));
  QObject::connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  layout->addWidget(box);
  // The dialog keeps to its contents' size, so it shrinks when Prepare hides rows and grows with
  // longer captions.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

// The edit is the filter's parent, so the filter lives exactly as long as the edit it serves.
void InstallPriceKeyFilter(QLineEdit* edit) { edit->installEventFilter(new PriceKeyFilter(edit)); }

QString LevelTitle(const TextOf& text, int level) {
  return text(vls::txt::Wholesale) + QLatin1Char(' ') + QString::number(level);
}

TInsertTech::TInsertTech(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InsertTech"));
  setWindowTitle(QStringLiteral("Информация"));
  EditName = Named<QLineEdit>(this, "EditName");
  EditPrice = Named<QLineEdit>(this, "EditPrice");
  EditPrice1 = Named<QLineEdit>(this, "EditPrice1");
  Editcodok = Named<QLineEdit>(this, "Editcodok");
  ComboEdizm = Named<QComboBox>(this, "ComboEdizm");
  // This must come before the lineEdit() call below: a box that is not editable has no line edit
  // and returns null.
  ComboEdizm->setEditable(true);
  // A box takes no more than its column holds.
  EditName->setMaxLength(vls::schema::TextColumnLength(u"components", u"namecomp"));
  Editcodok->setMaxLength(vls::schema::TextColumnLength(u"components", u"codok"));
  ComboEdizm->lineEdit()->setMaxLength(vls::schema::TextColumnLength(u"components", u"edizmer"));
  // ApplyTexts replaces these four entries by position, so a change in their number or order must
  // be made there too.
  ComboEdizm->addItems({QStringLiteral(" м"), QStringLiteral("м.п."), QStringLiteral(" м2"), QStringLiteral("шт.")});
  EditPrice2 = Named<QLineEdit>(this, "EditPrice2");
  EditPrice3 = Named<QLineEdit>(this, "EditPrice3");
  Combotypegarp = Named<QComboBox>(this, "Combotypegarp");
  // The position is the value: Fields returns 0 for the blank entry and 1 or 2 for the others.
  Combotypegarp->addItems({QString(), QStringLiteral("видимый"), QStringLiteral("невидимый")});
  // Adding entries to an empty box selects the first one. This takes the choice off again, so
  // Fields gives -1 until something is chosen.
  Combotypegarp->setCurrentIndex(-1);
  Editkrit = Named<QLineEdit>(this, "Editkrit");
  Combotypecompl = Named<QComboBox>(this, "Combotypecompl");
  Editnumord = Named<QLineEdit>(this, "Editnumord");
  // It gets no row in the grid below, so unless hidden it would show in the dialog's top left
  // corner, over the other widgets.
  Editnumord->hide();
  // The name, codok and unit boxes get no filter, since commas, apostrophes and percent signs may
  // be part of their text.
  for (QLineEdit* e : {EditPrice, EditPrice1, EditPrice2, EditPrice3, Editkrit, Editnumord}) InstallPriceKeyFilter(e);

  LabelName = NamedLabel(this, "Label2", QStringLiteral("Наименование"));
  LabelRetailPrice = NamedLabel(this, "Label10", QStringLiteral("Розничная цена"));
  LabelWholesalePrice = NamedLabel(this, "Label11", QStringLiteral("Оптовая цена"));
  LabelUnitCode = NamedLabel(this, "Label1", QStringLiteral("ОКЕИ"));
  LabelUnit = NamedLabel(this, "Label3", QStringLiteral("Единицы измерения"));
  LabelWorkshopRate = NamedLabel(this, "Label4", QStringLiteral("Расценки (цех)"));
  LabelMountingRate = NamedLabel(this, "Label5", QStringLiteral("Расценки (монтаж)"));
  typegarp = NamedLabel(this, "typegarp", QStringLiteral("Тип гарпуна"));
  LabelCriticalRest = NamedLabel(this, "Label6", QStringLiteral("Критический остаток"));
  LabelComponentType = NamedLabel(this, "Label7", QStringLiteral("Тип комплектующего"));

  auto* grid = new QGridLayout;
  // The order here is the order on screen, one grid row for each pair.
  const std::pair<QLabel*, QWidget*> rows[] = {
      {LabelName, EditName},
      {LabelRetailPrice, EditPrice},
      {LabelWholesalePrice, EditPrice1},
      {LabelUnitCode, Editcodok},
      {LabelUnit, ComboEdizm},
      {LabelWorkshopRate, EditPrice2},
      {LabelMountingRate, EditPrice3},
      {typegarp, Combotypegarp},
      {LabelCriticalRest, Editkrit},
      {LabelComponentType, Combotypecompl},
  };
  int r = 0;
  for (const auto& [label, box] : rows) {
    grid->addWidget(label, r, 0);
    // The row number advances only after both the label and its box are placed.
    grid->addWidget(box, r++, 1);
  }
  EditName->setMinimumWidth(320);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  AddButtons(this, layout, ButtonOk, ButtonCancel);
}

// Unlike TInsertColor, this sets every text as it comes, so an empty text gives an empty caption.
void TInsertTech::ApplyTexts(const TextOf& text) {
  setWindowTitle(text(vls::txt::Information));
  const std::pair<QLabel*, int> labels[] = {
      {LabelName, 301},          {LabelRetailPrice, 1425},  {LabelWholesalePrice, 1426}, {LabelUnitCode, 1419},
      {LabelUnit, 1427},         {LabelWorkshopRate, 1428}, {LabelMountingRate, 1429},   {typegarp, 1187},
      {LabelCriticalRest, 1430}, {LabelComponentType, 1420}};
  for (const auto& [label, number] : labels) label->setText(text(vls::TextId::FromNumber(number)));
  ButtonOk->setText(text(vls::txt::OK));
  ButtonCancel->setText(text(vls::txt::Cancel));
  const int units[] = {446, 1188, 445, 1189};
  // Changing the entries in place keeps their number and order: text 446 goes to entry 0 and text
  // 1189 to entry 3.
  for (int i = 0; i < 4; ++i) ComboEdizm->setItemText(i, text(vls::TextId::FromNumber(units[i])));
  const int kinds[] = {50, 106, 107};
  // The chosen position survives a change of language, because only the entry's text changes.
  for (int i = 0; i < 3; ++i) Combotypegarp->setItemText(i, text(vls::TextId::FromNumber(kinds[i])));
}

void TInsertTech::Prepare(const ItemDialogLayout& layout, const PickerItems& types) {
  // The copy is kept in the same order as the box. SelectType and Fields use it to turn an
  // identifier into a position and back.
  m_types = types;
  Combotypecompl->clear();
  for (const PickerItem& t : types) Combotypecompl->addItem(t.text, t.id);
  // The first added type was selected by the box itself; nothing is chosen now until SelectType or
  // the user does it.
  Combotypecompl->setCurrentIndex(-1);
  // Read-only rather than disabled, so a fixed name can still be selected and copied.
  EditName->setReadOnly(!layout.nameEditable);
  // These rows stay in place and are only greyed out, each box together with its label. The two
  // rows after the loop disappear entirely instead.
  const std::pair<bool, std::pair<QWidget*, QWidget*>> enabled[] = {
      {layout.retail, {EditPrice, LabelRetailPrice}},         {layout.wholesale, {EditPrice1, LabelWholesalePrice}},
      {layout.workshopRate, {EditPrice2, LabelWorkshopRate}}, {layout.mountingRate, {EditPrice3, LabelMountingRate}},
      {layout.critical, {Editkrit, LabelCriticalRest}},
  };
  for (const auto& [on, pair] : enabled) {
    pair.first->setEnabled(on);
    pair.second->setEnabled(on);
  }
  Combotypegarp->setVisible(layout.harpoonKind);
  typegarp->setVisible(layout.harpoonKind);
  Combotypecompl->setVisible(layout.componentType);
  LabelComponentType->setVisible(layout.componentType);
}

// The component type keeps its choice as well; Prepare and SelectType set that one.
void TInsertTech::Clear() {
  for (QLineEdit* e : {Editnumord, EditName, EditPrice, EditPrice1, EditPrice2, EditPrice3, Editcodok, Editkrit})
    e->clear();
  // This empties only the typed text. The unit entries stay in the list, and Fields reads the
  // text, not the chosen entry.
  ComboEdizm->setEditText(QString());
}

// With identifiers 0, 4 and 9 in the list, 9 selects position 2 and an unlisted 7 falls back to
// position 0. If an identifier occurs twice, the first one wins.
void TInsertTech::SelectType(int typecompl) {
  int index = 0;
  for (int i = 0; i < m_types.size(); ++i)
    if (m_types[i].id == typecompl) {
      index = i;
      break;
    }
  Combotypecompl->setCurrentIndex(index);
}

// Numbers are returned as the text in the boxes, neither converted nor checked here. Disabled and
// hidden boxes are read as well.
ItemFields TInsertTech::Fields() const {
  ItemFields f;
  f.name = EditName->text();
  f.retail = EditPrice->text();
  f.wholesale = EditPrice1->text();
  f.codok = Editcodok->text();
  f.unit = ComboEdizm->currentText();
  f.workshopRate = EditPrice2->text();
  f.mountingRate = EditPrice3->text();
  f.critical = Editkrit->text();
  f.harpoonKind = Combotypegarp->currentIndex();
  const int t = Combotypecompl->currentIndex();
  // Position 0 is the empty entry and -1 is no choice, so both give 0. With identifiers 0, 4 and
  // 9, position 2 gives 9.
  f.componentType = t > 0 && t < m_types.size() ? m_types[t].id : 0;
  return f;
}

TInsertTech1::TInsertTech1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InsertTech1"));
  setWindowTitle(QStringLiteral("Информация"));
  EditName = Named<QLineEdit>(this, "EditName");
  EditName->setMaxLength(vls::schema::TextColumnLength(u"components", u"namecomp"));
  EditName->setMinimumWidth(320);
  EditPrice = Named<QLineEdit>(this, "EditPrice");
  InstallPriceKeyFilter(EditPrice);
  LabelName = NamedLabel(this, "Label2", QStringLiteral("Наименование"));
  LabelValue = NamedLabel(this, "Label10", QStringLiteral("Значение"));
  RadioGroupAppliesTo = Named<QGroupBox>(this, "RadioGroup1");
  RadioGroupAppliesTo->setTitle(QStringLiteral("На что"));
  // The group only manages the choice, while the group box draws the frame. Its button ids 0 to 5
  // are the target numbers that SelectTarget takes and Fields returns.
  Targets = new QButtonGroup(this);
  auto* radios = new QVBoxLayout(RadioGroupAppliesTo);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QRadioButton(RadioGroupAppliesTo);
    b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
    Targets->addButton(b, i);
    radios->addWidget(b);
  }
  // One target is chosen from the start, so Fields returns 0 here until the choice changes.
  Targets->button(0)->setChecked(true);

  auto* grid = new QGridLayout;
  grid->addWidget(LabelName, 0, 0);
  grid->addWidget(EditName, 0, 1);
  grid->addWidget(LabelValue, 1, 0);
  grid->addWidget(EditPrice, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(RadioGroupAppliesTo);
  AddButtons(this, layout, ButtonOk, ButtonCancel);
  const QStringList targets = {QStringLiteral("На потолок (пленку),%"), QStringLiteral("На потолок с доп. оплатой,%"),
                               QStringLiteral("На комплектующие,%"),    QStringLiteral("На монтажные работы,%"),
                               QStringLiteral("На весь заказ, %"),      QStringLiteral("На заказ в рублях")};
  // The texts go to the buttons by id, so their order must match AppliesToTexts, which replaces
  // them in ApplyTexts.
  for (int i = 0; i < 6; ++i) Targets->button(i)->setText(targets[i]);
}

void TInsertTech1::ApplyTexts(const TextOf& text) {
  setWindowTitle(text(vls::txt::Information));
  LabelName->setText(text(vls::txt::NameCatalog));
  LabelValue->setText(text(vls::txt::Value));
  ButtonOk->setText(text(vls::txt::OK));
  ButtonCancel->setText(text(vls::txt::Cancel));
  RadioGroupAppliesTo->setTitle(text(vls::txt::Applies));
  for (int i = 0; i < 6; ++i) Targets->button(i)->setText(text(AppliesToTexts[i]));
}

void TInsertTech1::SelectTarget(int index) {
  // An index outside 0 to 5 clears the choice, not just -1: SelectTarget(6) does the same.
  if (index >= 0 && index < 6) {
    Targets->button(index)->setChecked(true);
    return;
  }
  // No item chosen: an exclusive group only lets go of its choice this way.
  Targets->setExclusive(false);
  for (QAbstractButton* b : Targets->buttons()) b->setChecked(false);
  // With the group exclusive again, the next click leaves exactly one button checked.
  Targets->setExclusive(true);
}

MarkupFields TInsertTech1::Fields() const {
  // checkedId() is -1 when no target is chosen, the same value that SelectTarget takes for none.
  return MarkupFields{EditName->text(), EditPrice->text(), Targets->checkedId()};
}

TFormUpdateprice::TFormUpdateprice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormUpdateprice"));
  setWindowTitle(QStringLiteral("Установить скидку на прайс"));
  // The box stays empty until PrepareColumns fills it, because its titles come from the text
  // table.
  ComboPriceLevel = Named<QComboBox>(this, "ComboBox1");
  EditPercent = Named<QLineEdit>(this, "Edit1");
  EditPercent->setText(QStringLiteral("0"));
  InstallPriceKeyFilter(EditPercent);
  ComboRounding = Named<QComboBox>(this, "ComboBox2");
  // These entries are data as well as captions: Places converts the shown text to a number, so
  // ApplyTexts leaves them alone.
  ComboRounding->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("-3")});
  ComboRounding->setCurrentIndex(0);
  LabelPercent = NamedLabel(this, "Label2", QStringLiteral("Скидка, %"));
  LabelRounding = NamedLabel(this, "Label4", QStringLiteral("Округление"));
  auto* grid = new QGridLayout;
  // The box has no label and spans both grid columns.
  grid->addWidget(ComboPriceLevel, 0, 0, 1, 2);
  grid->addWidget(LabelPercent, 1, 0);
  grid->addWidget(EditPercent, 1, 1);
  grid->addWidget(LabelRounding, 2, 0);
  grid->addWidget(ComboRounding, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  AddButtons(this, layout, ButtonOk, ButtonCancel);
}

// The entries of the price column box are not touched here; after a change of language
// PrepareColumns has to run again.
void TFormUpdateprice::ApplyTexts(const TextOf& text) {
  setWindowTitle(text(vls::txt::SetDiscountPriceList));
  LabelPercent->setText(text(vls::txt::Discount));
  LabelRounding->setText(text(vls::txt::Rounding));
  ButtonOk->setText(text(vls::txt::OK));
  ButtonCancel->setText(text(vls::txt::Cancel));
}

// Position 0 is the wholesale price and positions 1 to 5 are the levels of the same number, which
// is what Column relies on. Refilling drops the user's earlier choice.
void TFormUpdateprice::PrepareColumns(const TextOf& text) {
  ComboPriceLevel->clear();
  ComboPriceLevel->addItem(text(vls::txt::Wholesale));
  for (int level = 1; level <= 5; ++level) ComboPriceLevel->addItem(LevelTitle(text, level));
  ComboPriceLevel->setCurrentIndex(0);
}

// Gives 0 for the wholesale price, 3 for level 3, and -1 while the box is still empty.
int TFormUpdateprice::Column() const { return ComboPriceLevel->currentIndex(); }

// A percentage typed as "7,5" is already "7.5" in the box, because the key filter changed the
// comma.
double TFormUpdateprice::Percent() const { return TypedNumber(EditPercent->text()); }

// Reads the entry's text and not its position: the entry at position 5 gives -2.
int TFormUpdateprice::Places() const { return ComboRounding->currentText().toInt(); }

}  // namespace catalog::ui

#include "moc_priceitemdialogs.cpp"
