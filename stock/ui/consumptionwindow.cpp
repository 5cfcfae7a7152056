#include "stock/ui/consumptionwindow.h"

#include "documents/spreadsheet/documentservices.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "stock/movements/transfer.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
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
constexpr int kTextComponentItem = 2902;

QString ConsumptionDate(const QVariant& day) {
  if (day.isNull() || day.toDouble() < 5001) return {};
  return QLocale().toString(fromDayNumber(day.toDouble()).date(), QLocale::ShortFormat);
}

}  // namespace

ConsumptionWindow::ConsumptionWindow(ConsumptionKind kind, Database& db, const TextTable& texts,
                                     documents::DocumentDesktop* desktop, QString exportFolder, int store,
                                     QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_db(db),
      m_texts(texts),
      m_desktop(desktop),
      m_exportFolder(std::move(exportFolder)),
      m_store(store),
      m_lists(db, kind == ConsumptionKind::Film ? QStringLiteral("К-") : texts.text(1217)) {
  setObjectName(kind == ConsumptionKind::Film ? QStringLiteral("TFormTestComp") : QStringLiteral("TFormTestComp1"));
  setWindowTitle(texts.text(1417));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  top->addWidget(Label1, 1);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(texts.text(685));
  SpeedButton1->setToolTip(texts.text(685));
  top->addWidget(SpeedButton1);
  layout->addLayout(top);
  if (kind == ConsumptionKind::Film) {
    auto* choice = new QHBoxLayout();
    ComboFaktura = new QComboBox(this);
    ComboFaktura->setObjectName(QStringLiteral("ComboFaktura"));
    ComboColor = new QComboBox(this);
    ComboColor->setObjectName(QStringLiteral("ComboColor"));
    choice->addWidget(new QLabel(texts.text(454), this));
    choice->addWidget(ComboFaktura, 1);
    choice->addWidget(new QLabel(texts.text(443), this));
    choice->addWidget(ComboColor, 1);
    layout->addLayout(choice);
    for (const Consumption::Choice& texture : m_lists.Textures()) {
      ComboFaktura->addItem(texture.name);
      TextureIds << texture.id;
    }
    ComboFaktura->setCurrentIndex(-1);
    connect(ComboFaktura, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboFakturaCloseUp(); });
    connect(ComboColor, qOverload<int>(&QComboBox::activated), this, [this](int) { RefreshData(); });
  }
  DBGrid1 = new QTableWidget(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setColumnCount(5);
  DBGrid1->setHorizontalHeaderLabels(
      {texts.text(184), texts.text(1418), texts.text(628), texts.text(1343), texts.text(1344)});
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(DBGrid1, 1);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(bold);
  layout->addWidget(Label2);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  resize(760, 520);
}

void ConsumptionWindow::Fill(const QList<ConsumptionRow>& rows) {
  m_rows = rows;
  DBGrid1->setRowCount(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    const ConsumptionRow& r = rows.at(i);
    const QStringList cells{r.verszak, r.proizvnum, ConsumptionDate(r.datespis), QuantityText(r.Lrezerv),
                            QuantityText(m_kind == ConsumptionKind::Film ? r.Lspisan : r.shown)};
    for (int c = 0; c < cells.size(); ++c) DBGrid1->setItem(i, c, new QTableWidgetItem(cells.at(c)));
  }
}

void ConsumptionWindow::Show(const QString& title, const QList<ConsumptionRow>& rows) {
  Fill(rows);
  Label1->setText(title);
  Label2->setText(Consumption::TotalsLine(m_kind, rows, m_texts.text(2939)));
}

void ConsumptionWindow::ComboFakturaCloseUp() {
  const int t = ComboFaktura ? ComboFaktura->currentIndex() : -1;
  if (t < 0 || t >= TextureIds.size()) return;
  ComboColor->clear();
  ColorIds.clear();
  for (const Consumption::Choice& colour : m_lists.ColoursOf(TextureIds.at(t))) {
    ComboColor->addItem(colour.name);
    ColorIds << colour.id;
  }
  ComboColor->setCurrentIndex(-1);
}

void ConsumptionWindow::RefreshData() {
  if (!ComboFaktura || !ComboColor) return;
  const int t = ComboFaktura->currentIndex();
  const int c = ComboColor->currentIndex();
  if (t < 0 || t >= TextureIds.size() || c < 0 || c >= ColorIds.size()) return;
  Fill(m_lists.FilmOfMaterial(TextureIds.at(t), ColorIds.at(c), m_store));
  Label1->setText(m_texts.text(207) + QStringLiteral(": ") + (m_rows.isEmpty() ? QString() : m_rows.first().name));
}

QString ConsumptionWindow::SpeedButton1Click() {
  const QStringList heads{m_texts.text(184), m_texts.text(m_kind == ConsumptionKind::Film ? 2933 : 2934),
                          m_texts.text(628), m_texts.text(1343), m_texts.text(1344)};
  documents::XlsxWorkbook book = ExportConsumption(m_kind, m_rows, heads, m_texts.text(1036),
                                                   [](const QVariant& d) { return ConsumptionDate(d); });
  QDir().mkpath(m_exportFolder);
  const QString path =
      QDir(m_exportFolder)
          .filePath(QStringLiteral("расход_материалов_%1.xlsx")
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
  if (!book.Save(path)) return {};
  if (m_desktop) m_desktop->OpenDocument(path);
  return path;
}

void ShowFilmConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int store, int batchId,
                         QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Film, db, texts, &desktop, dataFolder, store, parent);
  const QList<ConsumptionRow> rows = Consumption(db, QStringLiteral("К-")).FilmOfBatch(batchId);
  window.Show(texts.text(207) + QStringLiteral(": ") + (rows.isEmpty() ? QString() : rows.first().name), rows);
  window.exec();
}

void ShowFilmMaterialConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int store,
                                 int texture, int colour, QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Film, db, texts, &desktop, dataFolder, store, parent);
  const QList<ConsumptionRow> rows = Consumption(db, QStringLiteral("К-")).FilmOfLiveMaterial(texture, colour, store);
  window.Show(texts.text(207) + QStringLiteral(": ") + (rows.isEmpty() ? QString() : rows.first().name), rows);
  window.exec();
}

void ShowArticleItemConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int typecomp,
                                int article, int store, const QString& name, QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Article, db, texts, &desktop, dataFolder, store, parent);
  const QList<ConsumptionRow> rows = Consumption(db, texts.text(1217)).ArticleOfArticle(typecomp, article, store);
  window.Show(texts.text(typecomp == 2 ? 191 : kTextComponentItem) + QStringLiteral(": ") + name, rows);
  window.exec();
}

void ShowArticleConsumption(Database& db, const TextTable& texts, const QString& dataFolder, int typecomp, int batchId,
                            const QString& name, QWidget* parent) {
  documents::SystemDocumentDesktop desktop;
  ConsumptionWindow window(ConsumptionKind::Article, db, texts, &desktop, dataFolder, 0, parent);
  const QList<ConsumptionRow> rows = Consumption(db, texts.text(1217)).ArticleOfBatch(typecomp, batchId);
  window.Show(texts.text(typecomp == 2 ? 191 : kTextComponentItem) + QStringLiteral(": ") + name, rows);
  window.exec();
}

}  // namespace vls::stock::ui

#include "moc_consumptionwindow.cpp"
