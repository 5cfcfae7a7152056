/*
 * Builds one dialog in three variants and moves batch data between a receipts row, the controls
 * and a BatchInput. The constructor creates the controls that suit the kind and leaves the
 * pointers of the others null. SetLists has to run before PrepareNew or PrepareEdit, because these
 * turn ids into box positions through the lists it fills. Text signals keep the balance and the
 * calendars current, even while the Prepare methods fill the fields, so the order of their
 * assignments matters. Input turns box positions back into ids and hands the numbers over as text.
 */
#include "stock/ui/batchdialogs.h"

#include "catalog/ui/priceitemdialogs.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/records/components.h"
#include "platform/rowset.h"
#include "stock/movements/batchdata.h"
#include "stock/movements/movementstore.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"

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

#include <algorithm>

namespace vls::stock::ui {

namespace components = vls::records::components;

namespace {

// Keys of the stock dialogs' fields: the apostrophe and the percent sign are
// dropped; in number fields a comma becomes a point.
class StockKeys : public QObject {
 public:
  StockKeys(QObject* parent, bool number) : QObject(parent), m_number(number) {}

 protected:
  // Returning true swallows the key before the field sees it; returning false lets the field
  // handle it as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text == QLatin1String("'") || text == QLatin1String("%")) return true;
    if (m_number && text == QLatin1String(",")) {
      // The replacement point passes through this same filter again, matches none of the tests and
      // so reaches the field. sendEvent delivers it at once and takes no ownership, which is why
      // the event can live on the stack.
      QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."));
      QCoreApplication::sendEvent(watched, &point);
      return true;
    }
    return false;
  }

 private:
  bool m_number;
};

// The program's day.month.year date, so a typed date never lands in another
// century and reads as the date fields and lists show it.
QString ShortDateFormat() { return vls::dayTextFormat(); }

QString ShortDate(const QDate& d) { return vls::DayText(d); }

// Gives the position in the list, or -1 when the id is absent. A combo box takes -1 as no
// selection, so the result can go straight to setCurrentIndex.
int IndexOfId(const QList<ListEntry>& list, int id) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].id == id) return i;
  return -1;
}

// A stored number as the box shows it: up to 15 significant digits, empty for none.
QString NumberText(const vls::RowSet& row, const vls::records::Column<double>& column) {
  return column.isNull(row) ? QString() : vls::FloatToSqlText(column.in(row));
}

}  // namespace

// A kind that is neither film nor harpoon gets the component dialog.
BatchDialog::Kind BatchDialog::KindOf(StockKind kind) {
  return kind == StockKind::Film ? Kind::Film : kind == StockKind::Harpoon ? Kind::Harpoon : Kind::Components;
}

BatchDialog::BatchDialog(Kind kind, Database& db, std::function<QString(vls::TextId)> text, Prompt& prompt,
                         QWidget* parent)
    : QDialog(parent), m_kind(kind), m_db(db), m_text(std::move(text)), m_prompt(prompt) {
  const bool film = kind == Kind::Film;
  const bool harpoon = kind == Kind::Harpoon;
  setObjectName(film      ? QStringLiteral("TInsertComp")
                : harpoon ? QStringLiteral("TInsertComp1")
                          : QStringLiteral("TInsertComp2"));
  setWindowTitle(m_text(film ? vls::txt::BatchRollFilm : harpoon ? txt::HarpoonPart : txt::BatchParts));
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
  left->addRow(m_text(film ? txt::RollNumber : txt::NoConsignment), Editnumord);
  if (film) {
    ComboFaktura = combo("ComboFaktura");
    ComboColor = combo("ComboColor");
    left->addRow(m_text(txt::Texture), ComboFaktura);
    left->addRow(m_text(txt::ColourMulti), ComboColor);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. That is why
    // PrepareNew and PrepareEdit load the colours themselves.
    connect(ComboFaktura, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboFakturaChange(); });
  } else {
    ComboName = combo("ComboName");
    ButtonNewArticle = new QPushButton(m_text(txt::PlusText), this);
    ButtonNewArticle->setObjectName(QStringLiteral("BitBtn1"));
    ButtonNewArticle->setToolTip(m_text(harpoon ? txt::AddHarpoonArticle : txt::AddComponentArticle));
    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(ComboName, 1);
    nameRow->addWidget(ButtonNewArticle);
    left->addRow(m_text(txt::NameCatalog), nameRow);
    connect(ButtonNewArticle, &QPushButton::clicked, this, [this] { ButtonNewArticleClick(); });
    if (harpoon) {
      ComboType = combo("ComboType");
      // The position in this box is the harpoon type number: 0 blank, 1 visible, 2 invisible.
      // Input() returns the position as it is, so reordering the entries would change the meaning
      // of stored types. The box is disabled because the type comes from the article or the row.
      ComboType->addItems({m_text(txt::BlankText), m_text(txt::VisibleStock), m_text(txt::InvisibleStock)});
      ComboType->setEnabled(false);
      left->addRow(m_text(txt::Type), ComboType);
      connect(ComboName, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboNameCloseUp(); });
    } else {
      ComboEdizm = combo("ComboEdizm");
      // The listed units are suggestions; Input() takes the box's text, so a typed unit is
      // accepted as well.
      ComboEdizm->setEditable(true);
      left->addRow(m_text(txt::UnitStock), ComboEdizm);
    }
  }
  ComboPostav = combo("ComboPostav");
  ComboPostav->setMaxVisibleItems(kind == Kind::Components ? 8 : 15);
  left->addRow(m_text(txt::Provider), ComboPostav);
  Editdatepost = edit("Editdatepost");
  DateP = new QDateEdit(QDate::currentDate(), this);
  DateP->setObjectName(QStringLiteral("DateP"));
  DateP->setDisplayFormat(ShortDateFormat());
  DateP->setCalendarPopup(true);
  auto* postRow = new QHBoxLayout();
  postRow->addWidget(Editdatepost, 1);
  postRow->addWidget(DateP);
  left->addRow(m_text(txt::DeliveryDate), postRow);
  EditPrice3 = edit("EditPrice3");
  left->addRow(m_text(film      ? vls::txt::PurchasePricePerM2
                      : harpoon ? txt::PurchasePrice
                                : txt::PurchasePricePerUnit),
               EditPrice3);
  EditPrice = edit("EditPrice");
  left->addRow(m_text(film ? txt::ShippingCostPerRoll : txt::CostDeliveryPerLot), EditPrice);
  // This price has no row in the form and stays hidden, yet PrepareEdit fills it and Input()
  // returns it. Editing a batch thus carries the stored dealer price along instead of handing back
  // an empty one.
  EditPrice1 = edit("EditPrice1");
  EditPrice1->setVisible(false);
  ComboBoxsclad = combo("ComboBoxsclad");
  // The store is shown here but cannot be changed, and Input() does not return it.
  ComboBoxsclad->setEnabled(false);
  left->addRow(m_text(txt::TexturesStorage), ComboBoxsclad);

  EditLAll = edit("EditLAll");
  EditLrezerv = edit("EditLrezerv");
  EditLbrak = edit("EditLbrak");
  EditLprezerv = edit("EditLprezerv");
  EditLisp = edit("EditLisp");
  EditLspisan = edit("EditLspisan");
  EditLost = edit("EditLost");
  // What positions reserve, take and overuse follows from them through the
  // balance rule, and so does the balance: the warehouse never stores a
  // typed figure for these, so they only show.
  for (QLineEdit* e : {EditLprezerv, EditLisp, EditLspisan, EditLost}) e->setReadOnly(true);
  EditLost->setStyleSheet(QStringLiteral("background: yellow"));
  // True for the kinds whose labels give metres, film and harpoon; component labels name no unit.
  const bool units = kind != Kind::Components;
  right->addRow(m_text(film ? txt::MetersRoll : txt::TotalStock), EditLAll);
  right->addRow(m_text(film ? txt::SafetyStockM : txt::SafetyStock), EditLrezerv);
  right->addRow(m_text(film ? txt::DefectM : txt::Defect), EditLbrak);
  right->addRow(m_text(units ? txt::ReservedM : txt::Reserved), EditLprezerv);
  right->addRow(m_text(units ? txt::WrittenOffM : txt::WrittenOff), EditLisp);
  right->addRow(m_text(units ? txt::OverrunM : txt::Overrun), EditLspisan);
  right->addRow(m_text(units ? txt::BalanceM : txt::ResidueStock), EditLost);
  Editdatespis = edit("Editdatespis");
  DateS = new QDateEdit(QDate::currentDate(), this);
  DateS->setObjectName(QStringLiteral("DateS"));
  DateS->setDisplayFormat(ShortDateFormat());
  DateS->setCalendarPopup(true);
  auto* spisRow = new QHBoxLayout();
  spisRow->addWidget(Editdatespis, 1);
  spisRow->addWidget(DateS);
  right->addRow(m_text(txt::DateWriteOff), spisRow);

  auto* buttons = new QHBoxLayout();
  ButtonOk = new QPushButton(m_text(txt::OK), this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(m_text(txt::Cancel), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  root->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Key filters: the film dialog filters every number field; the others the
  // received, safety, defect and price fields. The batch number drops the
  // apostrophe and the percent sign (not in the component dialog).
  auto* numbers = new StockKeys(this, true);
  // Both filters are children of the dialog and live as long as its fields. They keep no state per
  // field, so one object can serve several.
  auto* plain = new StockKeys(this, false);
  QList<QLineEdit*> filtered{EditLAll, EditLrezerv, EditLbrak, EditPrice, EditPrice1, EditPrice3};
  if (film) filtered << EditLprezerv << EditLisp << EditLspisan << EditLost;
  for (QLineEdit* e : filtered) e->installEventFilter(numbers);
  if (kind != Kind::Components) Editnumord->installEventFilter(plain);
  if (harpoon) ComboName->installEventFilter(plain);

  // Overuse is watched here although the balance is not calculated from it. The component dialog
  // also watches the balance field itself, so a differing figure put there is replaced by the
  // calculated one at once.
  QList<QLineEdit*> quantities{EditLAll, EditLrezerv, EditLbrak, EditLprezerv, EditLisp, EditLspisan};
  if (kind == Kind::Components) quantities << EditLost;
  for (QLineEdit* e : quantities) connect(e, &QLineEdit::textChanged, this, [this] { RecomputeBalance(); });
  // Each date text follows its calendar and the other way round: a typed
  // date that reads moves the calendar, a date picked in the calendar
  // becomes the text.
  auto pair = [this](QLineEdit* text, QDateEdit* calendar) {
    // Text that does not read as a date leaves the calendar where it was. The calendar is moved
    // through SetCalendar so that the text is not rewritten under the user's cursor.
    connect(text, &QLineEdit::textChanged, calendar, [this, text, calendar] {
      const QDate d = QDate::fromString(text->text().trimmed(), ShortDateFormat());
      if (d.isValid()) SetCalendar(calendar, d);
    });
    connect(calendar, &QDateEdit::dateChanged, text, [this, text](const QDate& d) {
      if (!m_quietCalendar) text->setText(ShortDate(d));
    });
  };
  pair(Editdatepost, DateP);
  pair(Editdatespis, DateS);
}

// setDate emits dateChanged before it returns, so the flag has to be set around the call. Both
// calendars share the flag, which works because the signal is handled inside that call.
void BatchDialog::SetCalendar(QDateEdit* calendar, const QDate& date) {
  m_quietCalendar = true;
  calendar->setDate(date);
  m_quietCalendar = false;
}

// Runs on each change of a watched quantity, so while the fields are being filled it also works on
// a mix of new and earlier values. The result settles with the last change.
void BatchDialog::RecomputeBalance() {
  const QString balance = BatchBalanceText(EditLAll->text(), EditLrezerv->text(), EditLbrak->text(),
                                           EditLprezerv->text(), EditLisp->text());
  // An unchanged text raises no change, so the component dialog's balance
  // field, itself watched, does not loop.
  if (EditLost->text() != balance) EditLost->setText(balance);
}

void BatchDialog::SetLists(const QList<ListEntry>& textures, const QList<ListEntry>& suppliers,
                           const QList<ListEntry>& stores) {
  // The supplier and store boxes hold names alone. These copies map a box position back to an id
  // and must keep the order in which the boxes are filled below.
  m_suppliers = suppliers;
  m_stores = stores;
  // Only the film dialog has a texture box; in the others the textures passed in are ignored.
  if (ComboFaktura) {
    ComboFaktura->clear();
    TextureIds.clear();
    for (const ListEntry& t : textures) {
      ComboFaktura->addItem(t.name);
      TextureIds << t.id;
    }
  }
  ComboPostav->clear();
  for (const ListEntry& s : suppliers) ComboPostav->addItem(s.name);
  ComboBoxsclad->clear();
  ComboBoxsclad->addItem(m_text(txt::NotDefined));  // a store the list does not hold
  for (const ListEntry& s : stores) ComboBoxsclad->addItem(s.name);
}

// The added 1 skips the "not defined" entry at the top. A store at list position 2 selects box
// entry 3, and an unknown store gives -1 + 1 = 0, which is that entry.
void BatchDialog::SelectStore(int store) { ComboBoxsclad->setCurrentIndex(IndexOfId(m_stores, store) + 1); }

// Needs the film dialog, since the other kinds have no colour box. ColorIds is rebuilt together
// with the box so that positions match. When `select` is not among the colours of the texture, no
// colour is selected.
void BatchDialog::LoadColours(int texture, int select) {
  ComboColor->clear();
  ColorIds.clear();
  for (const NamedId& c : TextureColours(m_db, texture)) {
    ComboColor->addItem(c.name);
    ColorIds << c.id;
  }
  ComboColor->setCurrentIndex(int(ColorIds.indexOf(select)));
}

// Clearing the box also empties its edit text, so callers set the unit after this call, not
// before.
void BatchDialog::FillUnits() {
  ComboEdizm->clear();
  ComboEdizm->addItems({m_text(kTextUnitM), m_text(kTextUnitM2), m_text(kTextPieces)});
  ComboEdizm->addItems(ComponentUnits(m_db));
}

void BatchDialog::PrepareNew(int store, int texture, int colour, int article, const QString& unit) {
  // A box that has just been filled stands on its first entry; -1 prevents that supplier from
  // being taken for a choice.
  ComboPostav->setCurrentIndex(-1);
  for (QLineEdit* e : {EditLprezerv, EditLisp, EditLspisan, EditLost}) e->setText(QStringLiteral("0"));
  SelectStore(store);
  if (m_kind == Kind::Film) {
    ComboFaktura->setCurrentIndex(-1);
    ComboColor->setCurrentIndex(-1);
    // A texture missing from the list gives -1: the box then shows no choice and no colours are
    // loaded for it.
    const int t = int(TextureIds.indexOf(texture));
    ComboFaktura->setCurrentIndex(t);
    if (t >= 0) LoadColours(texture, colour);
  } else {
    // The blank type has to come before ReloadArticles, which may replace it with the type of the
    // preselected article.
    if (ComboType) ComboType->setCurrentIndex(0);
    ReloadArticles(article);
    if (ComboEdizm) {
      FillUnits();
      ComboEdizm->setEditText(unit);
    }
  }
  // Clearing a quantity that held text recalculates the balance, by now with the zeros set above.
  // The delivery date is absent from this list because it gets today's date below.
  for (QLineEdit* e : {Editnumord, Editdatespis, EditLAll, EditLbrak, EditLrezerv, EditPrice, EditPrice1, EditPrice3})
    e->clear();
  // The calendars move without touching their texts, so the write-off date stays empty. Were
  // today's date written there, Input() would report a new batch as written off today.
  SetCalendar(DateP, QDate::currentDate());
  SetCalendar(DateS, QDate::currentDate());
  Editdatepost->setText(ShortDate(QDate::currentDate()));
}

void BatchDialog::PrepareEdit(const vls::RowSet& row) {
  SelectStore(components::id_sclad.in(row));
  // The reset to today comes before the date texts are set. In the reverse order it would replace
  // the row's dates in the calendars while the texts still showed them.
  SetCalendar(DateP, QDate::currentDate());
  SetCalendar(DateS, QDate::currentDate());
  // The supplier's id is the leading integer of the `postav` column. If the list does not hold it,
  // the box shows no supplier.
  ComboPostav->setCurrentIndex(IndexOfId(m_suppliers, vls::LeadingInt(components::postav.in(row))));
  Editnumord->setText(components::numord.in(row));
  // A stored date reaches the calendar through its text; an empty one leaves
  // the calendar on today and the text empty.
  auto dateText = [](const vls::RowSet& r, const vls::records::Column<double>& column) {
    // A day number of 0 or below counts as no date.
    const double day = column.in(r);
    return day > 0 ? ShortDate(vls::dateFromDayNumber(day)) : QString();
  };
  Editdatepost->setText(dateText(row, components::datepost));
  Editdatespis->setText(dateText(row, components::datespis));
  EditLAll->setText(NumberText(row, components::LAll));
  EditLbrak->setText(NumberText(row, components::Lbrak));
  EditLrezerv->setText(NumberText(row, components::Lrezerv));
  // Film prices are formatted with FloatToSqlTextF and the argument 2. Other kinds, and a null
  // film price, go through NumberText, where null becomes an empty field.
  auto price = [this, &row](const vls::records::Column<double>& column) {
    if (m_kind != Kind::Film || column.isNull(row)) return NumberText(row, column);
    return vls::FloatToSqlTextF(column.in(row), 2);
  };
  // The numbers in the field names do not match those of the columns: EditPrice, the delivery
  // cost, shows sprice3, and EditPrice3, the purchase price, shows sprice2. Just EditPrice1 and
  // sprice1 agree.
  EditPrice->setText(price(components::sprice3));
  EditPrice1->setText(price(components::sprice1));
  EditPrice3->setText(price(components::sprice2));
  EditLprezerv->setText(NumberText(row, components::Lprezerv));
  // The field EditLisp shows the column Lspisan, what was written off, while EditLspisan shows the
  // overuse. With Lspisan 12 and Lisp 10 in the row, EditLisp reads 12 and EditLspisan reads 2.
  EditLisp->setText(NumberText(row, components::Lspisan));
  // Overuse: what was written off beyond what was used.
  EditLspisan->setText(vls::FloatToSqlText(components::Lspisan.in(row)-components::Lisp.in(row)));
  // The balance goes in last, because setting the quantities before it recalculates this field.
  // Film and harpoon dialogs then show the stored balance until a quantity changes; the component
  // dialog, which watches this field, goes back to the calculated one.
  EditLost->setText(NumberText(row, components::LOst));
  if (m_kind == Kind::Film) {
    const int texture = components::id_faktura.in(row);
    const int t = int(TextureIds.indexOf(texture));
    ComboFaktura->setCurrentIndex(t);
    if (t >= 0) LoadColours(texture, components::id_color.in(row));
    return;
  }
  // In harpoon rows the `id_faktura` column holds the harpoon type, not a texture.
  const int type = components::id_faktura.in(row);
  ReloadArticles(components::id_compname.in(row));
  // Comes after ReloadArticles so that the type stored with the batch wins over the article's own.
  // A type outside the box falls back to 1, visible: with three entries a stored 2 stays 2, while
  // a stored 5 becomes 1.
  if (ComboType) ComboType->setCurrentIndex(type >= 0 && type < ComboType->count() ? type : 1);
  if (ComboEdizm) {
    FillUnits();
    ComboEdizm->setEditText(components::edizmer.in(row));
  }
}

// Reads the controls without checking or converting the quantities and prices. Reserved,
// written-off, overuse and balance figures are not passed on. Members that do not apply to the
// kind keep the defaults of BatchInput.
BatchInput BatchDialog::Input() const {
  BatchInput in;
  if (m_kind == Kind::Film) {
    const int t = ComboFaktura->currentIndex();
    const int c = ComboColor->currentIndex();
    // With no texture or colour chosen, the id is -1.
    in.texture = t >= 0 && t < TextureIds.size() ? TextureIds[t] : -1;
    in.colour = c >= 0 && c < ColorIds.size() ? ColorIds[c] : -1;
  } else {
    const int a = ComboName->currentIndex();
    // Without a chosen article both the id and the name keep their defaults, so the two stay
    // consistent.
    if (a >= 0 && a < ArticleIds.size()) {
      in.article = ArticleIds[a];
      in.articleName = ComboName->currentText();
    }
    if (ComboType) in.harpoonType = ComboType->currentIndex();
    if (ComboEdizm) in.unit = ComboEdizm->currentText();
  }
  in.number = Editnumord->text();
  const int s = ComboPostav->currentIndex();
  if (s >= 0 && s < m_suppliers.size()) in.supplier = m_suppliers[s].id;
  in.all = EditLAll->text();
  in.brak = EditLbrak->text();
  in.rezerv = EditLrezerv->text();
  in.deliveryCost = EditPrice->text();
  in.dealerPrice = EditPrice1->text();
  in.purchasePrice = EditPrice3->text();
  // The text decides whether there is a date, the calendar which one. After PrepareNew the
  // delivery date is therefore today, while the write-off date stays unset.
  if (!Editdatepost->text().trimmed().isEmpty()) in.delivered = DateP->date();
  if (!Editdatespis->text().trimmed().isEmpty()) in.writtenOffOn = DateS->date();
  return in;
}

void BatchDialog::ComboFakturaChange() {
  const int i = ComboFaktura ? ComboFaktura->currentIndex() : -1;
  if (i < 0 || i >= TextureIds.size()) return;
  // Passing -1 leaves the colour open, so the user has to choose one anew for the new texture.
  LoadColours(TextureIds.at(i), -1);
}

void BatchDialog::ComboNameCloseUp() {
  const int i = ComboName ? ComboName->currentIndex() : -1;
  if (!ComboType || i < 0 || i >= ArticleIds.size()) return;
  // When no type is found for the article, the box keeps the type it shows.
  if (const std::optional<int> type = HarpoonTypeOf(m_db, ArticleIds.at(i))) ComboType->setCurrentIndex(*type);
}

void BatchDialog::ReloadArticles(int select) {
  // Harpoon articles are asked for with 2 and component articles with 3; ButtonNewArticleClick
  // adds articles with the same numbers.
  const QList<NamedId> articles = LiveArticles(m_db, m_kind == Kind::Harpoon ? 2 : 3);
  // With no articles to list, the box and ArticleIds both stay as they are, and so still match
  // each other.
  if (articles.isEmpty()) return;
  ComboName->clear();
  ArticleIds.clear();
  for (const NamedId& a : articles) {
    ComboName->addItem(a.name);
    ArticleIds << a.id;
  }
  const int at = int(ArticleIds.indexOf(select));
  ComboName->setCurrentIndex(at);
  // Selecting an article from code does not trigger ComboNameCloseUp, so its type is looked up
  // here.
  if (ComboType && at >= 0)
    if (const std::optional<int> type = HarpoonTypeOf(m_db, select)) ComboType->setCurrentIndex(*type);
}

void BatchDialog::ButtonNewArticleClick() {
  if (!ComboName) return;
  const bool harpoon = m_kind == Kind::Harpoon;
  catalog::ui::TInsertTech article(this);
  article.ApplyTexts([this](vls::TextId n) { return m_text(n); });
  catalog::ItemDialogLayout layout;
  layout.harpoonKind = harpoon;
  article.Prepare(layout, {});
  article.Clear();
  article.setWindowTitle(m_text(harpoon ? txt::AddHarpoonArticle : txt::AddComponentArticle));
  // exec() blocks until the article dialog closes, so its fields can still be read from the local
  // object afterwards. Cancelling adds nothing.
  if (article.exec() != QDialog::Accepted) return;
  const QString name = article.EditName->text();
  // Trimming serves this test alone; a name that passes is added with its spaces as typed.
  if (name.trimmed().isEmpty()) {
    m_prompt.information(m_text(txt::Information), m_text(txt::NameCannotEmpty));
    return;
  }
  // With no type selected the index is -1, which becomes 0, the blank type. Components always pass
  // 0.
  const int type = harpoon ? std::max(0, article.Combotypegarp->currentIndex()) : 0;
  // The article is added while the batch dialog is still open, and cancelling the batch does not
  // take it back.
  const int id = AddArticle(m_db, harpoon ? 2 : 3, name, LeadingNumber(article.EditPrice->text()),
                            LeadingNumber(article.EditPrice1->text()), type);
  ReloadArticles(id);
  // Shows the type just chosen, whatever ReloadArticles found for the new article.
  if (harpoon) ComboType->setCurrentIndex(type);
}

}  // namespace vls::stock::ui

#include "moc_batchdialogs.cpp"
