#include "catalog/ui/techlinkswindow.h"

#include "catalog/priceitems.h"
#include "catalog/pricelist.h"
#include "catalog/pricepages.h"
#include "catalog/techlinks.h"

#include "platform/database.h"
#include "platform/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace catalog::ui {

namespace {

const int kNomenclaturePages[4] = {kComponentsPage, kExtraWorksPage, kMountingPage, kMaterialsPage};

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

TFormTechBounds::TFormTechBounds(vls::Database& db, vls::Prompt& prompt, TextOf text, TInsertTech& itemDialog,
                                 QWidget* parent)
    : QDialog(parent), m_db(db), m_prompt(prompt), m_text(std::move(text)), m_itemDialog(itemDialog) {
  setObjectName(QStringLiteral("FormTechBounds"));
  setWindowTitle(m_text(1432));
  const TextOf& t = m_text;

  // Links and their composition.
  PageControl2 = new QTabWidget(this);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  const char* linkGrids[2] = {"DBGrid10", "DBGrid11"};
  const char* memberGrids[2] = {"DBGrid12", "DBGrid13"};
  QTableWidget *links[2], *members[2];
  for (int i = 0; i < 2; ++i) {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    links[i] = LinkTable(page, linkGrids[i], {t(1436)});
    auto* caption = new QLabel(t(1576), page);
    caption->setObjectName(QStringLiteral("LabelComposition%1").arg(i));
    caption->setFrameShape(QFrame::StyledPanel);
    members[i] = LinkTable(page, memberGrids[i], {t(301), t(1437)});
    col->addWidget(links[i], 1);
    col->addWidget(caption);
    col->addWidget(members[i], 1);
    PageControl2->addTab(page, t(i == 0 ? 1434 : 1435));
    connect(links[i], &QTableWidget::currentCellChanged, this, [this] {
      if (!m_filling) LinkChanged();
    });
    connect(members[i], &QTableWidget::currentCellChanged, this, [this] {
      if (!m_filling) MemberChanged();
    });
    connect(members[i], &QTableWidget::cellDoubleClicked, this, &TFormTechBounds::EditItem);
  }
  DBGrid10 = links[0];
  DBGrid11 = links[1];
  DBGrid12 = members[0];
  DBGrid13 = members[1];

  // Commands.
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel11"));
  auto* cmds = new QVBoxLayout(panel);
  BitBtn10 = Button(panel, "BitBtn10", t(1441));
  BitBtn2 = Button(panel, "BitBtn2", t(364));
  BitBtn1 = Button(panel, "BitBtn1", t(1442));
  Edit7 = new QLineEdit(panel);
  Edit7->setObjectName(QStringLiteral("Edit7"));
  Edit8 = new QLineEdit(panel);
  Edit8->setObjectName(QStringLiteral("Edit8"));
  BitBtn7 = Button(panel, "BitBtn7", t(35));
  BitBtn3 = Button(panel, "BitBtn3", t(364));
  auto* quantity = new QLabel(t(1439), panel);
  quantity->setWordWrap(true);
  auto* places = new QLabel(t(1440), panel);
  places->setWordWrap(true);
  cmds->addWidget(BitBtn10);
  cmds->addWidget(BitBtn2);
  cmds->addSpacing(24);
  cmds->addWidget(BitBtn1);
  cmds->addWidget(quantity);
  cmds->addWidget(Edit7);
  cmds->addWidget(places);
  cmds->addWidget(Edit8);
  cmds->addWidget(BitBtn7);
  cmds->addWidget(BitBtn3);
  cmds->addStretch(1);
  panel->setFixedWidth(200);

  // Nomenclature.
  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("Panel8"));
  auto* rcol = new QVBoxLayout(right);
  rcol->addWidget(new QLabel(t(1438), right));
  PageControl1 = new QTabWidget(right);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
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
    row->addWidget(new QLabel(t(i == 0 ? 453 : 1184), page));
    searches[i] = new QLineEdit(page);
    searches[i]->setObjectName(QLatin1String(searchNames[i]));
    row->addWidget(searches[i], 1);
    col->addLayout(row);
    m_nomenclatureGrids[i] = LinkTable(page, gridNames[i], {t(nameTitles[i]), t(unitTitles[i])});
    col->addWidget(m_nomenclatureGrids[i], 1);
    PageControl1->addTab(page, t(pageTitles[i]));
    connect(searches[i], &QLineEdit::textChanged, this, [this] {
      m_fromSearch = true;
      LoadNomenclature();
    });
    connect(m_nomenclatureGrids[i], &QTableWidget::cellDoubleClicked, this, &TFormTechBounds::EditItem);
  }
  Edit3 = searches[0];
  Edit4 = searches[1];
  Edit5 = searches[2];
  Edit6 = searches[3];
  rcol->addWidget(PageControl1, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(PageControl2, 3);
  layout->addWidget(panel);
  layout->addWidget(right, 3);
  resize(1200, 640);

  connect(PageControl2, &QTabWidget::currentChanged, this, &TFormTechBounds::LoadLinks);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    m_fromSearch = false;
    LoadNomenclature();
  });
  connect(BitBtn10, &QPushButton::clicked, this, &TFormTechBounds::BitBtn10Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormTechBounds::BitBtn2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTechBounds::BitBtn1Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TFormTechBounds::BitBtn7Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormTechBounds::BitBtn3Click);

  Run([&] { m_types = LoadComponentTypes(m_db); });
  LoadNomenclature();
  LoadLinks();
}

bool TFormTechBounds::Run(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const vls::DatabaseError& e) {
    m_prompt.error(QString(), e.message());
  } catch (const std::exception& e) {
    m_prompt.error(QString(), QString::fromUtf8(e.what()));
  }
  return false;
}

int TFormTechBounds::Kind() const { return PageControl2->currentIndex() == 1 ? kStatementLink : kCalcLink; }

int TFormTechBounds::NomenclaturePage() const { return kNomenclaturePages[qBound(0, PageControl1->currentIndex(), 3)]; }

QTableWidget* TFormTechBounds::LinkGrid() const { return PageControl2->currentIndex() == 1 ? DBGrid11 : DBGrid10; }

QTableWidget* TFormTechBounds::MemberGrid() const { return PageControl2->currentIndex() == 1 ? DBGrid13 : DBGrid12; }

QTableWidget* TFormTechBounds::NomenclatureGrid() const {
  return m_nomenclatureGrids[qBound(0, PageControl1->currentIndex(), 3)];
}

int TFormTechBounds::Current(QTableWidget* grid, const vls::RowSet& rows) const {
  const int r = grid->currentRow();
  if (rows.isEmpty()) return -1;
  return r >= 0 && r < rows.recordCount() ? r : 0;
}

void TFormTechBounds::Select(QTableWidget* grid, const vls::RowSet& rows, qint64 id_index) {
  for (int r = 0; r < rows.recordCount(); ++r)
    if (rows.valueAt(r, QStringLiteral("id_index")).toLongLong() == id_index) {
      grid->selectRow(r);
      return;
    }
}

namespace {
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

void TFormTechBounds::LoadNomenclature() {
  PageQuery q;
  q.page = NomenclaturePage();
  const QLineEdit* searches[4] = {Edit3, Edit4, Edit5, Edit6};
  q.search = searches[qBound(0, PageControl1->currentIndex(), 3)]->text();
  q.fromSearch = m_fromSearch;
  QueryComp1 = vls::RowSet();
  Run([&] { QueryComp1 = LoadPricePage(m_db, q); });
  FillRows(NomenclatureGrid(), QueryComp1, {QStringLiteral("namecomp"), QStringLiteral("edizmer")});
}

void TFormTechBounds::LoadLinks() {
  m_filling = true;
  QueryBounds = vls::RowSet();
  Run([&] { QueryBounds = TechLinks(m_db).Heads(Kind()); });
  FillRows(LinkGrid(), QueryBounds, {QStringLiteral("namecomp")});
  m_filling = false;
  LinkChanged();
}

void TFormTechBounds::LinkChanged() { LoadMembers(); }

void TFormTechBounds::LoadMembers() {
  m_filling = true;
  QueryBoundsData = vls::RowSet();
  const int head = Current(LinkGrid(), QueryBounds);
  if (head >= 0)
    Run([&] {
      QueryBoundsData = TechLinks(m_db).Members(Kind(), QueryBounds.valueAt(head, QStringLiteral("id_comp")).toInt());
    });
  FillRows(MemberGrid(), QueryBoundsData, {QStringLiteral("namecomp"), QStringLiteral("sprice")});
  m_filling = false;
  MemberChanged();
}

void TFormTechBounds::MemberChanged() {
  // Without members the entry fields keep what they hold.
  const int m = Current(MemberGrid(), QueryBoundsData);
  if (m < 0) return;
  Edit7->setText(NumberBoxText(QueryBoundsData.valueAt(m, QStringLiteral("sprice"))));
  Edit8->setText(NumberBoxText(QueryBoundsData.valueAt(m, QStringLiteral("sprice1"))));
}

void TFormTechBounds::BitBtn10Click() {
  const int item = Current(NomenclatureGrid(), QueryComp1);
  if (item < 0) {
    m_prompt.information(QString(), m_text(1762));
    return;
  }
  const LinkItem li{QueryComp1.valueAt(item, QStringLiteral("id_comp")).toInt(),
                    vls::variantToString(QueryComp1.valueAt(item, QStringLiteral("namecomp"))),
                    vls::variantToString(QueryComp1.valueAt(item, QStringLiteral("edizmer")))};
  LinkResult result = LinkResult::Done;
  qint64 key = 0;
  if (!Run([&] { result = TechLinks(m_db).AddBase(Kind(), li, &key); })) return;
  if (result == LinkResult::AlreadyListed) {
    m_prompt.information(QString(), m_text(1763));
    return;
  }
  LoadLinks();
  m_filling = true;
  Select(LinkGrid(), QueryBounds, key);
  m_filling = false;
  LoadMembers();
}

void TFormTechBounds::BitBtn2Click() {
  const int head = Current(LinkGrid(), QueryBounds);
  if (head < 0 || m_prompt.question(m_text(52), m_text(1766)) != vls::PromptAnswer::Yes) return;
  Run([&] {
    TechLinks(m_db).DeleteLink(QueryBounds.valueAt(head, QStringLiteral("id_index")).toLongLong(),
                               QueryBounds.valueAt(head, QStringLiteral("id_comp")).toInt());
  });
  LoadLinks();
}

void TFormTechBounds::BitBtn1Click() {
  const int item = Current(NomenclatureGrid(), QueryComp1);
  if (item < 0) {
    m_prompt.information(QString(), m_text(1762));
    return;
  }
  const int head = Current(LinkGrid(), QueryBounds);
  if (head < 0) {
    m_prompt.information(QString(), m_text(1764));
    return;
  }
  const LinkItem li{QueryComp1.valueAt(item, QStringLiteral("id_comp")).toInt(),
                    vls::variantToString(QueryComp1.valueAt(item, QStringLiteral("namecomp"))),
                    vls::variantToString(QueryComp1.valueAt(item, QStringLiteral("edizmer")))};
  const int headKey = QueryBounds.valueAt(head, QStringLiteral("id_comp")).toInt();
  LinkResult result = LinkResult::Done;
  qint64 key = 0;
  if (!Run([&] { result = TechLinks(m_db).AddMember(Kind(), headKey, li, Edit7->text(), Edit8->text(), &key); }))
    return;
  switch (result) {
    case LinkResult::Cycle:
      m_prompt.information(QString(), m_text(1765));
      return;
    case LinkResult::NoQuantity:
      m_prompt.information(QString(), m_text(1761));
      return;
    case LinkResult::Done:
      break;
    default:
      return;
  }
  LoadMembers();
  Select(MemberGrid(), QueryBoundsData, key);
}

void TFormTechBounds::BitBtn7Click() {
  const int member = Current(MemberGrid(), QueryBoundsData);
  if (member < 0) return;
  LinkResult result = LinkResult::Done;
  Run([&] {
    result = TechLinks(m_db).Accept(QueryBoundsData.valueAt(member, QStringLiteral("id_index")).toLongLong(),
                                    Edit7->text(), Edit8->text());
  });
  if (result == LinkResult::NoQuantity) {
    m_prompt.information(QString(), m_text(1761));
    return;
  }
  LoadMembers();
}

void TFormTechBounds::BitBtn3Click() {
  const int member = Current(MemberGrid(), QueryBoundsData);
  if (member < 0 || m_prompt.question(m_text(52), m_text(1767)) != vls::PromptAnswer::Yes) return;
  Run([&] { TechLinks(m_db).RemoveMember(QueryBoundsData.valueAt(member, QStringLiteral("id_index")).toLongLong()); });
  LoadMembers();
}

void TFormTechBounds::EditItem() {
  const int row = Current(NomenclatureGrid(), QueryComp1);
  if (row < 0) return;
  const int page = NomenclaturePage();
  const auto field = [&](const char* name) { return QueryComp1.valueAt(row, QLatin1String(name)); };
  const qint64 key = field("id_index").toLongLong();
  const bool builtIn = (page == kExtraWorksPage && IsBuiltInExtraWork(vls::variantToString(field("numord")))) ||
                       (page == kMountingPage && IsBuiltInMountingWork(vls::variantToDouble(field("sprice4"))));
  ItemDialogLayout layout = ItemLayoutFor(page, builtIn);
  // The type is not chosen here: the row keeps its own.
  layout.componentType = false;
  TInsertTech& dlg = m_itemDialog;
  dlg.Prepare(layout, m_types);
  dlg.SelectType(vls::variantToInt(field("typecompl")));
  dlg.Editnumord->setText(vls::variantToString(field("numord")));
  dlg.EditName->setText(vls::variantToString(field("namecomp")));
  dlg.EditPrice->setText(NumberBoxText(field("sprice")));
  dlg.EditPrice1->setText(NumberBoxText(field("sprice1")));
  dlg.EditPrice2->setText(page == kComponentsPage ? QString() : NumberBoxText(field("sprice2")));
  dlg.EditPrice3->setText(page == kComponentsPage ? QString() : NumberBoxText(field("sprice3")));
  dlg.Editkrit->setText(NumberBoxText(field("kritost")));
  dlg.Editcodok->setText(vls::variantToString(field("codok")));
  dlg.ComboEdizm->setEditText(vls::variantToString(field("edizmer")));
  if (dlg.exec() != QDialog::Accepted) return;
  PriceValues values = ItemValues(page, dlg.Fields());
  values.remove(QStringLiteral("typecompl"));
  // The links keep the names they were made with.
  Run([&] { PriceList(m_db).Update(key, values, false); });
  LoadNomenclature();
  Select(NomenclatureGrid(), QueryComp1, key);
}

}  // namespace catalog::ui

#include "moc_techlinkswindow.cpp"
