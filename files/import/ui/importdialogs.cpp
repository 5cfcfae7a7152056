/*
 * Builds the import's replacement and client dialogs and turns each request into a chosen index, a
 * client choice or nothing. The chooser passes a request on to its dialog, but answers an empty
 * texture or colour list itself with a warning. The client dialog borrows the request's list while
 * Choose runs: the model reads rows from it on demand, and searches and clears run inside a model
 * reset so that the view follows. The client taken is held by key, not by row, because a search
 * moves rows. Read failures are caught where they occur and told later from the event loop.
 */
#include "files/import/ui/importdialogs.h"

#include "catalog/clientname.h"
#include "platform/prompt.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "files/import/textids.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vls::files::import::ui {

namespace {

// Returns the pointer it was given, with its concrete type, so a widget can be made, named and
// stored in one expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Family and the other traits come from `base`; weight and size are fixed, so a larger dialog font
// does not enlarge these labels.
QFont BoldLabelFont(const QFont& base) {
  QFont f = base;
  f.setBold(true);
  f.setPointSize(10);
  return f;
}

// A client of the base as every list shows it: nick, else name, else company.
QString Shown(const ImportClientRow& c) { return catalog::ClientDisplayName(c.nik, c.name, c.company); }

}  // namespace

// The dialog is the Qt parent of its widgets and deletes them. The texts set here are defaults:
// Choose replaces the caption at each use, but the heading and the replace line only when the
// request brings them.
TFormZagrColor::TFormZagrColor(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormZagrColor"));
  setWindowTitle(text(txt::ColorsLoading, QStringLiteral("Загрузка цвета")));
  auto* layout = new QVBoxLayout(this);
  LabelHeading =
      Named(new QLabel(text(txt::OrderColor, QStringLiteral("В загружаемом заказе задан цвет")), this), "Label1");
  Label = Named(new QLabel(this), "Label");
  LabelReplace = Named(new QLabel(text(txt::Replace, QStringLiteral("Заменить на")), this), "Label3");
  ComboBox = Named(new QComboBox(this), "ComboBox");
  ButtonOk = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  for (QLabel* l : {LabelHeading, Label, LabelReplace}) {
    l->setFont(BoldLabelFont(font()));
    l->setAlignment(Qt::AlignCenter);
  }
  Label->setStyleSheet(QStringLiteral("color: navy"));
  ComboBox->setMinimumWidth(270);
  layout->addWidget(LabelHeading);
  layout->addWidget(Label);
  layout->addWidget(LabelReplace);
  layout->addWidget(ComboBox, 0, Qt::AlignHCenter);
  layout->addWidget(ButtonOk, 0, Qt::AlignHCenter);
  // Enter presses OK. There is no cancel button: closing the window or pressing Escape rejects the
  // dialog, and Choose then returns nothing.
  ButtonOk->setDefault(true);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  resize(371, 191);
}

// The result is an index into request.items: with three items and the second one picked it is 1.
// OK without a pick gives nothing, just as closing the dialog does.
std::optional<int> TFormZagrColor::Choose(const ReplacementRequest& request) {
  setWindowTitle(request.caption);
  // A request that names no heading or replace line (a drawing names no
  // texture or colour of its own) leaves the lines the dialog holds: the
  // ones it was made with or last shown.
  if (!request.heading.isEmpty()) LabelHeading->setText(request.heading);
  Label->setText(request.named);
  if (!request.replace.isEmpty()) LabelReplace->setText(request.replace);
  // The dialog is reused, so the last request's items must go first; left in place, they would
  // shift the index away from request.items.
  ComboBox->clear();
  ComboBox->addItems(request.items);
  // Filling an empty combo box selects its first item. Without this reset to -1, OK pressed at
  // once would return 0 as if the user had chosen it.
  ComboBox->setCurrentIndex(-1);
  if (exec() != QDialog::Accepted || ComboBox->currentIndex() < 0) return std::nullopt;
  return ComboBox->currentIndex();
}

// The base constructor has already built the form with the colour texts, so this one just puts the
// texture texts over them. Choose is inherited unchanged.
TFormZagrFakt::TFormZagrFakt(const TextOf& text, QWidget* parent) : TFormZagrColor(text, parent) {
  setObjectName(QStringLiteral("FormZagrFakt"));
  setWindowTitle(text(txt::TexturesLoading, QStringLiteral("Загрузка фактуры")));
  LabelHeading->setText(text(txt::OrderTexture, QStringLiteral("В загружаемом заказе задана фактура")));
  LabelReplace->setText(text(txt::ReplaceBy, QStringLiteral("Заменить на")));
}

// The list's rows, read from the request's client list as the view asks for
// them: a large office's client base is neither read whole nor given an item
// per cell.
class TGetClientZ::Model : public QAbstractTableModel {
 public:
  Model(TGetClientZ& dialog, QStringList titles) : QAbstractTableModel(&dialog), m_dialog(dialog), m_titles(titles) {}
  // `change` must not let an exception out: endResetModel would be skipped and the views left in
  // the middle of a reset. EditSearchChange therefore catches inside its callback.
  void Refill(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  // The table is flat, so a valid parent has no rows. Outside Choose the list is null and the
  // table is empty.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !m_dialog.m_list ? 0 : m_dialog.m_list->Count();
  }
  // A search's keys beyond its first screens, read when the list is
  // scrolled to them.
  bool canFetchMore(const QModelIndex& parent) const override {
    return !parent.isValid() && m_dialog.m_list && m_dialog.m_list->HasRest();
  }
  // RestKeys gives the keys from the first row on, so the rows already shown must still be its
  // beginning. With 5, 8 shown, the keys 5, 8, 12 insert row 2; the keys 5, 9, 12 no longer match
  // and reset the model.
  void fetchMore(const QModelIndex& parent) override {
    ImportClientList* list = m_dialog.m_list;
    if (parent.isValid() || !list || !list->HasRest()) return;
    QList<int> keys;
    // The view calls this while scrolling, and exceptions must not pass through Qt's code, so the
    // failure is handed to RowsFailed.
    try {
      keys = list->RestKeys();
    } catch (...) {
      m_dialog.RowsFailed(std::current_exception());
      return;
    }
    const int had = list->Count();
    // The size test comes first: it keeps keys[i] in range when fewer keys come back than there
    // are rows shown.
    bool continues = keys.size() >= had;
    for (int i = 0; continues && i < had; ++i) continues = keys[i] == list->KeyAt(i);
    if (!continues) {
      Refill([&] { list->TakeKeys(std::move(keys)); });
    } else if (keys.size() > had) {
      // Both ends are inclusive: 2 rows shown and 3 keys give the range 2 to 2. The size has to be
      // read here, before the keys are moved away.
      beginInsertRows({}, had, int(keys.size()) - 1);
      list->TakeKeys(std::move(keys));
      endInsertRows();
    } else {
      // No row is added, so no insertion is announced: its last row would come out as had - 1,
      // before its first.
      list->TakeKeys(std::move(keys));
    }
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
  // A client with neither nick nor name shows its company in both columns. A row that cannot be
  // read, or whose client was deleted, stays blank.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const ImportClientRow* c = m_dialog.ClientAt(index.row());
    if (!c) return {};
    return index.column() == 0 ? Shown(*c) : c->company;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
      return m_titles[section];
    return {};
  }

 private:
  TGetClientZ& m_dialog;
  QStringList m_titles;
};

// The base page is added first and the new client page second. FollowOk, Confirm and Choose test
// the tab index as 0 and 1, so the order of the addTab calls must stay.
TGetClientZ::TGetClientZ(const TextOf& text, vls::Prompt& prompt, QWidget* parent, std::function<QString()> colon)
    : QDialog(parent), m_text(text), m_prompt(prompt), m_colon(std::move(colon)) {
  setObjectName(QStringLiteral("GetClientZ"));
  setWindowTitle(text(txt::Clients, QStringLiteral("Клиенты")));
  auto* layout = new QVBoxLayout(this);
  PageControlClient = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControlClient);

  TabSheetFromBase = Named(new QWidget(PageControlClient), "TabSheet1");
  auto* first = new QVBoxLayout(TabSheetFromBase);
  LabelHeading = Named(new QLabel(TabSheetFromBase), "Label1");
  LabelHeading->setWordWrap(true);
  LabelHeading->setAlignment(Qt::AlignCenter);
  LabelSearch =
      Named(new QLabel(text(txt::SearchClient, QStringLiteral("Поиск по клиенту")), TabSheetFromBase), "Label2");
  EditSearch = Named(new QLineEdit(TabSheetFromBase), "EditSearch");
  LabelReplace = Named(new QLabel(TabSheetFromBase), "Label3");
  m_model = new Model(*this, {text(txt::ClientClientwindows, QStringLiteral("Клиент")),
                              text(txt::CompanyClientwindows, QStringLiteral("Компания"))});
  DBGridClients = Named(new QTableView(TabSheetFromBase), "DBGrid1");
  // The model is set before selectionModel() is connected below: setModel gives the view a new
  // selection model, and a connection to the earlier one would hear nothing.
  DBGridClients->setModel(m_model);
  // The name and the company share the grid's width: the rows are read as
  // they are shown, so no column is sized to its contents.
  DBGridClients->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  DBGridClients->setWordWrap(false);
  DBGridClients->verticalHeader()->hide();
  DBGridClients->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridClients->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* search = new QHBoxLayout;
  search->addWidget(LabelSearch);
  search->addWidget(EditSearch, 1);
  first->addWidget(LabelHeading);
  first->addLayout(search);
  first->addWidget(LabelReplace);
  first->addWidget(DBGridClients, 1);
  PageControlClient->addTab(TabSheetFromBase, text(txt::ClientDatabase, QStringLiteral("Клиент из базы")));

  TabSheetNewClient = Named(new QWidget(PageControlClient), "TabSheet2");
  auto* form = new QFormLayout(TabSheetNewClient);
  // Adds one labelled row to the form, so the rows stand in the order of the calls. `number` is a
  // text id, and `russian` goes along with it to `text`.
  auto edit = [&](const char* name, const char* label, int number, const QString& russian) {
    auto* e = Named(new QLineEdit(TabSheetNewClient), name);
    form->addRow(Named(new QLabel(text(vls::TextId::FromNumber(number), russian), TabSheetNewClient), label), e);
    return e;
  };
  EditNik = edit("EditNik", "Label4", 427, QStringLiteral("Клиент"));
  Editcomp = edit("Editcomp", "Label25", 428, QStringLiteral("Компания"));
  Editfio = edit("Editfio", "Label22", 706, QStringLiteral("ФИО"));
  Editgorod = edit("Editgorod", "Label14", 430, QStringLiteral("Город"));
  Editulica = edit("Editulica", "Label13", 429, QStringLiteral("Адрес монт."));
  Edittel = edit("Edittel", "Label18", 431, QStringLiteral("Телефон"));
  Editemail = edit("Editemail", "Label17", 432, QStringLiteral("E-mail"));
  CheckBoxAddToBase = Named(
      new QCheckBox(text(txt::AddIntoClientsDatabase, QStringLiteral("Добавить в базу клиентов")), TabSheetNewClient),
      "CheckBox1");
  CheckBoxAddToBase->setChecked(true);
  CheckBoxAddToBase->hide();
  PageControlClient->addTab(TabSheetNewClient, text(txt::NewClient, QStringLiteral("Новый клиент")));

  auto* buttons = new QHBoxLayout;
  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  CancelBtn = Named(new QPushButton(text(txt::Cancel, QStringLiteral("Отмена")), this), "CancelBtn");
  OKBtn->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  // OK goes through Confirm and not straight to accept, because the client may have been deleted
  // while the dialog was open.
  connect(OKBtn, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(EditSearch, &QLineEdit::textChanged, this, [this] { EditSearchChange(); });
  // The search box finds a client; a click (or the keys) takes any listed one,
  // a double click takes it and closes the dialog.
  connect(DBGridClients->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { TakeListedRow(current.row()); });
  // currentRowChanged is silent for a row that is already current, so the row is taken again here.
  // A row whose client is gone has OK disabled and does not close the dialog.
  connect(DBGridClients, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    TakeListedRow(index.row());
    if (OKBtn->isEnabled()) Confirm();
  });
  // The state of OK depends on the page, so it is worked out again at each change of tab.
  connect(PageControlClient, &QTabWidget::currentChanged, this, [this] { FollowOk(); });
  resize(520, 420);
}

TGetClientZ::~TGetClientZ() = default;

// Runs at each change of the search text. A text that finds three clients takes the first; one
// that finds none sets the key to 0, which disables OK on the base page.
void TGetClientZ::EditSearchChange() {
  if (!m_list) return;
  const QString search = EditSearch->text();
  // Carries the exception out of the callback, so the reset is finished before the failure is
  // reported.
  std::exception_ptr failure;
  m_model->Refill([&] {
    try {
      m_list->Find(search);
    } catch (...) {
      m_list->Clear();
      failure = std::current_exception();
    }
  });
  // A search text finds its first client; an emptied search keeps the client taken.
  if (!search.isEmpty()) m_current = m_list->Count() > 0 ? m_list->KeyAt(0) : 0;
  ShowCurrent();
  if (failure) RowsFailed(failure);
}

// m_filling shuts out the row changes ShowCurrent makes itself. An invalid index arrives as row -1
// and is ignored, so losing the current row in the view does not drop the client taken.
void TGetClientZ::TakeListedRow(int row) {
  if (m_filling || !m_list || row < 0 || row >= m_list->Count()) return;
  m_current = m_list->KeyAt(row);
  ShowReplacement();
}

int TGetClientZ::CurrentRow() const { return m_list && m_current != 0 ? m_list->RowOf(m_current) : -1; }

// Reads the row through the list and may therefore fail at any repaint. Callers use the pointer at
// once and do not keep it, since it refers to a row the list hands out by reference.
const ImportClientRow* TGetClientZ::ClientAt(int row) {
  if (!m_list || row < 0 || row >= m_list->Count()) return nullptr;
  try {
    const ImportClientRow& c = m_list->At(row);
    return c.found ? &c : nullptr;
  } catch (...) {
    RowsFailed(std::current_exception());
    return nullptr;
  }
}

// Can be reached from data() or fetchMore(), where the model must not be reset. The zero timer
// moves the reset and the message to the event loop, and the flag drops further failures until
// then.
void TGetClientZ::RowsFailed(std::exception_ptr failure) {
  // Told once, after the painting that met it; the list is emptied so that it
  // does not try again at every repaint, and the next typed search reads it anew.
  if (m_rowsFailed) return;
  m_rowsFailed = true;
  // With `this` as context, the call is dropped if the dialog is destroyed first. Choose may also
  // have ended by then, so m_list is tested again inside.
  QTimer::singleShot(0, this, [this, failure] {
    if (m_list) m_model->Refill([this] { m_list->Clear(); });
    m_current = 0;
    ShowCurrent();
    // Lowered before the prompt is called, so that a failure met from here on is queued and told
    // as a new one.
    m_rowsFailed = false;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      m_prompt.failure(e);
    }
  });
}

// Asks for the text and the colon at each call, so a change of interface language is followed.
// Without a client the line ends after the colon.
void TGetClientZ::ShowReplacement() {
  const ImportClientRow* c = ClientAt(CurrentRow());
  const QString colon = m_colon ? m_colon() : QStringLiteral(":");
  LabelReplace->setText(m_text(txt::Replace, QStringLiteral("Заменить на")) + colon + u' ' +
                        (c ? Shown(*c) : QString()));
  FollowOk();
}

void TGetClientZ::ShowCurrent() {
  // Setting the current index below emits currentRowChanged, which would come back through
  // TakeListedRow; the flag holds that off and returns to its earlier value at the end.
  const QScopedValueRollback<bool> filling(m_filling, true);
  const int row = CurrentRow();
  DBGridClients->clearSelection();
  if (row >= 0) {
    DBGridClients->setCurrentIndex(m_model->index(row, 0));
    DBGridClients->selectRow(row);
  } else {
    // clearSelection leaves the current index where it was, so it is taken away separately.
    DBGridClients->setCurrentIndex(QModelIndex());
  }
  ShowReplacement();
}

void TGetClientZ::FollowOk() {
  // A client of the base needs a client to take.
  OKBtn->setEnabled(PageControlClient->currentIndex() != 0 || ClientAt(CurrentRow()) != nullptr);
}

void TGetClientZ::Confirm() {
  // The client taken is read anew: one deleted since the list showed it is
  // shown empty, and OK waits for another.
  if (PageControlClient->currentIndex() == 0) {
    const int row = CurrentRow();
    bool there = false;
    try {
      // The row is tested first: without a list CurrentRow gives -1, and m_list is then not
      // touched.
      there = row >= 0 && m_list->Reread(row).found;
    } catch (...) {
      RowsFailed(std::current_exception());
      return;
    }
    if (!there) {
      // The empty change still resets the model, so the view asks for its rows again; ShowCurrent
      // then sets the selection and OK anew.
      m_model->Refill([] {});
      ShowCurrent();
      return;
    }
  }
  accept();
}

// Fills the dialog, runs it, gathers the answer and lets go of the request's list, in that order.
// The caller's list must outlive the call, and a search in the dialog changes it.
std::optional<ClientChoice> TGetClientZ::Choose(const ClientRequest& request) {
  LabelHeading->setText(request.heading);
  {
    const QSignalBlocker quiet(EditSearch);
    EditSearch->clear();
  }
  m_model->Refill([&] { m_list = request.clients; });
  // A row outside the list means no client: with 4 clients, row 2 takes the third one's key, while
  // -1 or 4 gives 0.
  m_current =
      m_list && request.currentRow >= 0 && request.currentRow < m_list->Count() ? m_list->KeyAt(request.currentRow) : 0;
  // Each field is overwritten, with an empty value too, so nothing typed for an earlier file
  // remains.
  for (auto [edit, value] : {std::pair{EditNik, request.typed.nik}, std::pair{Editfio, request.typed.name},
                             std::pair{Editcomp, request.typed.company}, std::pair{Editgorod, request.typed.gorod},
                             std::pair{Editulica, request.typed.ulica}, std::pair{Edittel, request.typed.tel},
                             std::pair{Editemail, request.typed.email}})
    edit->setText(value);
  // The tab widget gives no signal when the page is already the right one; ShowCurrent below sets
  // OK in either case.
  PageControlClient->setCurrentIndex(request.page == ClientRequest::Page::NewClient ? 1 : 0);
  ShowCurrent();
  const bool accepted = exec() == QDialog::Accepted;
  ClientChoice choice;
  if (PageControlClient->currentIndex() == 1) {
    choice.page = ClientRequest::Page::NewClient;
    // The values go in by position: name before company, although the form shows the company
    // first.
    choice.typed = {EditNik->text(),   Editfio->text(), Editcomp->text(), Editgorod->text(),
                    Editulica->text(), Edittel->text(), Editemail->text()};
  } else {
    choice.page = ClientRequest::Page::FromBase;
    // Must be read before the list is released, after which CurrentRow gives -1. The row counts in
    // the list as the last search left it, not as the request brought it.
    choice.row = CurrentRow();
  }
  // The list is the request's: the dialog holds none of it past the choice.
  m_model->Refill([this] { m_list = nullptr; });
  m_current = 0;
  // Tested after the release, so a cancelled dialog lets go of the list as well.
  if (!accepted) return std::nullopt;
  return choice;
}

// The three dialogs get `parent` as their Qt parent, which deletes them; the chooser holds plain
// pointers and deletes none.
DialogImportChooser::DialogImportChooser(const TextOf& text, vls::Prompt& prompt, QWidget* parent,
                                         std::function<QString()> colon)
    : FormZagrFakt(new TFormZagrFakt(text, parent)),
      FormZagrColor(new TFormZagrColor(text, parent)),
      GetClientZ(new TGetClientZ(text, prompt, parent, std::move(colon))),
      m_text(text),
      m_prompt(prompt) {}

DialogImportChooser::~DialogImportChooser() = default;

namespace {
// "The catalogue has no texture / the texture has no colour to choose":
// what the catalogue lacks, that the order is not loaded, and where a
// catalogue is imported ("Справочники" → "Импорт фактур").
constexpr TextId TextNoTextureToChoose = txt::CatalogueNoTextureChoose;
constexpr TextId TextNoColourToChoose = txt::ChosenTextureNoColour;
constexpr TextId TextDatabasesMenu = txt::Databases;
constexpr TextId TextTexturesImport = txt::TexturesImport;
}  // namespace

// `text` and `russian` need both %1 and %2. The two-argument arg fills them in one pass, so a
// percent sign in the first menu name is not taken for a marker.
void DialogImportChooser::TellNothingToChoose(const QString& caption, vls::TextId text, const QString& russian) {
  m_prompt.warning(caption, m_text(text, russian)
                                .arg(m_text(TextDatabasesMenu, QStringLiteral("Справочники")),
                                     m_text(TextTexturesImport, QStringLiteral("Импорт фактур"))));
}

std::optional<int> DialogImportChooser::ChooseTexture(const ReplacementRequest& request) {
  // Stops here because the dialog would open with an empty combo box and OK could return nothing.
  // The caller gets the same empty result as for a cancelled choice.
  if (request.items.isEmpty()) {
    TellNothingToChoose(request.caption, TextNoTextureToChoose,
                        QStringLiteral("В каталоге нет ни одной фактуры, чтобы выбрать её для заказа. Заказ не "
                                       "загружен: импортируйте каталог фактур («%1» → «%2») и загрузите файл снова."));
    return std::nullopt;
  }
  return FormZagrFakt->Choose(request);
}

// Works as ChooseTexture does, with its own text and dialog.
std::optional<int> DialogImportChooser::ChooseColour(const ReplacementRequest& request) {
  if (request.items.isEmpty()) {
    TellNothingToChoose(request.caption, TextNoColourToChoose,
                        QStringLiteral("У выбранной фактуры в каталоге нет ни одного цвета. Заказ не загружен: "
                                       "импортируйте каталог фактур с их цветами («%1» → «%2») и загрузите файл "
                                       "снова."));
    return std::nullopt;
  }
  return FormZagrColor->Choose(request);
}

std::optional<ClientChoice> DialogImportChooser::ChooseClient(const ClientRequest& request) {
  return GetClientZ->Choose(request);
}

// Any answer other than Yes counts as a refusal to use the existing client.
bool DialogImportChooser::UseExistingClient(const QString& title, const QString& question) {
  return m_prompt.question(title, question, vls::PromptButtons::YesNo) == vls::PromptAnswer::Yes;
}

}  // namespace vls::files::import::ui

#include "moc_importdialogs.cpp"
