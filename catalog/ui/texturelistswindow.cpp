#include "catalog/ui/texturelistswindow.h"

#include "catalog/texturelists.h"

#include "platform/database.h"
#include "platform/prompt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace catalog::ui {

namespace {

QTableWidget* ListTable(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(0, 1, parent);
  grid->setObjectName(QLatin1String(name));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  return grid;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

}  // namespace

TFormfaktChange::TFormfaktChange(vls::Database& db, vls::Prompt& prompt, const CDataCatalog& catalog, TextOf text,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(db), m_prompt(prompt), m_catalog(catalog), m_text(std::move(text)) {
  setObjectName(QStringLiteral("FormfaktChange"));
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("Panel2"));
  auto* lcol = new QVBoxLayout(left);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(Label(left, "Label2"));
  Edit1 = new QLineEdit(left);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  searchRow->addWidget(Edit1, 1);
  lcol->addLayout(searchRow);
  lcol->addWidget(Label(left, "Label3"));
  DBGrid3 = ListTable(left, "DBGrid3");
  lcol->addWidget(DBGrid3, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(left);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(left);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  lcol->addLayout(buttons);

  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("Panel3"));
  auto* rcol = new QVBoxLayout(right);
  rcol->addWidget(Label(right, "Label1"));
  DBGrid1 = ListTable(right, "DBGrid1");
  rcol->addWidget(DBGrid1, 1);
  rcol->addWidget(Label(right, "Label4"));
  DBGrid2 = ListTable(right, "DBGrid2");
  rcol->addWidget(DBGrid2, 2);

  N2 = new QAction(DBGrid1);
  N2->setObjectName(QStringLiteral("N2"));
  DBGrid1->addAction(N2);
  DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  N1 = new QAction(DBGrid2);
  N1->setObjectName(QStringLiteral("N1"));
  DBGrid2->addAction(N1);
  DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  resize(900, 560);
  ApplyTexts();

  connect(Edit1, &QLineEdit::textChanged, this, &TFormfaktChange::LoadAvailable);
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
    if (!m_filling) LoadListLinks();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormfaktChange::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormfaktChange::BitBtn2Click);
  connect(N1, &QAction::triggered, this, &TFormfaktChange::N1Click);
  connect(N2, &QAction::triggered, this, &TFormfaktChange::N2Click);
}

void TFormfaktChange::ApplyTexts() {
  setWindowTitle(m_text(1443));
  const std::pair<const char*, int> labels[] = {{"Label2", 453}, {"Label3", 1444}, {"Label1", 1448}, {"Label4", 1449}};
  for (const auto& [name, number] : labels) findChild<QLabel*>(QLatin1String(name))->setText(m_text(number));
  DBGrid3->setHorizontalHeaderLabels({m_text(1445)});
  DBGrid1->setHorizontalHeaderLabels({m_text(1450)});
  DBGrid2->setHorizontalHeaderLabels({m_text(1451)});
  BitBtn1->setText(m_text(1446));
  BitBtn2->setText(m_text(1447));
  N1->setText(m_text(1771));
  N2->setText(m_text(1770));
}

void TFormfaktChange::Open() {
  ApplyTexts();
  LoadLists();
  LoadAvailable();
}

bool TFormfaktChange::Run(const std::function<void()>& work) {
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

int TFormfaktChange::CurrentList() const {
  const int r = DBGrid1->currentRow();
  return r >= 0 && r < m_lists.size() ? m_lists[r] : 0;
}

void TFormfaktChange::LoadLists(bool toLast) {
  const int shown = CurrentList();
  m_filling = true;
  m_lists.clear();
  Run([&] { m_lists = TextureLists(m_db).Lists(); });
  DBGrid1->setRowCount(int(m_lists.size()));
  int select = m_lists.isEmpty() ? -1 : 0;
  for (int r = 0; r < m_lists.size(); ++r) {
    DBGrid1->setItem(r, 0, new QTableWidgetItem(TextureListName(m_text(1772), m_lists[r])));
    if (m_lists[r] == shown) select = r;
  }
  if (toLast && !m_lists.isEmpty()) select = int(m_lists.size()) - 1;
  if (select >= 0) DBGrid1->selectRow(select);
  m_filling = false;
  LoadListLinks();
}

void TFormfaktChange::FillLinks(QTableWidget* grid, const vls::RowSet& rows) {
  grid->setRowCount(rows.recordCount());
  for (int r = 0; r < rows.recordCount(); ++r)
    grid->setItem(r, 0,
                  new QTableWidgetItem(TextureLinkName(m_catalog, rows.valueAt(r, QStringLiteral("id_faktura")).toInt(),
                                                       rows.valueAt(r, QStringLiteral("id_color")).toInt())));
  if (rows.recordCount() > 0) grid->selectRow(0);
}

void TFormfaktChange::LoadAvailable() {
  Query3 = vls::RowSet();
  Run([&] { Query3 = TextureLists(m_db).Available(Edit1->text()); });
  FillLinks(DBGrid3, Query3);
}

void TFormfaktChange::LoadListLinks() {
  Query2 = vls::RowSet();
  if (const int list = CurrentList()) Run([&] { Query2 = TextureLists(m_db).Links(list); });
  FillLinks(DBGrid2, Query2);
}

void TFormfaktChange::BitBtn2Click() {
  const int r = DBGrid3->currentRow();
  if (r < 0 || r >= Query3.recordCount()) {
    m_prompt.information(QString(), m_text(1768));
    return;
  }
  Run([&] { TextureLists(m_db).CreateList(Query3.valueAt(r, QStringLiteral("id_num")).toInt()); });
  LoadAvailable();
  LoadLists(true);
}

void TFormfaktChange::BitBtn1Click() {
  const int list = CurrentList();
  if (m_lists.isEmpty() || list == 0) {
    m_prompt.information(QString(), m_text(1769));
    return;
  }
  const int r = DBGrid3->currentRow();
  if (r < 0 || r >= Query3.recordCount()) {
    m_prompt.information(QString(), m_text(1768));
    return;
  }
  Run([&] { TextureLists(m_db).AddToList(list, Query3.valueAt(r, QStringLiteral("id_num")).toInt()); });
  LoadListLinks();
  LoadAvailable();
}

void TFormfaktChange::N1Click() {
  const int r = DBGrid2->currentRow();
  if (r < 0 || r >= Query2.recordCount()) return;
  Run([&] { TextureLists(m_db).RemoveFromList(Query2.valueAt(r, QStringLiteral("id_num")).toInt()); });
  LoadListLinks();
  LoadAvailable();
  if (Query2.isEmpty()) LoadLists();
}

void TFormfaktChange::N2Click() {
  const int list = CurrentList();
  if (list == 0) return;
  Run([&] { TextureLists(m_db).DeleteList(list); });
  LoadLists();
  LoadAvailable();
}

}  // namespace catalog::ui

#include "moc_texturelistswindow.cpp"
