/*
 * Edits links between catalogue items as a chain: the tab on the left picks the kind of link, the
 * current link picks its composition, and the current member fills the two entry boxes. LoadLinks,
 * LoadMembers and MemberChanged run down that chain, while m_filling mutes the grids' signals so
 * that no step runs on half-filled rows. Each grid shows one row set, and row numbers are the same
 * in both. Commands take the current row, leave the database work to TechLinks or PriceList inside
 * Attempt, and then read the rows again instead of patching the grid.
 */
#include "catalog/ui/techlinkswindow.h"

#include "catalog/priceitems.h"
#include "catalog/pricelist.h"
#include "catalog/pricepages.h"
#include "catalog/techlinks.h"
#include "images/textids.h"
#include "catalog/textids.h"

#include "platform/prompt.h"
#include "platform/records/components.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace components = vls::records::components;

namespace catalog::ui {

namespace {

// Indexed by the nomenclature tab, so the order must match the per-tab arrays in the constructor
// and in LoadNomenclature: tab 2 is the mounting page and is searched through EditSearchMounting.
const int kNomenclaturePages[4] = {kComponentsPage, kExtraWorksPage, kMountingPage, kMaterialsPage};

// Makes a read-only grid with one column per title, where one whole row is picked at a time.
// Commands work on a single current row, and changes reach the cells only through a reload.
QTableWidget* LinkTable(QWidget* parent, const char* name, const QStringList& titles) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QLatin1String(name));
  grid->setColumnCount(int(titles.size()));
  grid->setHorizontalHeaderLabels(titles);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  return grid;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

// Builds the widgets, then connects the tab signals, then loads the data. The database, the prompt
// and the item dialog are kept as references and must outlive the window; the widgets belong to
// their Qt parents.
TFormTechBounds::TFormTechBounds(vls::Database& db, vls::Prompt& prompt, TextOf text, TInsertTech& itemDialog,
                                 QWidget* parent)
    : QDialog(parent), m_db(db), m_prompt(prompt), m_text(std::move(text)), m_itemDialog(itemDialog) {
  setObjectName(QStringLiteral("FormTechBounds"));
  setWindowTitle(m_text(vls::txt::CalculationsLinks));
  // The parameter was moved from in the initialiser list, so captions have to come through the
  // member.
  const TextOf& t = m_text;

  // Links and their composition.
  PagesLinkKind = new QTabWidget(this);
  PagesLinkKind->setObjectName(QStringLiteral("PageControl2"));
  const char* linkGrids[2] = {"DBGrid10", "DBGrid11"};
  const char* memberGrids[2] = {"DBGrid12", "DBGrid13"};
  QTableWidget *links[2], *members[2];
  for (int i = 0; i < 2; ++i) {
    // Made without a parent: addTab hands the page to the tab widget, which owns it from then on.
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    links[i] = LinkTable(page, linkGrids[i], {t(vls::txt::NameBaseElement)});
    auto* caption = new QLabel(t(vls::txt::StructureLink), page);
    caption->setObjectName(QStringLiteral("LabelComposition%1").arg(i));
    caption->setFrameShape(QFrame::StyledPanel);
    members[i] = LinkTable(page, memberGrids[i], {t(vls::txt::NameCatalog), t(vls::txt::AmountCatalog)});
    col->addWidget(links[i], 1);
    col->addWidget(caption);
    col->addWidget(members[i], 1);
    PagesLinkKind->addTab(page, t(i == 0 ? vls::txt::CalculationsLinksCatalog : vls::txt::ExpenditureStatementLinks));
    // Filling a grid moves its current cell as well. The flag tells that from a move by the user,
    // so the composition is not loaded for a row that is still being replaced.
    connect(links[i], &QTableWidget::currentCellChanged, this, [this] {
      if (!m_filling) LinkChanged();
    });
    // The signal also comes when only the column changes, so moving from name to quantity within
    // one row refills the entry boxes and drops what was typed there.
    connect(members[i], &QTableWidget::currentCellChanged, this, [this] {
      if (!m_filling) MemberChanged();
    });
    connect(members[i], &QTableWidget::cellDoubleClicked, this, &TFormTechBounds::EditItem);
  }
  GridCalculationLinks = links[0];
  GridStatementLinks = links[1];
  GridCalculationMembers = members[0];
  GridStatementMembers = members[1];

  // Commands.
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel11"));
  auto* cmds = new QVBoxLayout(panel);
  ButtonAddBaseElement = Button(panel, "BitBtn10", t(vls::txt::AddBaseElement));
  ButtonDeleteLink = Button(panel, "BitBtn2", t(vls::txt::Remove));
  ButtonAddMember = Button(panel, "BitBtn1", t(vls::txt::AddingElement));
  EditQuantity = new QLineEdit(panel);
  EditQuantity->setObjectName(QStringLiteral("Edit7"));
  EditRounding = new QLineEdit(panel);
  EditRounding->setObjectName(QStringLiteral("Edit8"));
  ButtonAcceptQuantity = Button(panel, "BitBtn7", t(vls::txt::Accept));
  ButtonRemoveMember = Button(panel, "BitBtn3", t(vls::txt::Remove));
  auto* quantity = new QLabel(t(vls::txt::QuantityPerUnitMeasurement), panel);
  quantity->setWordWrap(true);
  auto* places = new QLabel(t(vls::txt::RoundResultDecimalPlace), panel);
  places->setWordWrap(true);
  cmds->addWidget(ButtonAddBaseElement);
  cmds->addWidget(ButtonDeleteLink);
  cmds->addSpacing(24);
  cmds->addWidget(ButtonAddMember);
  cmds->addWidget(quantity);
  cmds->addWidget(EditQuantity);
  cmds->addWidget(places);
  cmds->addWidget(EditRounding);
  cmds->addWidget(ButtonAcceptQuantity);
  cmds->addWidget(ButtonRemoveMember);
  cmds->addStretch(1);
  panel->setFixedWidth(200);

  // Nomenclature.
  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("Panel8"));
  auto* rcol = new QVBoxLayout(right);
  rcol->addWidget(new QLabel(t(vls::txt::Nomenclature), right));
  PagesNomenclature = new QTabWidget(right);
  PagesNomenclature->setObjectName(QStringLiteral("PageControl1"));
  const char* searchNames[4] = {"Edit3", "Edit4", "Edit5", "Edit6"};
  const char* gridNames[4] = {"DBGrid6", "DBGrid2", "DBGrid7", "DBGrid9"};
  const int nameTitles[4] = {301, 1183, 1160, 301};
  const int unitTitles[4] = {1370, 1370, 1114, 1370};
  const int pageTitles[4] = {1006, 1159, 1160, 1161};
  QLineEdit* searches[4];
  for (int i = 0; i < 4; ++i) {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(t(i == 0 ? vls::txt::Search : vls::txt::SearchName), page));
    searches[i] = new QLineEdit(page);
    searches[i]->setObjectName(QLatin1String(searchNames[i]));
    row->addWidget(searches[i], 1);
    col->addLayout(row);
    m_nomenclatureGrids[i] = LinkTable(
        page, gridNames[i], {t(vls::TextId::FromNumber(nameTitles[i])), t(vls::TextId::FromNumber(unitTitles[i]))});
    col->addWidget(m_nomenclatureGrids[i], 1);
    PagesNomenclature->addTab(page, t(vls::TextId::FromNumber(pageTitles[i])));
    // Each change of the text reloads the page. The flag stays set afterwards, even with the box
    // emptied, so later reloads such as the one after an item edit still count as a search until
    // the tab changes.
    connect(searches[i], &QLineEdit::textChanged, this, [this] {
      m_fromSearch = true;
      LoadNomenclature();
    });
    connect(m_nomenclatureGrids[i], &QTableWidget::cellDoubleClicked, this, &TFormTechBounds::EditItem);
  }
  EditSearchComponents = searches[0];
  EditSearchTechWorks = searches[1];
  EditSearchMounting = searches[2];
  EditSearchMaterials = searches[3];
  rcol->addWidget(PagesNomenclature, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(PagesLinkKind, 3);
  layout->addWidget(panel);
  layout->addWidget(right, 3);
  resize(1200, 640);

  // Connected only now because adding the first page to a tab widget already emits currentChanged;
  // a slot called then would use grid and search box pointers that are not set yet.
  connect(PagesLinkKind, &QTabWidget::currentChanged, this, &TFormTechBounds::LoadLinks);
  connect(PagesNomenclature, &QTabWidget::currentChanged, this, [this] {
    m_fromSearch = false;
    LoadNomenclature();
  });
  connect(ButtonAddBaseElement, &QPushButton::clicked, this, &TFormTechBounds::ButtonAddBaseElementClick);
  connect(ButtonDeleteLink, &QPushButton::clicked, this, &TFormTechBounds::ButtonDeleteLinkClick);
  connect(ButtonAddMember, &QPushButton::clicked, this, &TFormTechBounds::ButtonAddMemberClick);
  connect(ButtonAcceptQuantity, &QPushButton::clicked, this, &TFormTechBounds::ButtonAcceptQuantityClick);
  connect(ButtonRemoveMember, &QPushButton::clicked, this, &TFormTechBounds::ButtonRemoveMemberClick);

  // Read once for the life of the window and handed to the item dialog at each edit. If it fails,
  // the user is told and the window still opens, with an empty list of types.
  Attempt([&] { m_types = LoadComponentTypes(m_db); });
  LoadNomenclature();
  LoadLinks();
}

// Runs database work and turns a standard exception into a message, so none leaves a Qt slot.
// False means the work stopped part way; callers that ignore the result go on to reload and show
// what the database holds.
bool TFormTechBounds::Attempt(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    m_prompt.failure(e);
  }
  return false;
}

// Any index but 1 counts as calculation links, including the -1 of a tab widget without pages.
// LinkGrid and MemberGrid make the same choice, so kind and grids agree.
int TFormTechBounds::Kind() const { return PagesLinkKind->currentIndex() == 1 ? kStatementLink : kCalcLink; }

// The clamp keeps the index inside the array: -1, meaning no current tab, becomes 0 and gives the
// components page.
int TFormTechBounds::NomenclaturePage() const {
  return kNomenclaturePages[qBound(0, PagesNomenclature->currentIndex(), 3)];
}

QTableWidget* TFormTechBounds::LinkGrid() const {
  return PagesLinkKind->currentIndex() == 1 ? GridStatementLinks : GridCalculationLinks;
}

QTableWidget* TFormTechBounds::MemberGrid() const {
  return PagesLinkKind->currentIndex() == 1 ? GridStatementMembers : GridCalculationMembers;
}

QTableWidget* TFormTechBounds::NomenclatureGrid() const {
  return m_nomenclatureGrids[qBound(0, PagesNomenclature->currentIndex(), 3)];
}

// Gives the row a command works on, or -1 when there are no rows. A grid without a valid current
// row falls back to the first: with 3 rows, a current row of -1 or 5 gives 0. Callers need to
// check only for a negative result.
int TFormTechBounds::Current(QTableWidget* grid, const vls::RowSet& rows) const {
  const int r = grid->currentRow();
  if (rows.isEmpty()) return -1;
  return r >= 0 && r < rows.recordCount() ? r : 0;
}

// Moves to the row with this id_index and leaves the selection alone when there is none. On the
// link and member grids the move emits currentCellChanged, so the caller decides through m_filling
// whether the dependent data follows.
void TFormTechBounds::Select(QTableWidget* grid, const vls::RowSet& rows, qint64 id_index) {
  for (int r = 0; r < rows.recordCount(); ++r)
    if (components::id_index.valueAt(rows, r).toLongLong() == id_index) {
      grid->selectRow(r);
      return;
    }
}

namespace {
// Puts field c of record r into cell (r, c), so the fields must come in the order of the grid's
// columns. The first row is selected afterwards, which means that a caller wanting another row has
// to select it after the fill.
void FillRows(QTableWidget* grid, const vls::RowSet& rows, const QStringList& fields) {
  grid->clearContents();
  grid->setRowCount(rows.recordCount());
  for (int r = 0; r < rows.recordCount(); ++r)
    for (int c = 0; c < fields.size(); ++c) {
      const QVariant v = rows.valueAt(r, fields[c]);
      const QString text = fields[c] == QLatin1String("sprice") ? NumberBoxText(v) : vls::variantToString(v);
      grid->setItem(r, c, new QTableWidgetItem(text));
    }
  if (rows.recordCount() > 0) grid->selectRow(0);
}
}  // namespace

// Needs no m_filling guard, since nothing listens to the current cell of the nomenclature grids.
void TFormTechBounds::LoadNomenclature() {
  PageQuery q;
  q.page = NomenclaturePage();
  const QLineEdit* searches[4] = {EditSearchComponents, EditSearchTechWorks, EditSearchMounting, EditSearchMaterials};
  q.search = searches[qBound(0, PagesNomenclature->currentIndex(), 3)]->text();
  q.fromSearch = m_fromSearch;
  // Emptied before the query, so that a failure leaves no rows from the page shown before, and the
  // commands then find no item to act on.
  QueryNomenclature = vls::RowSet();
  Attempt([&] { QueryNomenclature = LoadPricePage(m_db, q); });
  FillRows(NomenclatureGrid(), QueryNomenclature, {QStringLiteral("namecomp"), QStringLiteral("edizmer")});
}

// Reads the links of the current kind and ends on the first one. Its composition is loaded by the
// explicit call at the end, because the signal is muted during the fill and would not come at all
// if the current cell stayed where it was.
void TFormTechBounds::LoadLinks() {
  m_filling = true;
  QueryBounds = vls::RowSet();
  Attempt([&] { QueryBounds = TechLinks(m_db).Heads(Kind()); });
  FillRows(LinkGrid(), QueryBounds, {QStringLiteral("namecomp")});
  m_filling = false;
  LinkChanged();
}

void TFormTechBounds::LinkChanged() { LoadMembers(); }

// Looks up the composition by the link's id_comp, the catalogue item at its head, and not by
// id_index, the key of the link row. Without a link the row set stays empty and the grid is
// cleared.
void TFormTechBounds::LoadMembers() {
  m_filling = true;
  QueryBoundsData = vls::RowSet();
  const int head = Current(LinkGrid(), QueryBounds);
  if (head >= 0)
    Attempt([&] {
      QueryBoundsData = TechLinks(m_db).Members(Kind(), components::id_comp.valueAt(QueryBounds, head).toInt());
    });
  FillRows(MemberGrid(), QueryBoundsData, {QStringLiteral("namecomp"), QStringLiteral("sprice")});
  m_filling = false;
  MemberChanged();
}

// Copies the current member's sprice into the quantity box and sprice1 into the rounding box, the
// same two boxes that adding and accepting read from.
void TFormTechBounds::MemberChanged() {
  // Without members the entry fields keep what they hold.
  const int m = Current(MemberGrid(), QueryBoundsData);
  if (m < 0) return;
  EditQuantity->setText(NumberBoxText(components::sprice.valueAt(QueryBoundsData, m)));
  EditRounding->setText(NumberBoxText(components::sprice1.valueAt(QueryBoundsData, m)));
}

// Makes the current nomenclature item the head of a new link of the kind shown. AddBase reports
// the new row's key, which is used to find the row again after the reload.
void TFormTechBounds::ButtonAddBaseElementClick() {
  const int item = Current(NomenclatureGrid(), QueryNomenclature);
  if (item < 0) {
    m_prompt.information(QString(), m_text(vls::txt::NoNomenclatureItemChosen));
    return;
  }
  const LinkItem li{components::id_comp.valueAt(QueryNomenclature, item).toInt(),
                    vls::variantToString(components::namecomp.valueAt(QueryNomenclature, item)),
                    vls::variantToString(components::edizmer.valueAt(QueryNomenclature, item))};
  LinkResult result = LinkResult::Done;
  qint64 key = 0;
  if (!Attempt([&] { result = TechLinks(m_db).AddBase(Kind(), li, &key); })) return;
  if (result == LinkResult::AlreadyListed) {
    m_prompt.information(QString(), m_text(vls::txt::BaseElementAlreadyListed));
    return;
  }
  LoadLinks();
  // LoadLinks has just shown the first link. Muting the move to the new one keeps its composition
  // from being read twice, once by the signal and once by the call below.
  m_filling = true;
  Select(LinkGrid(), QueryBounds, key);
  m_filling = false;
  LoadMembers();
}

// The question is asked only when there is a link to delete. The reload follows a failed delete
// too, so the grid shows what is really stored.
void TFormTechBounds::ButtonDeleteLinkClick() {
  const int head = Current(LinkGrid(), QueryBounds);
  if (head < 0 ||
      m_prompt.question(m_text(vls::txt::Information), m_text(vls::txt::DeleteLink)) != vls::PromptAnswer::Yes)
    return;
  Attempt([&] {
    TechLinks(m_db).DeleteLink(components::id_index.valueAt(QueryBounds, head).toLongLong(),
                               components::id_comp.valueAt(QueryBounds, head).toInt());
  });
  LoadLinks();
}

// Adds the current nomenclature item to the current link with the quantity and rounding in the
// entry boxes. The texts are passed as typed, and AddMember's result tells whether the quantity
// was usable and whether the link would end up containing itself.
void TFormTechBounds::ButtonAddMemberClick() {
  const int item = Current(NomenclatureGrid(), QueryNomenclature);
  if (item < 0) {
    m_prompt.information(QString(), m_text(vls::txt::NoNomenclatureItemChosen));
    return;
  }
  const int head = Current(LinkGrid(), QueryBounds);
  if (head < 0) {
    m_prompt.information(QString(), m_text(vls::txt::NoBaseElementChosen));
    return;
  }
  const LinkItem li{components::id_comp.valueAt(QueryNomenclature, item).toInt(),
                    vls::variantToString(components::namecomp.valueAt(QueryNomenclature, item)),
                    vls::variantToString(components::edizmer.valueAt(QueryNomenclature, item))};
  const int headKey = components::id_comp.valueAt(QueryBounds, head).toInt();
  LinkResult result = LinkResult::Done;
  qint64 key = 0;
  if (!Attempt([&] {
        result = TechLinks(m_db).AddMember(Kind(), headKey, li, EditQuantity->text(), EditRounding->text(), &key);
      }))
    return;
  switch (result) {
    case LinkResult::Cycle:
      m_prompt.information(QString(), m_text(vls::txt::LinkCannotContainItself));
      return;
    case LinkResult::NoQuantity:
      m_prompt.information(QString(), m_text(vls::txt::EnterQuantity));
      return;
    case LinkResult::Done:
      break;
    // Results without a message of their own end the command quietly, with the grid unchanged.
    default:
      return;
  }
  LoadMembers();
  // Not muted, unlike the move after adding a base element: the signal lets MemberChanged put the
  // new member's values into the boxes. If it is the first row, LoadMembers has done so already.
  Select(MemberGrid(), QueryBoundsData, key);
}

// Writes both entry boxes to the current member, found by its own row key, since an id_comp names
// the catalogue item and not the member row.
void TFormTechBounds::ButtonAcceptQuantityClick() {
  const int member = Current(MemberGrid(), QueryBoundsData);
  if (member < 0) return;
  LinkResult result = LinkResult::Done;
  Attempt([&] {
    result = TechLinks(m_db).Accept(components::id_index.valueAt(QueryBoundsData, member).toLongLong(),
                                    EditQuantity->text(), EditRounding->text());
  });
  // Returns before the reload, which would overwrite the user's entry with the stored values.
  // After an exception the result is still Done, so the reload does run then.
  if (result == LinkResult::NoQuantity) {
    m_prompt.information(QString(), m_text(vls::txt::EnterQuantity));
    return;
  }
  LoadMembers();
}

void TFormTechBounds::ButtonRemoveMemberClick() {
  const int member = Current(MemberGrid(), QueryBoundsData);
  if (member < 0 ||
      m_prompt.question(m_text(vls::txt::Information), m_text(vls::txt::RemoveComposition)) != vls::PromptAnswer::Yes)
    return;
  Attempt([&] { TechLinks(m_db).RemoveMember(components::id_index.valueAt(QueryBoundsData, member).toLongLong()); });
  LoadMembers();
}

// Fills the item dialog from the current nomenclature row and, if accepted, writes the fields back
// through the price list.
void TFormTechBounds::EditItem() {
  const int row = Current(NomenclatureGrid(), QueryNomenclature);
  if (row < 0) return;
  const int page = NomenclaturePage();
  const auto field = [&](const auto& column) { return column.valueAt(QueryNomenclature, row); };
  // Taken before the dialog opens because it is needed after LoadNomenclature has replaced the row
  // set that the field helper reads.
  const qint64 key = field(components::id_index).toLongLong();
  // Built-in works are told apart by page: extra works by the text in numord, mounting works by
  // the number in sprice4. The result only shapes the dialog's layout.
  const bool builtIn =
      (page == kExtraWorksPage && IsBuiltInExtraWork(vls::variantToString(field(components::numord)))) ||
      (page == kMountingPage && IsBuiltInMountingWork(vls::variantToDouble(field(components::sprice4))));
  ItemDialogLayout layout = ItemLayoutFor(page, builtIn);
  // The type is not chosen here: the row keeps its own.
  layout.componentType = false;
  // The dialog is lent by the caller and not made anew for each edit, so the boxes below are all
  // set again, the unused ones to an empty text.
  TInsertTech& dlg = m_itemDialog;
  dlg.Prepare(layout, m_types);
  dlg.SelectType(vls::variantToInt(field(components::typecompl)));
  dlg.Editnumord->setText(vls::variantToString(field(components::numord)));
  dlg.EditName->setText(vls::variantToString(field(components::namecomp)));
  dlg.EditPrice->setText(NumberBoxText(field(components::sprice)));
  dlg.EditPrice1->setText(NumberBoxText(field(components::sprice1)));
  dlg.EditPrice2->setText(page == kComponentsPage ? QString() : NumberBoxText(field(components::sprice2)));
  dlg.EditPrice3->setText(page == kComponentsPage ? QString() : NumberBoxText(field(components::sprice3)));
  dlg.Editkrit->setText(NumberBoxText(field(components::kritost)));
  dlg.Editcodok->setText(vls::variantToString(field(components::codok)));
  dlg.ComboEdizm->setEditText(vls::variantToString(field(components::edizmer)));
  if (dlg.exec() != QDialog::Accepted) return;
  // The type is taken out of the values so that the update does not write it; the dialog gave no
  // way to choose one.
  PriceValues values = ItemValues(page, dlg.Fields());
  values.remove(QStringLiteral("typecompl"));
  // The links keep the names they were made with.
  Attempt([&] { PriceList(m_db).Update(key, values, false); });
  // The reload goes back to the first row, so the edited item is selected again by key. If its new
  // name no longer fits the search, it is not found and the first row stays current.
  LoadNomenclature();
  Select(NomenclatureGrid(), QueryNomenclature, key);
}

}  // namespace catalog::ui

#include "moc_techlinkswindow.cpp"
