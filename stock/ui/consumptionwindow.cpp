/*
 * Shows in a modal dialog where film, harpoon or components were used, and holds the four
 * functions that open it. Each of those functions reads its rows through a temporary Consumption,
 * hands them to Show for the grid, title and totals, then blocks in exec. In the film window the
 * user can go on from there: a texture fills the colour list, and a colour reads new rows through
 * m_lists. Both paths go through Fill, which keeps the rows in m_rows, so the export writes what
 * was last listed without asking the database again.
 */
#include "stock/ui/consumptionwindow.h"

#include "documents/spreadsheet/documentservices.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "platform/prompt.h"
#include "stock/movements/transfer.h"
#include "stock/quantitytext.h"
#include "texts/languagefill.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::stock::ui {

namespace {

// The heading of a component's consumption list ("Комплектующее").
constexpr TextId kTextComponentItem = txt::Component;

// Gives an empty cell for a null day and for a day number below 5001; 5001 itself is still shown
// as a date. A value that does not convert to a number reads as 0 and so is empty too.
QString ConsumptionDate(const QVariant& day) {
  if (day.isNull() || day.toDouble() < 5001) return {};
  return vls::DayText(fromDayNumber(day.toDouble()).date());
}

}  // namespace

// The database and text table are held by reference, the desktop and prompt as plain pointers that
// are not deleted here, so all of them must outlive the window. The desktop and prompt may be
// null; the export checks for both.
ConsumptionWindow::ConsumptionWindow(ConsumptionKind kind, Database& db, const TextTable& texts,
                                     documents::DocumentDesktop* desktop, Prompt* prompt, QString exportFolder,
                                     int store, QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_db(db),
      m_texts(texts),
      m_desktop(desktop),
      m_prompt(prompt),
      m_exportFolder(std::move(exportFolder)),
      m_store(store),
      m_lists(db, kind == ConsumptionKind::Film ? QStringLiteral("К-") : texts.text(txt::C)) {
  setObjectName(kind == ConsumptionKind::Film ? QStringLiteral("TFormTestComp") : QStringLiteral("TFormTestComp1"));
  setWindowTitle(texts.text(txt::MaterialConsumption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  LabelTitle = new QLabel(this);
  LabelTitle->setObjectName(QStringLiteral("Label1"));
  QFont bold = LabelTitle->font();
  bold.setBold(true);
  LabelTitle->setFont(bold);
  top->addWidget(LabelTitle, 1);
  ToolButtonExport = new QToolButton(this);
  ToolButtonExport->setObjectName(QStringLiteral("SpeedButton1"));
  ToolButtonExport->setText(texts.text(txt::ExportExcel));
  ToolButtonExport->setToolTip(texts.text(txt::ExportExcel));
  top->addWidget(ToolButtonExport);
  layout->addLayout(top);
  // The article window has no choice row, so both combo pointers stay null there, and the combo
  // handlers test for that.
  if (kind == ConsumptionKind::Film) {
    auto* choice = new QHBoxLayout();
    ComboFaktura = new QComboBox(this);
    ComboFaktura->setObjectName(QStringLiteral("ComboFaktura"));
    ComboColor = new QComboBox(this);
    ComboColor->setObjectName(QStringLiteral("ComboColor"));
    choice->addWidget(new QLabel(texts.text(txt::Texture), this));
    choice->addWidget(ComboFaktura, 1);
    choice->addWidget(new QLabel(texts.text(txt::ColourMulti), this));
    choice->addWidget(ComboColor, 1);
    layout->addLayout(choice);
    // TextureIds runs parallel to the combo: the entry at index 2 has its id at TextureIds[2].
    // Both must be filled in the same order.
    for (const Consumption::Choice& texture : m_lists.Textures()) {
      ComboFaktura->addItem(texture.name);
      TextureIds << texture.id;
    }
    // Qt selects the first entry when items go into an empty combo, so the selection is taken back
    // to leave no texture chosen.
    ComboFaktura->setCurrentIndex(-1);
    // The activated signal comes from the user's choice and not from setCurrentIndex or clear, so
    // refilling the lists in code does not start a query.
    connect(ComboFaktura, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboFakturaCloseUp(); });
    connect(ComboColor, qOverload<int>(&QComboBox::activated), this, [this](int) { RefreshData(); });
  }
  GridConsumption = new QTableWidget(this);
  GridConsumption->setObjectName(QStringLiteral("DBGrid1"));
  // The five columns must keep the order of the cells in Fill and of the headings passed to the
  // export.
  GridConsumption->setColumnCount(5);
  GridConsumption->setHorizontalHeaderLabels({texts.text(txt::OrderStock), texts.text(txt::PrNo),
                                              texts.text(txt::DatePickers), texts.text(txt::ToOrder),
                                              texts.text(txt::WrittenOff)});
  GridConsumption->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridConsumption->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridConsumption->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(GridConsumption, 1);
  LabelTotals = new QLabel(this);
  LabelTotals->setObjectName(QStringLiteral("Label2"));
  LabelTotals->setFont(bold);
  layout->addWidget(LabelTotals);
  connect(ToolButtonExport, &QToolButton::clicked, this, [this] { ToolButtonExportClick(); });
  resize(760, 520);
}

// Replaces the grid contents and the copy of the rows that the export and the film title read. An
// empty list leaves a grid without rows.
void ConsumptionWindow::Fill(const QList<ConsumptionRow>& rows) {
  m_rows = rows;
  GridConsumption->setRowCount(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    const ConsumptionRow& r = rows.at(i);
    // The last column depends on the kind: film shows Lspisan, harpoon and components show the
    // row's `shown` value.
    const QStringList cells{r.verszak, r.proizvnum, ConsumptionDate(r.datespis), QuantityText(r.Lrezerv),
                            QuantityText(m_kind == ConsumptionKind::Film ? r.Lspisan : r.shown)};
    // The table takes ownership of each item and deletes the one it replaces, so refilling needs
    // no cleanup.
    for (int c = 0; c < cells.size(); ++c) GridConsumption->setItem(i, c, new QTableWidgetItem(cells.at(c)));
  }
}

// Fills the window but does not open it; the caller runs exec afterwards.
void ConsumptionWindow::Show(const QString& title, const QList<ConsumptionRow>& rows) {
  Fill(rows);
  LabelTitle->setText(title);
  LabelTotals->setText(Consumption::TotalsLine(m_kind, rows, m_texts.text(txt::TotalOrderWrittenOff)));
}

void ConsumptionWindow::ComboFakturaCloseUp() {
  // Without a combo the index becomes -1, which the range check below turns into a plain return.
  const int t = ComboFaktura ? ComboFaktura->currentIndex() : -1;
  if (t < 0 || t >= TextureIds.size()) return;
  // The colour combo and ColorIds are emptied together, since an id left from the previous texture
  // would shift the pairing by index.
  ComboColor->clear();
  ColorIds.clear();
  for (const Consumption::Choice& colour : m_lists.ColoursOf(TextureIds.at(t))) {
    ComboColor->addItem(colour.name);
    ColorIds << colour.id;
  }
  // A new texture has no colour chosen yet, so the grid keeps its earlier rows until the user
  // picks one.
  ComboColor->setCurrentIndex(-1);
}

void ConsumptionWindow::RefreshData() {
  if (!ComboFaktura || !ComboColor) return;
  const int t = ComboFaktura->currentIndex();
  const int c = ComboColor->currentIndex();
  // Both choices are needed before anything is read. With a texture at index 0 and no colour (-1),
  // the method returns and leaves the grid as it is.
  if (t < 0 || t >= TextureIds.size() || c < 0 || c >= ColorIds.size()) return;
  Fill(m_lists.FilmOfMaterial(TextureIds.at(t), ColorIds.at(c), m_store));
  // Must come after Fill, because the material name is taken from the first of the new rows. With
  // no rows the title ends after the colon and space.
  LabelTitle->setText(m_texts.text(txt::Material) + CaptionColon(m_texts.slot()) + u' ' +
                      (m_rows.isEmpty() ? QString() : m_rows.first().name));
}

QString ConsumptionWindow::ToolButtonExportClick() {
  // Same order as the grid columns, but the film export has its own wording for the second
  // heading.
  const QStringList heads{m_texts.text(txt::OrderStock),
                          m_texts.text(m_kind == ConsumptionKind::Film ? txt::PrInNoStock : txt::PrInNo),
                          m_texts.text(txt::DatePickers), m_texts.text(txt::ToOrder), m_texts.text(txt::WrittenOff)};
  const auto text = [this](vls::TextId n) { return m_texts.text(n); };
  documents::XlsxWorkbook book =
      ExportConsumption(m_kind, m_rows, heads, m_texts.text(txt::TotalReports), documents::NewSheetName(text));
  const QString folder = QDir(m_exportFolder).filePath(QStringLiteral("exports"));
  const QString path =
      documents::StampedFileName(folder, ConsumptionExportName(m_texts.slot()), QDateTime::currentDateTime());
  QString why;
  // The folder is made first, and Save is not tried if that fails. In that case `why` stays empty
  // and the message ends with the path.
  if (!QDir().mkpath(folder) || !book.Save(path, &why)) {
    if (m_prompt)
      m_prompt->error(QString(),
                      m_texts.text(txt::UnableSaveDocument) + path + (why.isEmpty() ? QString() : u' ' + why));
    return {};
  }
  // From here the workbook is on disk, so the path is returned however the opening goes. Without a
  // desktop it is neither opened nor reported.
  if (!m_desktop) return path;
  // Without a prompt there is nobody to ask, so the document is opened directly. With one,
  // TellWritten follows only when OpenOrOfferFolder returns true.
  if (!m_prompt) {
    m_desktop->OpenDocument(path);
  } else if (documents::OpenOrOfferFolder(*m_desktop, *m_prompt, text, path)) {
    documents::TellWritten(*m_prompt, text, folder, {QFileInfo(path).fileName()});
  }
  return path;
}

// The first rows come from the batch, with both combos unselected; a later choice of texture and
// colour replaces them with rows for `store`.
void ShowFilmConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int store, int batchId,
                         Prompt& prompt, QWidget* parent) {
  // Declared before the window, so it is destroyed after the window that points to it.
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Film, db, texts, &desktop, &prompt, dataFolder, store, parent);
  const QList<ConsumptionRow> rows = Consumption(db, QStringLiteral("К-")).FilmOfBatch(batchId);
  window.Show(
      texts.text(txt::Material) + CaptionColon(texts.slot()) + u' ' + (rows.isEmpty() ? QString() : rows.first().name),
      rows);
  window.exec();
}

// The first rows come from FilmOfLiveMaterial, while choosing a texture and colour in the window
// itself goes through FilmOfMaterial.
void ShowFilmMaterialConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int store,
                                 int texture, int colour, Prompt& prompt, QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Film, db, texts, &desktop, &prompt, dataFolder, store, parent);
  const QList<ConsumptionRow> rows = Consumption(db, QStringLiteral("К-")).FilmOfLiveMaterial(texture, colour, store);
  window.Show(
      texts.text(txt::Material) + CaptionColon(texts.slot()) + u' ' + (rows.isEmpty() ? QString() : rows.first().name),
      rows);
  window.exec();
}

// A `typecomp` of 2 puts the harpoon word in the title, any other value the component word. The
// name comes from the caller, so the title is complete even with no rows.
void ShowArticleItemConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int typecomp,
                                int article, int store, const QString& name, Prompt& prompt, QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Article, db, texts, &desktop, &prompt, dataFolder, store, parent);
  const QList<ConsumptionRow> rows = Consumption(db, texts.text(txt::C)).ArticleOfArticle(typecomp, article, store);
  window.Show(texts.text(typecomp == 2 ? txt::Harpoon : kTextComponentItem) + CaptionColon(texts.slot()) + u' ' + name,
              rows);
  window.exec();
}

void ShowArticleConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int typecomp, int batchId,
                            const QString& name, Prompt& prompt, QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  // The store is passed as 0 because just the film window's colour choice reads it, and this
  // window has none.
  ConsumptionWindow window(ConsumptionKind::Article, db, texts, &desktop, &prompt, dataFolder, 0, parent);
  const QList<ConsumptionRow> rows = Consumption(db, texts.text(txt::C)).ArticleOfBatch(typecomp, batchId);
  window.Show(texts.text(typecomp == 2 ? txt::Harpoon : kTextComponentItem) + CaptionColon(texts.slot()) + u' ' + name,
              rows);
  window.exec();
}

}  // namespace vls::stock::ui

#include "moc_consumptionwindow.cpp"
