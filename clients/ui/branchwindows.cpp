/*
 * Builds two dialogs over the database: a tabbed editor of four name lists, and a form for the
 * dealer's details and logo. In the first, the current tab selects the texts, the grid and the
 * list that a command works on; each change is followed by a fresh load of that tab, so the grid
 * shows what the database holds. The second keeps the logo bytes beside the edit fields and writes
 * both together on every save. Database work runs inside the window environment's Attempt, whose
 * result decides whether a command goes on to refresh or close.
 */
#include "clients/ui/branchwindows.h"

#include "clients/logofile.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::clients::ui {

namespace {

// The texts of one tab: a text number paired with the Russian wording passed along with it, for
// the tab title, the prompt for a new row and the prompt for a rename.
struct PageTexts {
  int tab;
  const char* tabRu;
  int add;
  const char* addRu;
  int rename;
  const char* renameRu;
};
// Indexed by the tab number and by int(Page()), so the rows must stay in the order of
// ReferencePage. The last row has one text for all three uses, so its title and both prompts read
// alike.
const PageTexts kPageTexts[] = {
    {390, "Филиалы", 1016, "Новый  филиал", 1019, "Изменить название филиала"},
    {1014, "Производства", 1017, "Новое  производство", 1020, "Изменить название производства"},
    {1015, "Склады", 1018, "Новый  склад", 1021, "Изменить название склада"},
    {1420, "Тип комплектующего", 1420, "Тип комплектующего", 1420, "Тип комплектующего"},
};

QToolButton* BranchTool(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(text);
  return b;
}

}  // namespace

TFormFilial::TFormFilial(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TFormFilial"));
  setWindowTitle(env.T(txt::Branches, "Филиалы"));
  auto* bar = new QToolBar(this);
  ToolButton_insert = BranchTool("ToolButton_insert", env.T(txt::Add, "Добавить"), this);
  ToolButton_edit = BranchTool("ToolButton_edit", env.T(txt::Edit, "Редактировать"), this);
  ToolButton_delete = BranchTool("ToolButton_delete", env.T(txt::Remove, "Удалить"), this);
  ToolButton_exit = BranchTool("ToolButton_exit", env.T(txt::ExitCatalog, "Выход"), this);
  for (QToolButton* b : {ToolButton_insert, ToolButton_edit, ToolButton_delete}) bar->addWidget(b);
  bar->addSeparator();
  bar->addWidget(ToolButton_exit);
  PagesBranchTypes = new QTabWidget(this);
  PagesBranchTypes->setObjectName(QStringLiteral("PageControl1"));
  for (int i = 0; i < 4; ++i) {
    const QString title = env.T(vls::TextId::FromNumber(kPageTexts[i].tab), kPageTexts[i].tabRu);
    QTableWidget* grid = MakeGrid(QStringLiteral("DBGrid%1").arg(i + 1), {title}, PagesBranchTypes);
    // Appended in tab order, which is what lets the other methods take Grids[int(Page())] as the
    // grid on show.
    Grids.append(grid);
    PagesBranchTypes->addTab(grid, title);
    // The cell's row and column are dropped here; the edit command works on the grid's current
    // row, which the double click has just set.
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFormFilial::ToolButton_editClick);
  }
  auto* box = new QVBoxLayout(this);
  box->addWidget(bar);
  box->addWidget(PagesBranchTypes, 1);
  resize(420, 460);
  connect(ToolButton_insert, &QToolButton::clicked, this, &TFormFilial::ToolButton_insertClick);
  connect(ToolButton_edit, &QToolButton::clicked, this, &TFormFilial::ToolButton_editClick);
  connect(ToolButton_delete, &QToolButton::clicked, this, &TFormFilial::ToolButton_deleteClick);
  connect(ToolButton_exit, &QToolButton::clicked, this, &QDialog::accept);
  // Connected after the tabs are added: QTabWidget reports a change when its first tab arrives,
  // and that would start a load from within the constructor.
  connect(PagesBranchTypes, &QTabWidget::currentChanged, this, [this] { Reload(0); });
}

// The index is held to 0..3 because it subscripts both Grids and kPageTexts. A tab widget without
// a current page gives -1, which becomes 0.
ReferencePage TFormFilial::Page() const { return ReferencePage(qBound(0, PagesBranchTypes->currentIndex(), 3)); }

void TFormFilial::Open(ReferencePage page) {
  {
    // With signals on, a change of tab would load the list through currentChanged and then again
    // below. The explicit Reload stays necessary, since setting the tab that is already current
    // emits nothing.
    const QSignalBlocker block(PagesBranchTypes);
    PagesBranchTypes->setCurrentIndex(int(page));
  }
  Reload(0);
}

// Fills the current tab's grid from the database. Rows and keys are built in step, so keys[i]
// belongs to rows[i]. A nonzero `select` is the key to select afterwards; 0 asks for no particular
// row.
void TFormFilial::Reload(qint64 select) {
  m_env.Attempt([&] {
    QList<QStringList> rows;
    QList<qint64> keys;
    for (const ReferenceRow& r : LoadReferenceRows(m_env.db, Page())) {
      rows.append({r.name});
      keys.append(r.id_index);
    }
    QTableWidget* grid = Grids[int(Page())];
    FillGrid(grid, rows, keys);
    if (select) SelectKey(grid, select);
  });
}

void TFormFilial::ToolButton_insertClick() {
  const PageTexts& t = kPageTexts[int(Page())];
  const std::optional<QString> name = m_env.prompt.textInput(
      m_env.T(txt::Query, "Запрос"), m_env.T(vls::TextId::FromNumber(t.add), t.addRu), QString());
  if (!name) return;
  qint64 key = 0;
  // The key stays 0 unless the insert hands one back, and then the list is left as it is.
  // Otherwise the reload selects the new row.
  if (m_env.Attempt([&] { key = AddReferenceRow(m_env.Admin(), Page(), *name); }) && key) Reload(key);
}

void TFormFilial::ToolButton_editClick() {
  QTableWidget* grid = Grids[int(Page())];
  const qint64 key = CurrentKey(grid);
  // Key 0 stands for no chosen row. Leaving here also keeps the prompt below from reading the item
  // of a row that does not exist.
  if (!key) return;
  const PageTexts& t = kPageTexts[int(Page())];
  const std::optional<QString> name =
      m_env.prompt.textInput(m_env.T(txt::Query, "Запрос"), m_env.T(vls::TextId::FromNumber(t.rename), t.renameRu),
                             grid->item(grid->currentRow(), 0)->text());
  if (!name) return;  // Cancel changes nothing
  if (m_env.Attempt([&] { RenameReferenceRow(m_env.Admin(), Page(), key, *name); })) Reload(key);
}

void TFormFilial::ToolButton_deleteClick() {
  const qint64 key = CurrentKey(Grids[int(Page())]);
  if (!key) return;
  m_env.Attempt([&] {
    // The list is reloaded only when the deletion was not refused, so after a refusal the grid and
    // its selection stay as they were.
    if (!m_env.Refused(DeleteReferenceRow(m_env.Admin(), Page(), key))) Reload(0);
  });
}

// ---------------------------------------------------------------- dealer details

TFormClient1::TFormClient1(const WindowEnv& env, QWidget* parent) : QDialog(parent), m_env(env) {
  setObjectName(QStringLiteral("TFormClient1"));
  setWindowTitle(env.T(txt::DealerDetails, "Реквизиты дилера"));
  auto* form = new QFormLayout;
  // Each entry holds the address of a member pointer, so the loop both creates the field and
  // stores it in the class. The column name sets the input limit; note that the www field goes by
  // the column telmob.
  const struct {
    QLineEdit** edit;
    const char* name;
    QString label;
    const char16_t* column;  // of client_s
  } edits[] = {{&EditCompany, "EditCompany", env.T(txt::Company, "Компания"), u"company"},
               {&EditAddress, "EditAddress", env.T(txt::Address, "Адрес"), u"ulica"},
               {&EditCity, "EditCity", env.T(txt::City, "Город"), u"gorod"},
               {&EditTel, "EditTel", env.T(txt::Phone, "Телефон"), u"tel"},
               {&EditEmail, "EditEmail", env.T(vls::txt::EMailOrders, "E-mail"), u"email"},
               {&EditWww, "EditWww", QStringLiteral("www"), u"telmob"}};
  for (const auto& e : edits) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(e.name));
    // Neither an apostrophe nor a percent sign is taken.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'%]*")), edit));
    LimitToColumn(edit, u"client_s", e.column);
    *e.edit = edit;
    form->addRow(e.label, edit);
  }
  ImageLogo = new QLabel(this);
  ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
  // ShowLogo scales to this size, so it has to be fixed before a picture is shown rather than
  // follow the picture.
  ImageLogo->setFixedSize(240, 120);
  ImageLogo->setAlignment(Qt::AlignCenter);
  ImageLogo->setFrameShape(QFrame::Box);
  form->addRow(env.T(txt::Logo, "Логотип"), ImageLogo);
  ButtonLoadLogo = new QPushButton(env.T(txt::LoadClients, "Загрузить"), this);
  ButtonLoadLogo->setObjectName(QStringLiteral("Button1"));
  ButtonRemoveLogo = new QPushButton(env.T(txt::DeleteClients, "Удалить"), this);
  ButtonRemoveLogo->setObjectName(QStringLiteral("Button2"));
  EditClientButton = new QPushButton(env.T(txt::ExitCatalog, "Выход"), this);
  EditClientButton->setObjectName(QStringLiteral("EditClientButton"));
  EditClientButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonLoadLogo);
  buttons->addWidget(ButtonRemoveLogo);
  buttons->addStretch();
  buttons->addWidget(EditClientButton);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addLayout(buttons);
  connect(ButtonLoadLogo, &QPushButton::clicked, this, &TFormClient1::ButtonLoadLogoClick);
  connect(ButtonRemoveLogo, &QPushButton::clicked, this, &TFormClient1::ButtonRemoveLogoClick);
  connect(EditClientButton, &QPushButton::clicked, this, &TFormClient1::EditClientButtonClick);
}

void TFormClient1::Open() {
  m_env.Attempt([&] {
    const DealerDetails d = LoadDealerDetails(m_env.db);
    EditCompany->setText(d.company);
    EditAddress->setText(d.ulica);
    EditCity->setText(d.gorod);
    EditTel->setText(d.tel);
    EditEmail->setText(d.email);
    EditWww->setText(d.www);
    m_logo = d.logo;
  });
  // Runs whatever Attempt returned, so the label always matches m_logo, including when the load
  // did not get as far as setting it.
  ShowLogo();
}

// Gathers the whole record for a save. The logo comes from m_logo, not from the label, whose
// pixmap is only a scaled copy for display.
DealerDetails TFormClient1::Details() const {
  DealerDetails d;
  d.company = EditCompany->text();
  d.ulica = EditAddress->text();
  d.gorod = EditCity->text();
  d.tel = EditTel->text();
  d.email = EditEmail->text();
  d.www = EditWww->text();
  d.logo = m_logo;
  return d;
}

void TFormClient1::ShowLogo() {
  QImage image;
  // Data of 10 bytes or fewer counts as no logo, and bytes that do not decode clear the label too.
  // The proportions are kept: a 1000 by 250 picture is shown as 240 by 60, a 480 by 480 one as 120
  // by 120.
  if (m_logo.size() > 10 && image.loadFromData(m_logo))
    ImageLogo->setPixmap(
        QPixmap::fromImage(image.scaled(ImageLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  else
    ImageLogo->clear();
}

void TFormClient1::ButtonLoadLogoClick() {
  FileDialogRequest request;
  request.title = m_env.T(txt::Logo, "Логотип");
  request.filter = QStringLiteral("BMP|*.bmp|JPEG|*.jpg;*.jpeg");
  request.defaultExtension = QStringLiteral("bmp");
  const std::optional<FileChoice> file = m_env.prompt.openFile(request);
  if (!file) return;
  QString error;
  const std::optional<QByteArray> logo = ReadLogoFile(file->path, file->filterIndex == 1, &error);
  if (!logo) {
    m_env.prompt.error(m_env.T(txt::Logo, "Логотип"),
                       m_env.T(txt::FileNotPicture, "Файл не является рисунком: %1").arg(error));
    return;
  }
  // Must be set before the save, because Details() reads it. The same save also writes the text
  // fields as they now stand, so edits typed before loading a logo are stored with it.
  m_logo = *logo;
  if (m_env.Attempt([&] { SaveDealerDetails(m_env.db, Details()); })) ShowLogo();
}

void TFormClient1::ButtonRemoveLogoClick() {
  m_logo.clear();
  if (m_env.Attempt([&] { SaveDealerDetails(m_env.db, Details()); })) ShowLogo();
}

void TFormClient1::EditClientButtonClick() {
  // The dialog closes only after a successful save; otherwise it stays open with the typed text
  // intact.
  if (m_env.Attempt([&] { SaveDealerDetails(m_env.db, Details()); })) accept();
}

}  // namespace vls::clients::ui

#include "moc_branchwindows.cpp"
