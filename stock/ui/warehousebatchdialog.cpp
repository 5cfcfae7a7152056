/*
 * Lets the user enter or edit one stock batch, film, harpoon or component, in a single form whose
 * rows and captions change with the kind. SetLists has to come before PrepareNew or PrepareEdit,
 * since both select by id in the lists it keeps; they load the colours or articles themselves.
 * Combo rows are positions in those lists, and Input turns them back into ids. Accepting only
 * closes the dialog, and the caller then takes the entries from Input.
 */
#include "stock/ui/warehousebatchdialog.h"

#include "app/shell/commafilter.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vls::stock::ui {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// A day number of zero or less means no date and gives an empty box.
QString DateText(const QVariant& day) {
  const double d = vls::variantToDouble(day);
  return d > 0 ? vls::dateFromDayNumber(d).toString(kDateFormat) : QString();
}

// An empty box and a text that is no date, such as 31.02.2024, both give no value, so the caller
// cannot tell them apart.
std::optional<QDate> TypedDate(const QLineEdit* box) {
  const QDate d = QDate::fromString(box->text().trimmed(), kDateFormat);
  if (box->text().trimmed().isEmpty() || !d.isValid()) return std::nullopt;
  return d;
}

// A stored number as the box shows it: up to 15 significant digits.
QString NumberText(const vls::RowSet& row, const char* field) {
  // A null field leaves the box empty, which keeps it distinct from a stored 0.
  return row.isNull(QString::fromLatin1(field)) ? QString() : vls::FloatToSqlText(row.asDouble(QString::fromLatin1(field)));
}

// The -1 for an unknown id is what QComboBox takes as "nothing selected", so the result can go
// straight to setCurrentIndex.
int IndexOfId(const QList<ListEntry>& list, int id) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].id == id) return i;
  return -1;
}

}  // namespace

// Builds the rows for all the kinds at once; Arrange later hides those that do not apply and
// replaces the captions of most number rows.
TWarehouseBatch::TWarehouseBatch(vls::Database& db, const WarehouseText& text, QWidget* parent)
    : QDialog(parent), m_db(db), m_text(text) {
  setObjectName(QStringLiteral("TWarehouseBatch"));
  auto* form = new QFormLayout(this);
  auto combo = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto edit = [this](const char* name, bool number) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (number) vls::shell::InstallCommaToPoint(e);
    return e;
  };
  ComboFaktura = combo("ComboFaktura");
  ComboColor = combo("ComboColor");
  ComboName = combo("ComboName");
  ComboType = combo("ComboType");
  // The index of an entry is itself the harpoon type that Input returns and PrepareEdit restores,
  // so the order of the three entries must not change.
  ComboType->addItems({QStringLiteral(" "), text(106), text(107)});
  ComboType->setEnabled(false);
  ComboEdizm = combo("ComboEdizm");
  ComboEdizm->setEditable(true);
  ComboPostav = combo("ComboPostav");
  ComboBoxsclad = combo("ComboBoxsclad");
  ComboBoxsclad->setEnabled(false);
  Editnumord = edit("Editnumord", false);
  EditLAll = edit("EditLAll", true);
  EditLrezerv = edit("EditLrezerv", true);
  EditLbrak = edit("EditLbrak", true);
  Editdatepost = edit("Editdatepost", false);
  Editdatespis = edit("Editdatespis", false);
  Editdatepost->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
  Editdatespis->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
  EditPrice = edit("EditPrice", true);
  // This box has no row and stays hidden, but it is not idle: it carries sprice1 from PrepareEdit
  // to Input, so an edit hands the stored price back.
  EditPrice1 = edit("EditPrice1", true);
  EditPrice1->hide();
  EditPrice3 = edit("EditPrice3", true);
  EditLprezerv = edit("EditLprezerv", false);
  EditLisp = edit("EditLisp", false);
  EditLspisan = edit("EditLspisan", false);
  EditLost = edit("EditLost", false);
  for (QLineEdit* e : {EditLprezerv, EditLisp, EditLspisan, EditLost}) e->setReadOnly(true);

  // A group keeps the label together with its box, so hiding the group leaves no orphaned caption.
  // m_labels lets Arrange find the caption by its box.
  auto row = [&](int caption, QWidget* w, QList<QWidget*>* group = nullptr) {
    auto* label = new QLabel(text(caption), this);
    form->addRow(label, w);
    if (group) *group << label << w;
    m_labels.insert(w, label);
  };
  row(454, ComboFaktura, &m_filmRows);
  row(443, ComboColor, &m_filmRows);
  row(301, ComboName, &m_articleRows);
  row(1363, ComboType, &m_harpoonRows);
  row(1414, ComboEdizm, &m_componentRows);
  row(1119, Editnumord);
  row(1352, ComboPostav);
  row(392, ComboBoxsclad);
  row(1398, Editdatepost);
  row(1399, Editdatespis);
  row(112, EditLAll);
  row(1409, EditLrezerv);
  row(1397, EditLbrak);
  row(1411, EditPrice);
  row(1410, EditPrice3);
  row(1416, EditLprezerv);
  row(1344, EditLisp);
  row(1365, EditLspisan);
  row(1248, EditLost);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(text(368), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->setDefault(true);
  buttons->addButton(text(367), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("Button2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  // Only a choice by the user reloads the colours. PrepareEdit sets the texture from code without
  // triggering this, and loads them itself with the stored colour selected.
  connect(ComboFaktura, &QComboBox::activated, this, [this](int i) {
    if (i >= 0 && i < m_textures.size()) LoadColours(m_textures[i].id, -1);
  });
  connect(ComboName, &QComboBox::activated, this, [this](int i) {
    // The article's extra value is used as an index into the three type entries, hence the limit
    // of 3.
    if (m_kind == StockKind::Harpoon && i >= 0 && i < m_articles.size() && m_articles[i].extra < 3)
      ComboType->setCurrentIndex(m_articles[i].extra);
  });
}

void TWarehouseBatch::SetLists(const QList<ListEntry>& textures, const QList<ListEntry>& suppliers,
                               const QList<ListEntry>& stores) {
  m_textures = textures;
  m_suppliers = suppliers;
  m_stores = stores;
  ComboFaktura->clear();
  for (const ListEntry& t : textures) ComboFaktura->addItem(t.name);
  ComboPostav->clear();
  for (const ListEntry& s : suppliers) ComboPostav->addItem(s.name);
  ComboBoxsclad->clear();
  // This extra first entry puts the store box one row ahead of m_stores; SelectStore makes up for
  // it.
  ComboBoxsclad->addItem(m_text(kTextStoreUndefined));  // a store the list does not hold
  for (const ListEntry& s : stores) ComboBoxsclad->addItem(s.name);
}

void TWarehouseBatch::Arrange(StockKind kind) {
  m_kind = kind;
  const int titles[] = {1394, 1408, 1413};
  // The kinds are expected to be numbered 1 to 3, in the order of the titles.
  setWindowTitle(m_text(titles[int(kind) - 1]));
  // A roll is counted in metres and priced per square metre; a batch in its
  // own unit.
  const bool film = kind == StockKind::Film;
  const struct {
    QWidget* box;
    int roll, batch;
  } captions[] = {
      {Editnumord, 1403, 1119},   {EditLAll, 1395, 112},      {EditLrezerv, 1396, 1409},
      {EditLbrak, 1397, 1333},    {EditPrice, 1400, 1411},
      {EditPrice3, 1402, kind == StockKind::Component ? 1415 : 1410},
      {EditLprezerv, 1404, 1416}, {EditLisp, 1405, 1344},     {EditLspisan, 1407, 1365},
      {EditLost, 1406, 1248},
  };
  // Harpoon and component share the batch captions, except for EditPrice3, whose caption is
  // already chosen by kind in the table.
  for (const auto& c : captions)
    if (QLabel* label = m_labels.value(c.box)) label->setText(m_text(film ? c.roll : c.batch));
  for (QWidget* w : m_filmRows) w->setVisible(kind == StockKind::Film);
  for (QWidget* w : m_articleRows) w->setVisible(kind != StockKind::Film);
  for (QWidget* w : m_harpoonRows) w->setVisible(kind == StockKind::Harpoon);
  for (QWidget* w : m_componentRows) w->setVisible(kind == StockKind::Component);
}

// Replaces the list and the box together, as Input looks up the colour by box index. Passing -1 as
// the selection leaves the colour open, so the user has to pick one for the new texture.
void TWarehouseBatch::LoadColours(int texture, int select) {
  m_colours = ColourList(m_db, texture);
  ComboColor->clear();
  for (const ListEntry& c : m_colours) ComboColor->addItem(c.name);
  ComboColor->setCurrentIndex(IndexOfId(m_colours, select));
}

// For a harpoon the type follows the selected article. A caller that wants another type must set
// it after this call.
void TWarehouseBatch::LoadArticles(StockKind kind, int select) {
  m_articles = ArticleList(m_db, kind);
  ComboName->clear();
  for (const ListEntry& a : m_articles) ComboName->addItem(a.name);
  const int i = IndexOfId(m_articles, select);
  ComboName->setCurrentIndex(i);
  if (kind == StockKind::Harpoon && i >= 0 && m_articles[i].extra < 3) ComboType->setCurrentIndex(m_articles[i].extra);
}

// The store at list index 2 is box row 3, and an unknown store, found as -1, becomes row 0, the
// "undefined" entry.
void TWarehouseBatch::SelectStore(int store) { ComboBoxsclad->setCurrentIndex(IndexOfId(m_stores, store) + 1); }

// Starts an empty batch, preselecting the texture and colour or the article it is given. The
// dialog can be used repeatedly, so whatever the last batch left in the boxes is reset here.
void TWarehouseBatch::PrepareNew(StockKind kind, int store, int texture, int colour, int article,
                                 const QString& unit) {
  Arrange(kind);
  ComboPostav->setCurrentIndex(-1);
  SelectStore(store);
  ComboFaktura->setCurrentIndex(-1);
  ComboColor->clear();
  m_colours.clear();
  ComboType->setCurrentIndex(0);
  if (kind == StockKind::Film) {
    const int t = IndexOfId(m_textures, texture);
    ComboFaktura->setCurrentIndex(t);
    if (t >= 0) LoadColours(texture, colour);
  } else {
    LoadArticles(kind, article);
  }
  // The unit of the grid's batch, else what the box held before.
  const QString typed = ComboEdizm->currentText();
  ComboEdizm->clear();
  ComboEdizm->addItems({m_text(kTextUnitM), m_text(kTextUnitM2), m_text(kTextPieces)});
  ComboEdizm->addItems(ComponentUnits(m_db));
  ComboEdizm->setEditText(unit.isEmpty() ? typed : unit);
  for (QLineEdit* e : {Editnumord, Editdatespis, EditLAll, EditLbrak, EditLrezerv, EditPrice, EditPrice1, EditPrice3})
    e->clear();
  Editdatepost->setText(QDate::currentDate().toString(kDateFormat));
  for (QLineEdit* e : {EditLprezerv, EditLisp, EditLspisan, EditLost}) e->setText(QStringLiteral("0"));
}

void TWarehouseBatch::PrepareEdit(StockKind kind, const vls::RowSet& row) {
  Arrange(kind);
  SelectStore(row.asInt(QStringLiteral("id_sclad")));
  // The supplier is stored as text and is found by the number that text begins with.
  ComboPostav->setCurrentIndex(IndexOfId(m_suppliers, vls::LeadingInt(row.asString(QStringLiteral("postav")))));
  Editnumord->setText(row.asString(QStringLiteral("numord")));
  Editdatepost->setText(DateText(row.value(QStringLiteral("datepost"))));
  Editdatespis->setText(DateText(row.value(QStringLiteral("datespis"))));
  EditLAll->setText(NumberText(row, "LAll"));
  EditLbrak->setText(NumberText(row, "Lbrak"));
  EditLrezerv->setText(NumberText(row, "Lrezerv"));
  // The numbers in the box names do not match the columns: EditPrice shows sprice3 and EditPrice3
  // shows sprice2. Input hands them on as delivery cost and purchase price.
  EditPrice->setText(NumberText(row, "sprice3"));
  EditPrice1->setText(NumberText(row, "sprice1"));
  EditPrice3->setText(NumberText(row, "sprice2"));
  EditLprezerv->setText(NumberText(row, "Lprezerv"));
  EditLisp->setText(NumberText(row, "Lspisan"));
  EditLspisan->setText(vls::FloatToSqlText(row.asDouble(QStringLiteral("Lspisan")) - row.asDouble(QStringLiteral("Lisp"))));
  EditLost->setText(NumberText(row, "LOst"));
  if (kind == StockKind::Film) {
    const int t = IndexOfId(m_textures, row.asInt(QStringLiteral("id_faktura")));
    ComboFaktura->setCurrentIndex(t);
    if (t >= 0) LoadColours(m_textures[t].id, row.asInt(QStringLiteral("id_color")));
  } else {
    const int type = row.asInt(QStringLiteral("id_faktura"));
    ComboType->setCurrentIndex(kind == StockKind::Harpoon && type >= 0 && type < 3 ? type : 1);
    LoadArticles(kind, row.asInt(QStringLiteral("id_compname")));
    // Set again because LoadArticles has just replaced the type with the article's own; the type
    // stored with the batch takes precedence. A type outside 0 to 2 is shown as 1.
    if (kind == StockKind::Harpoon) ComboType->setCurrentIndex(type >= 0 && type < 3 ? type : 1);
    ComboEdizm->clear();
    ComboEdizm->addItems({QStringLiteral("м"), QStringLiteral("м.кв."), m_text(kTextPieces)});
    ComboEdizm->addItems(ComponentUnits(m_db));
    ComboEdizm->setEditText(row.asString(QStringLiteral("edizmer")));
  }
}

// Reads the boxes as they stand, with the numbers still as text. Only the fields of the current
// kind are filled, the rest keep the defaults of BatchInput, and the store is not included.
BatchInput TWarehouseBatch::Input() const {
  BatchInput in;
  if (m_kind == StockKind::Film) {
    const int t = ComboFaktura->currentIndex();
    const int c = ComboColor->currentIndex();
    // For film, -1 marks a texture or colour that was not chosen; the bounds check also covers a
    // box that is empty.
    in.texture = t >= 0 && t < m_textures.size() ? m_textures[t].id : -1;
    in.colour = c >= 0 && c < m_colours.size() ? m_colours[c].id : -1;
  } else {
    const int a = ComboName->currentIndex();
    if (a >= 0 && a < m_articles.size()) {
      in.article = m_articles[a].id;
      in.articleName = m_articles[a].name;
    }
    in.harpoonType = ComboType->currentIndex();
    in.unit = ComboEdizm->currentText();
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
  in.delivered = TypedDate(Editdatepost);
  in.writtenOffOn = TypedDate(Editdatespis);
  return in;
}

}  // namespace vls::stock::ui
