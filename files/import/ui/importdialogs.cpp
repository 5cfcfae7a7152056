#include "files/import/ui/importdialogs.h"

#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::files::import::ui {

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QFont BoldLabelFont(const QFont& base) {
  QFont f = base;
  f.setBold(true);
  f.setPointSize(10);
  return f;
}

}  // namespace

TFormZagrColor::TFormZagrColor(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormZagrColor"));
  setWindowTitle(text(594, QStringLiteral("Загрузка цвета")));
  auto* layout = new QVBoxLayout(this);
  Label1 = Named(new QLabel(text(598, QStringLiteral("В загружаемом заказе задан цвет")), this), "Label1");
  Label = Named(new QLabel(this), "Label");
  Label3 = Named(new QLabel(text(596, QStringLiteral("Заменить на")), this), "Label3");
  ComboBox = Named(new QComboBox(this), "ComboBox");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  for (QLabel* l : {Label1, Label, Label3}) {
    l->setFont(BoldLabelFont(font()));
    l->setAlignment(Qt::AlignCenter);
  }
  Label->setStyleSheet(QStringLiteral("color: navy"));
  ComboBox->setMinimumWidth(270);
  layout->addWidget(Label1);
  layout->addWidget(Label);
  layout->addWidget(Label3);
  layout->addWidget(ComboBox, 0, Qt::AlignHCenter);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  resize(371, 191);
}

std::optional<int> TFormZagrColor::Choose(const ReplacementRequest& request) {
  setWindowTitle(request.caption);
  Label1->setText(request.heading);
  Label->setText(request.named);
  Label3->setText(request.replace);
  ComboBox->clear();
  ComboBox->addItems(request.items);
  ComboBox->setCurrentIndex(-1);
  if (exec() != QDialog::Accepted || ComboBox->currentIndex() < 0) return std::nullopt;
  return ComboBox->currentIndex();
}

TFormZagrFakt::TFormZagrFakt(const TextOf& text, QWidget* parent) : TFormZagrColor(text, parent) {
  setObjectName(QStringLiteral("FormZagrFakt"));
  setWindowTitle(text(591, QStringLiteral("Загрузка фактуры")));
  Label1->setText(text(597, QStringLiteral("В загружаемом заказе задана фактура")));
  Label3->setText(text(593, QStringLiteral("Заменить на")));
}

TGetClientZ::TGetClientZ(const TextOf& text, QWidget* parent) : QDialog(parent), m_text(text) {
  setObjectName(QStringLiteral("GetClientZ"));
  setWindowTitle(text(599, QStringLiteral("Клиенты")));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1);

  TabSheet1 = Named(new QWidget(PageControl1), "TabSheet1");
  auto* first = new QVBoxLayout(TabSheet1);
  Label1 = Named(new QLabel(TabSheet1), "Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = Named(new QLabel(text(600, QStringLiteral("Поиск по клиенту")), TabSheet1), "Label2");
  EditSearch = Named(new QLineEdit(TabSheet1), "EditSearch");
  Label3 = Named(new QLabel(TabSheet1), "Label3");
  DBGrid1 = Named(new QTableWidget(0, 2, TabSheet1), "DBGrid1");
  DBGrid1->setHorizontalHeaderLabels({text(603, QStringLiteral("Клиент")), text(604, QStringLiteral("Компания"))});
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list follows the search box; its current row moves by searching.
  DBGrid1->setEnabled(false);
  auto* search = new QHBoxLayout;
  search->addWidget(Label2);
  search->addWidget(EditSearch, 1);
  first->addWidget(Label1);
  first->addLayout(search);
  first->addWidget(Label3);
  first->addWidget(DBGrid1, 1);
  PageControl1->addTab(TabSheet1, text(990, QStringLiteral("Клиент из базы")));

  TabSheet2 = Named(new QWidget(PageControl1), "TabSheet2");
  auto* form = new QFormLayout(TabSheet2);
  auto edit = [&](const char* name, const char* label, int number, const QString& russian) {
    auto* e = Named(new QLineEdit(TabSheet2), name);
    form->addRow(Named(new QLabel(text(number, russian), TabSheet2), label), e);
    return e;
  };
  EditNik = edit("EditNik", "Label4", 427, QStringLiteral("Клиент"));
  Editcomp = edit("Editcomp", "Label25", 428, QStringLiteral("Компания"));
  Editfio = edit("Editfio", "Label22", 706, QStringLiteral("ФИО"));
  Editgorod = edit("Editgorod", "Label14", 430, QStringLiteral("Город"));
  Editulica = edit("Editulica", "Label13", 429, QStringLiteral("Адрес монт."));
  Edittel = edit("Edittel", "Label18", 431, QStringLiteral("Телефон"));
  Editemail = edit("Editemail", "Label17", 432, QStringLiteral("E-mail"));
  CheckBox1 = Named(new QCheckBox(text(992, QStringLiteral("Добавить в базу клиентов")), TabSheet2), "CheckBox1");
  CheckBox1->setChecked(true);
  CheckBox1->hide();
  PageControl1->addTab(TabSheet2, text(991, QStringLiteral("Новый клиент")));

  auto* buttons = new QHBoxLayout;
  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  CancelBtn = Named(new QPushButton(text(367, QStringLiteral("Отмена")), this), "CancelBtn");
  OKBtn->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(EditSearch, &QLineEdit::textChanged, this, [this] { EditSearchChange(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { FollowOk(); });
  resize(520, 420);
}

void TGetClientZ::EditSearchChange() {
  const QString search = EditSearch->text();
  m_shown.clear();
  for (int i = 0; i < m_clients.size(); ++i)
    if (search.isEmpty() || m_clients[i].nik.contains(search, Qt::CaseInsensitive)) m_shown.append(i);
  m_current = m_shown.isEmpty() ? -1 : m_shown.first();
  ShowCurrent();
}

void TGetClientZ::ShowCurrent() {
  DBGrid1->setRowCount(int(m_shown.size()));
  for (int r = 0; r < m_shown.size(); ++r) {
    const ImportClientRow& c = m_clients[m_shown[r]];
    DBGrid1->setItem(r, 0, new QTableWidgetItem(c.nik));
    DBGrid1->setItem(r, 1, new QTableWidgetItem(c.company));
  }
  const int row = int(m_shown.indexOf(m_current));
  DBGrid1->clearSelection();
  if (row >= 0) DBGrid1->selectRow(row);
  Label3->setText(m_text(596, QStringLiteral("Заменить на")) + QStringLiteral(": ") +
                  (m_current >= 0 ? m_clients[m_current].nik : QString()));
  FollowOk();
}

void TGetClientZ::FollowOk() {
  // A client of the base needs a client to take.
  OKBtn->setEnabled(PageControl1->currentIndex() != 0 || m_current >= 0);
}

std::optional<ClientChoice> TGetClientZ::Choose(const ClientRequest& request) {
  Label1->setText(request.heading);
  m_clients = request.clients;
  {
    const QSignalBlocker quiet(EditSearch);
    EditSearch->clear();
  }
  m_shown.clear();
  for (int i = 0; i < m_clients.size(); ++i) m_shown.append(i);
  m_current = request.currentRow;
  for (auto [edit, value] : {std::pair{EditNik, request.typed.nik}, std::pair{Editfio, request.typed.name},
                             std::pair{Editcomp, request.typed.company}, std::pair{Editgorod, request.typed.gorod},
                             std::pair{Editulica, request.typed.ulica}, std::pair{Edittel, request.typed.tel},
                             std::pair{Editemail, request.typed.email}})
    edit->setText(value);
  PageControl1->setCurrentIndex(request.page == ClientRequest::Page::NewClient ? 1 : 0);
  ShowCurrent();
  if (exec() != QDialog::Accepted) return std::nullopt;
  ClientChoice choice;
  if (PageControl1->currentIndex() == 1) {
    choice.page = ClientRequest::Page::NewClient;
    choice.typed = {EditNik->text(),   Editfio->text(), Editcomp->text(), Editgorod->text(),
                    Editulica->text(), Edittel->text(), Editemail->text()};
  } else {
    choice.page = ClientRequest::Page::FromBase;
    choice.row = m_current;
  }
  return choice;
}

DialogImportChooser::DialogImportChooser(const TextOf& text, vls::Prompt& prompt, QWidget* parent)
    : FormZagrFakt(new TFormZagrFakt(text, parent)),
      FormZagrColor(new TFormZagrColor(text, parent)),
      GetClientZ(new TGetClientZ(text, parent)),
      m_prompt(prompt) {}

DialogImportChooser::~DialogImportChooser() = default;

std::optional<int> DialogImportChooser::ChooseTexture(const ReplacementRequest& request) {
  return FormZagrFakt->Choose(request);
}

std::optional<int> DialogImportChooser::ChooseColour(const ReplacementRequest& request) {
  return FormZagrColor->Choose(request);
}

std::optional<ClientChoice> DialogImportChooser::ChooseClient(const ClientRequest& request) {
  return GetClientZ->Choose(request);
}

bool DialogImportChooser::UseExistingClient(const QString& title, const QString& question) {
  return m_prompt.question(title, question, vls::PromptButtons::YesNo) == vls::PromptAnswer::Yes;
}

}  // namespace vls::files::import::ui

#include "moc_importdialogs.cpp"
