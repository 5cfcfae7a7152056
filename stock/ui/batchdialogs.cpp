#include "stock/ui/batchdialogs.h"

#include "catalog/ui/priceitemdialogs.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "stock/movements/batchdata.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::stock::ui {

namespace {

// Keys of the stock dialogs' fields: the apostrophe and the percent sign are
// dropped; in number fields a comma becomes a point.
class StockKeys : public QObject {
 public:
  StockKeys(QObject* parent, bool number) : QObject(parent), m_number(number) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text == QLatin1String("'") || text == QLatin1String("%")) return true;
    if (m_number && text == QLatin1String(",")) {
      QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."));
      QCoreApplication::sendEvent(watched, &point);
      return true;
    }
    return false;
  }

 private:
  bool m_number;
};

QString ShortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

}  // namespace

BatchDialog::BatchDialog(Kind kind, Database& db, const TextTable& texts, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_db(db), m_texts(texts), m_prompt(prompt) {
  const bool film = kind == Kind::Film;
  const bool harpoon = kind == Kind::Harpoon;
  setObjectName(film ? QStringLiteral("TInsertComp") : harpoon ? QStringLiteral("TInsertComp1")
                                                               : QStringLiteral("TInsertComp2"));
  setWindowTitle(texts.text(film ? 1394 : harpoon ? 1408 : 1413));
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout();
  auto* left = new QFormLayout();
  auto* right = new QFormLayout();
  columns->addLayout(left);
  columns->addLayout(right);
  root->addLayout(columns);
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto combo = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  Editnumord = edit("Editnumord");
  left->addRow(texts.text(film ? 1403 : 1119), Editnumord);
  if (film) {
    ComboFaktura = combo("ComboFaktura");
    ComboColor = combo("ComboColor");
    left->addRow(texts.text(454), ComboFaktura);
    left->addRow(texts.text(443), ComboColor);
    connect(ComboFaktura, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboFakturaChange(); });
  } else {
    ComboName = combo("ComboName");
    BitBtn1 = new QPushButton(texts.text(1412), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(ComboName, 1);
    nameRow->addWidget(BitBtn1);
    left->addRow(texts.text(301), nameRow);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    if (harpoon) {
      ComboType = combo("ComboType");
      ComboType->addItems({texts.text(1341), texts.text(106), texts.text(107)});
      ComboType->setEnabled(false);
      left->addRow(texts.text(1363), ComboType);
      connect(ComboName, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboNameCloseUp(); });
    } else {
      ComboEdizm = combo("ComboEdizm");
      ComboEdizm->setEditable(true);
      left->addRow(texts.text(1414), ComboEdizm);
    }
  }
  ComboPostav = combo("ComboPostav");
  ComboPostav->setMaxVisibleItems(kind == Kind::Components ? 8 : 15);
  left->addRow(texts.text(1352), ComboPostav);
  Editdatepost = edit("Editdatepost");
  DateP = new QDateEdit(QDate::currentDate(), this);
  DateP->setObjectName(QStringLiteral("DateP"));
  DateP->setCalendarPopup(true);
  auto* postRow = new QHBoxLayout();
  postRow->addWidget(Editdatepost, 1);
  postRow->addWidget(DateP);
  left->addRow(texts.text(1398), postRow);
  EditPrice3 = edit("EditPrice3");
  left->addRow(texts.text(film ? 1402 : harpoon ? 1410 : 1415), EditPrice3);
  EditPrice = edit("EditPrice");
  left->addRow(texts.text(film ? 1400 : 1411), EditPrice);
  EditPrice1 = edit("EditPrice1");
  EditPrice1->setVisible(false);
  ComboBoxsclad = combo("ComboBoxsclad");
  ComboBoxsclad->setEnabled(false);
  left->addRow(texts.text(392), ComboBoxsclad);

  EditLAll = edit("EditLAll");
  EditLrezerv = edit("EditLrezerv");
  EditLbrak = edit("EditLbrak");
  EditLprezerv = edit("EditLprezerv");
  EditLisp = edit("EditLisp");
  EditLspisan = edit("EditLspisan");
  EditLost = edit("EditLost");
  EditLost->setReadOnly(true);
  EditLost->setStyleSheet(QStringLiteral("background: yellow"));
  const bool units = kind != Kind::Components;
  right->addRow(texts.text(film ? 1395 : 112), EditLAll);
  right->addRow(texts.text(film ? 1396 : 1409), EditLrezerv);
  right->addRow(texts.text(film ? 1397 : 1333), EditLbrak);
  right->addRow(texts.text(units ? 1404 : 1416), EditLprezerv);
  right->addRow(texts.text(units ? 1405 : 1344), EditLisp);
  right->addRow(texts.text(units ? 1407 : 1365), EditLspisan);
  right->addRow(texts.text(units ? 1406 : 1248), EditLost);
  Editdatespis = edit("Editdatespis");
  DateS = new QDateEdit(QDate::currentDate(), this);
  DateS->setObjectName(QStringLiteral("DateS"));
  DateS->setCalendarPopup(true);
  auto* spisRow = new QHBoxLayout();
  spisRow->addWidget(Editdatespis, 1);
  spisRow->addWidget(DateS);
  right->addRow(texts.text(1399), spisRow);

  auto* buttons = new QHBoxLayout();
  Button1 = new QPushButton(texts.text(368), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(texts.text(367), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  root->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  // Key filters: the film dialog filters every number field; the others the
  // received, safety, defect and price fields. The batch number drops the
  // apostrophe and the percent sign (not in the component dialog).
  auto* numbers = new StockKeys(this, true);
  auto* plain = new StockKeys(this, false);
  QList<QLineEdit*> filtered{EditLAll, EditLrezerv, EditLbrak, EditPrice, EditPrice1, EditPrice3};
  if (film) filtered << EditLprezerv << EditLisp << EditLspisan << EditLost;
  for (QLineEdit* e : filtered) e->installEventFilter(numbers);
  if (kind != Kind::Components) Editnumord->installEventFilter(plain);
  if (harpoon) ComboName->installEventFilter(plain);

  QList<QLineEdit*> quantities{EditLAll, EditLrezerv, EditLbrak, EditLprezerv, EditLisp, EditLspisan};
  if (kind == Kind::Components) quantities << EditLost;
  for (QLineEdit* e : quantities) connect(e, &QLineEdit::textChanged, this, [this] { RecomputeBalance(); });
  // Each date text follows its calendar and the other way round.
  auto pair = [](QLineEdit* text, QDateEdit* calendar) {
    connect(text, &QLineEdit::textEdited, calendar, [text, calendar] {
      const QDate d = QLocale().toDate(text->text(), QLocale::ShortFormat);
      if (d.isValid()) calendar->setDate(d);
    });
    connect(calendar, &QDateEdit::dateChanged, text, [text](const QDate& d) { text->setText(ShortDate(d)); });
  };
  pair(Editdatepost, DateP);
  pair(Editdatespis, DateS);
}

void BatchDialog::RecomputeBalance() {
  const QString balance = BatchBalanceText(EditLAll->text(), EditLrezerv->text(), EditLbrak->text(),
                                           EditLprezerv->text(), EditLisp->text());
  // An unchanged text raises no change, so the component dialog's balance
  // field, itself watched, does not loop.
  if (EditLost->text() != balance) EditLost->setText(balance);
}

void BatchDialog::ComboFakturaChange() {
  const int i = ComboFaktura ? ComboFaktura->currentIndex() : -1;
  if (i < 0 || i >= TextureIds.size()) return;
  ComboColor->clear();
  ColorIds.clear();
  for (const NamedId& c : TextureColours(m_db, TextureIds.at(i))) {
    ComboColor->addItem(c.name);
    ColorIds << c.id;
  }
  ComboColor->setCurrentIndex(-1);
}

void BatchDialog::ComboNameCloseUp() {
  const int i = ComboName ? ComboName->currentIndex() : -1;
  if (!ComboType || i < 0 || i >= ArticleIds.size()) return;
  if (const std::optional<int> type = HarpoonTypeOf(m_db, ArticleIds.at(i))) ComboType->setCurrentIndex(*type);
}

void BatchDialog::ReloadArticles(int select) {
  const QList<NamedId> articles = LiveArticles(m_db, m_kind == Kind::Harpoon ? 2 : 3);
  if (articles.isEmpty()) return;
  ComboName->clear();
  ArticleIds.clear();
  for (const NamedId& a : articles) {
    ComboName->addItem(a.name);
    ArticleIds << a.id;
  }
  ComboName->setCurrentIndex(int(ArticleIds.indexOf(select)));
}

void BatchDialog::BitBtn1Click() {
  if (!ComboName) return;
  const bool harpoon = m_kind == Kind::Harpoon;
  catalog::ui::TInsertTech article(this);
  article.ApplyTexts([this](int n) { return m_texts.text(n); });
  catalog::ItemDialogLayout layout;
  layout.harpoonKind = harpoon;
  article.Prepare(layout, {});
  article.Clear();
  article.setWindowTitle(m_texts.text(362));
  if (article.exec() != QDialog::Accepted) return;
  const QString name = article.EditName->text();
  if (name.trimmed().isEmpty()) {
    m_prompt.information(m_texts.text(52), m_texts.text(1849));
    return;
  }
  const int type = harpoon ? std::max(0, article.Combotypegarp->currentIndex()) : 0;
  const int id = AddArticle(m_db, harpoon ? 2 : 3, name, LeadingNumber(article.EditPrice->text()),
                            LeadingNumber(article.EditPrice1->text()), type);
  ReloadArticles(id);
  if (harpoon) ComboType->setCurrentIndex(type);
}

}  // namespace vls::stock::ui
