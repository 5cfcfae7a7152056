/*
 * Edits the stored print parameters of the sheets in a tabbed dialog. A static table describes the
 * pages; Build turns it into widgets and keeps them in Pages, paired with the column they edit.
 * Run then drives the rest: Fill loads the database rows and settings into the widgets, and after
 * OK Accept saves what Changes collects and returns the choices that the settings supplied. The
 * table's order, the tab order and the indices of Pages must agree, since the methods pass from
 * one to the other by position.
 */
#include "print/ui/printpardialog.h"

#include "platform/numtext.h"
#include "platform/settings.h"
#include "print/printstore.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "print/textids.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vls::print::ui {

namespace {

// One edit field. The column is an index into the row's fstyle array for a size and into its line
// array for a line width; text is the number of the caption.
struct Field {
  const char* name;
  int column;
  int text;
};

// One tab and the parameter row it edits. The barcode kind is normally kept in fstyle[4];
// codeInLine4 moves it to line4, as the panels page needs because its fifth size already takes
// column 4.
struct PageSpec {
  const char* tab;
  int row;
  int caption;
  const char* font;
  std::vector<Field> sizes;
  std::vector<Field> lines;
  const char* code;  // nullptr: no code kind
  bool codeInLine4;
  const char* pack;
};

// The position here is the tab index used by PageOfSheet and by the loop over tabs 2 to 4 in Fill,
// so a page inserted in the middle shifts both.
const std::vector<PageSpec>& Specs() {
  static const std::vector<PageSpec> specs = {
      {"TabSheet1",
       ParFax,
       490,
       "EditFont1",
       {{"EditSize1", 0, 854}, {"EditSize12", 1, 853}},
       {{"ComboLine1", 0, 855}, {"ComboLine2", 1, 856}},
       "ComboBoxstrich_code_faks",
       false,
       "CheckBox1"},
      {"TabSheet2",
       ParPicture,
       491,
       "EditFont2",
       {{"EditSize2", 0, 854}, {"EditSize21", 1, 857}, {"EditSize23", 2, 853}},
       {{"ComboLine21", 0, 855}, {"ComboLine22", 1, 858}},
       "ComboBoxstrich_code_ris",
       false,
       "CheckBox2"},
      {"TabSheet3",
       ParWorking,
       492,
       "EditFont3",
       {{"EditSize3", 0, 854}, {"EditSize31", 1, 857}},
       {{"ComboLine31", 0, 855}, {"ComboLine32", 1, 856}},
       "ComboBoxstrich_code_rab",
       false,
       "CheckBox3"},
      {"TabSheet4",
       ParPanels,
       495,
       "EditFont4",
       {{"EditSize4", 0, 854},
        {"EditSize41", 1, 857},
        {"EditSize42", 2, 853},
        {"EditSize43", 3, 863},
        {"EditSize44", 4, 1215}},
       {{"ComboLine41", 0, 855}, {"ComboLine42", 1, 861}, {"ComboLine43", 2, 862}},
       "ComboBoxstrich_code_cut",
       true,
       "CheckBox4"},
      {"TabSheet5",
       ParCoordinates,
       496,
       "EditFont5",
       {{"EditSize5", 0, 854}, {"EditSize51", 1, 853}},
       {},
       nullptr,
       false,
       "CheckBox5"},
      {"TabSheet6", ParWarranty, 497, "EditFont6", {{"EditSize6", 0, 864}}, {}, nullptr, false, "CheckBox6"},
      {"TabSheet7",
       ParMounting,
       498,
       "EditFont7",
       {{"EditSize7", 0, 854}, {"EditSize71", 1, 857}, {"EditSize72", 2, 853}},
       {{"ComboLine71", 0, 855}, {"ComboLine72", 1, 858}},
       nullptr,
       false,
       "CheckBox7"},
  };
  return specs;
}

// The numbers are positions in Specs, not parameter rows: the warranty is tab 5 here but has its
// own row number in the database.
int PageOfSheet(SheetKind sheet) {
  switch (sheet) {
    case SheetKind::Fax:
      return 0;
    case SheetKind::Picture:
      return 1;
    case SheetKind::WorkingDrawing:
      return 2;
    case SheetKind::Panels:
      return 3;
    case SheetKind::Coordinates:
      return 4;
    case SheetKind::Warranty:
      return 5;
    case SheetKind::Mounting:
      return 6;
  }
  return 0;
}

constexpr vls::TextId TextMillimetres{859}, TextNone{1706}, TextHideShrink{1887}, TextBarcode{1888};

// Line widths with "." in every language.
QString WidthText(double width) { return FloatToSqlText(width); }

}  // namespace

TFormPrintPar::TFormPrintPar(Database& db, const TextTable& texts, QWidget* parent)
    : QDialog(parent), m_db(db), m_texts(texts) {
  setObjectName(QStringLiteral("FormPrintPar"));
  setWindowTitle(Text(txt::PrintSettingsPrint));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  setFont(f);
  Build();
}

QString TFormPrintPar::Text(vls::TextId id) const { return m_texts.text(id); }

void TFormPrintPar::Build() {
  auto* outer = new QVBoxLayout(this);
  PageControlSheets = new QTabWidget(this);
  PageControlSheets->setObjectName(QStringLiteral("PageControl1"));
  outer->addWidget(PageControlSheets, 1);
  // The unit is part of the item text, so Changes hands it to LineWidthValue together with the
  // number.
  const QStringList widths = {
      QStringLiteral("0.1") + Text(TextMillimetres), QStringLiteral("0.3") + Text(TextMillimetres),
      QStringLiteral("0.7") + Text(TextMillimetres), QStringLiteral("1") + Text(TextMillimetres),
      QStringLiteral("1.5") + Text(TextMillimetres), QString()};
  for (const PageSpec& spec : Specs()) {
    Page page;
    page.row = spec.row;
    page.tab = new QWidget(PageControlSheets);
    page.tab->setObjectName(QLatin1StringView(spec.tab));
    auto* form = new QFormLayout(page.tab);
    auto* fontRow = new QHBoxLayout;
    page.font = new QLineEdit(page.tab);
    page.font->setObjectName(QLatin1StringView(spec.font));
    page.font->setReadOnly(true);
    page.fontButton = new QPushButton(QStringLiteral("..."), page.tab);
    // The last character of the tab's name numbers the button: "TabSheet3" gives "ButtonFont3".
    page.fontButton->setObjectName(QStringLiteral("ButtonFont") + QLatin1StringView(spec.tab).right(1));
    connect(page.fontButton, &QPushButton::clicked, this, &TFormPrintPar::ButtonFontClick);
    fontRow->addWidget(page.font, 1);
    fontRow->addWidget(page.fontButton);
    form->addRow(Text(txt::Font), fontRow);
    for (const Field& f : spec.sizes) {
      auto* edit = new QLineEdit(page.tab);
      edit->setObjectName(QLatin1StringView(f.name));
      form->addRow(Text(vls::TextId::FromNumber(f.text)), edit);
      // Keeping the column beside the widget lets Fill and Changes read and write the same place
      // without going back to the table.
      page.sizes.emplace_back(edit, f.column);
    }
    for (const Field& f : spec.lines) {
      auto* box = new QComboBox(page.tab);
      box->setObjectName(QLatin1StringView(f.name));
      // Must be editable: Fill shows the stored width with setEditText, which has no effect on a
      // fixed list, and a stored width need not be among the items.
      box->setEditable(true);
      box->addItems(widths);
      form->addRow(Text(vls::TextId::FromNumber(f.text)), box);
      page.lines.emplace_back(box, f.column);
    }
    if (spec.code) {
      page.code = new QComboBox(page.tab);
      page.code->setObjectName(QLatin1StringView(spec.code));
      // The index of an item is the stored barcode kind, 0 for none up to 3 for QRCode, so
      // reordering the items would change the meaning of saved rows.
      page.code->addItems(
          {Text(TextNone), QStringLiteral("Code39"), QStringLiteral("Code128"), QStringLiteral("QRCode")});
      page.codeInLine4 = spec.codeInLine4;
      form->addRow(Text(TextBarcode), page.code);
    }
    // These two boxes are not part of the parameter rows: Fill sets them from the settings and
    // Accept returns them in the outcome.
    if (spec.row == ParFax || spec.row == ParPicture) {
      auto* box = new QCheckBox(Text(TextHideShrink), page.tab);
      box->setObjectName(spec.row == ParFax ? QStringLiteral("CheckBoxdis_usad_faks")
                                            : QStringLiteral("CheckBoxdis_usad_ris"));
      (spec.row == ParFax ? CheckBoxdis_usad_faks : CheckBoxdis_usad_ris) = box;
      form->addRow(box);
    }
    if (spec.row == ParWarranty) {
      MemoWarranty = new QPlainTextEdit(page.tab);
      MemoWarranty->setObjectName(QStringLiteral("Memo6"));
      MemoWarranty->setMinimumHeight(150);
      MemoWarranty->installEventFilter(this);
      form->addRow(Text(txt::WarrantyPackage), MemoWarranty);
    }
    page.pack = new QCheckBox(Text(txt::AddPrintPackage), page.tab);
    page.pack->setObjectName(QLatin1StringView(spec.pack));
    form->addRow(page.pack);
    PageControlSheets->addTab(page.tab, Text(vls::TextId::FromNumber(spec.caption)));
    // Copies only the pointers and columns; the widgets belong to their Qt parents. Done together
    // with addTab, so a tab and its entry share one index.
    Pages.push_back(page);
  }
  auto* bottom = new QHBoxLayout;
  auto* printerLabel = new QLabel(Text(txt::Printer), this);
  printerLabel->setObjectName(QStringLiteral("Label23"));
  ComboPrinters = new QComboBox(this);
  ComboPrinters->setObjectName(QStringLiteral("ComboPrinters"));
  ButtonOk = new QPushButton(Text(txt::OK), this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(Text(txt::Cancel), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  bottom->addWidget(printerLabel);
  bottom->addWidget(ComboPrinters, 1);
  bottom->addWidget(ButtonOk);
  bottom->addWidget(ButtonCancel);
  outer->addLayout(bottom);
  resize(548, 420);
}

// Returning true swallows the key press before the memo sees it; the type is tested before the
// cast to QKeyEvent.
bool TFormPrintPar::eventFilter(QObject* watched, QEvent* event) {
  // The warranty memo refuses the apostrophe key (a pasted one is kept).
  if (watched == MemoWarranty && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'"))
    return true;
  return QDialog::eventFilter(watched, event);
}

// Loads the stored rows afresh on each call, so edits left from a cancelled run are overwritten
// wherever a field is set here.
void TFormPrintPar::Fill(SheetKind sheet, const Settings& settings, const QStringList& printers,
                         const QString& pdfEntry) {
  const std::map<int, PrintParRow> rows = ReadPrintParams(m_db);
  for (Page& page : Pages) {
    const auto it = rows.find(page.row);
    // A page without a stored row shows the defaults of PrintParRow.
    PrintParRow row;
    if (it != rows.end()) row = it->second;
    page.font->setText(row.namefont);
    for (auto& [edit, column] : page.sizes) edit->setText(QString::number(row.fstyle[std::size_t(column)]));
    for (auto& [box, column] : page.lines)
      box->setEditText(WidthText(row.line[std::size_t(column)]) + Text(TextMillimetres));
    if (page.code) {
      const int kind = page.codeInLine4 ? row.line4 : row.fstyle[4];
      // With four items, a kind of 4 or more leaves the selection as it was, and a negative one
      // clears it. Changes later writes back whatever index is then current.
      if (kind < page.code->count()) page.code->setCurrentIndex(kind < 0 ? -1 : kind);
    }
    page.pack->setChecked(row.line5 == 1);
    if (page.row == ParWarranty) MemoWarranty->setPlainText(row.datatxt);
  }
  // Cleared first so that a second call does not add the printers twice. The PDF entry goes last,
  // so with two printers its index is 2.
  ComboPrinters->clear();
  ComboPrinters->addItems(printers);
  ComboPrinters->addItem(pdfEntry);
  // A saved index beyond the present list selects nothing rather than another printer.
  ComboPrinters->setCurrentIndex(
      settings.printpar >= 0 && settings.printpar < ComboPrinters->count() ? settings.printpar : -1);
  CheckBoxdis_usad_faks->setChecked(settings.dis_usad_faks == 1);
  CheckBoxdis_usad_ris->setChecked(settings.dis_usad_ris == 1);
  // The working drawing, panels and coordinates pages show only when opened from their sheet.
  const int shown = PageOfSheet(sheet);
  // The pages of the other sheets are disabled as well, so that Ctrl+Tab passes them by.
  for (int i : {2, 3, 4}) {
    // Opened for the panels sheet, shown is 3: tab 3 appears while 2 and 4 are hidden. Opened for
    // the fax, all three are hidden.
    PageControlSheets->setTabVisible(i, i == shown);
    PageControlSheets->setTabEnabled(i, i == shown);
  }
  // Comes after the loop because hiding or disabling the current tab makes Qt select another one.
  PageControlSheets->setCurrentIndex(shown);
}

// Yields one change per page, plus one for the printer if an entry is selected: seven pages give
// eight changes, or seven without a printer.
std::vector<PrintParChange> TFormPrintPar::Changes() const {
  std::vector<PrintParChange> changes;
  for (const Page& page : Pages) {
    PrintParChange c;
    c.id_par = page.row;
    c.namefont = page.font->text();
    // Must choose the same column as Fill. For the panels page this leaves fstyle[4] to the size
    // written on the next line.
    if (page.code) (page.codeInLine4 ? c.line4 : c.fstyle[4]) = page.code->currentIndex();
    for (const auto& [edit, column] : page.sizes) c.fstyle[std::size_t(column)] = SizeFieldValue(edit->text());
    for (const auto& [box, column] : page.lines) c.line[std::size_t(column)] = LineWidthValue(box->currentText());
    c.line5 = page.pack->isChecked() ? 1 : 0;
    // With an empty memo, datatxt is left unassigned in the change instead of being set to an
    // empty text.
    if (page.row == ParWarranty && !MemoWarranty->toPlainText().isEmpty()) c.datatxt = MemoWarranty->toPlainText();
    changes.push_back(c);
    if (page.row == ParCoordinates && ComboPrinters->currentIndex() >= 0) {
      PrintParChange printer;
      printer.id_par = ParPrinter;
      printer.fstyle[0] = ComboPrinters->currentIndex();
      changes.push_back(printer);
    }
  }
  return changes;
}

// Saves first and reports afterwards. The printer index is filled in only when an entry is
// selected; otherwise the outcome keeps its default.
PrintParOutcome TFormPrintPar::Accept() {
  SavePrintParams(m_db, Changes());
  PrintParOutcome out;
  out.accepted = true;
  if (ComboPrinters->currentIndex() >= 0) out.printerIndex = ComboPrinters->currentIndex();
  out.hideShrinkFax = CheckBoxdis_usad_faks->isChecked();
  out.hideShrinkPicture = CheckBoxdis_usad_ris->isChecked();
  return out;
}

// Fill has to run before the dialog is shown. Cancelling returns a default outcome and skips the
// save in Accept.
PrintParOutcome TFormPrintPar::Run(SheetKind sheet, const Settings& settings, const QStringList& printers,
                                   const QString& pdfEntry) {
  Fill(sheet, settings, printers, pdfEntry);
  if (exec() != QDialog::Accepted) return {};
  return Accept();
}

// One slot serves the font buttons of all pages: the button clicked is on the current tab, whose
// index also finds the entry in Pages.
void TFormPrintPar::ButtonFontClick() {
  const int index = PageControlSheets->currentIndex();
  if (index < 0 || index >= int(Pages.size())) return;
  Page& page = Pages[std::size_t(index)];
  QFont start(page.font->text());
  // Only the warranty page carries its size into the font dialog and back; elsewhere the family
  // alone is taken and the size fields stay as typed.
  if (page.row == ParWarranty && !page.sizes.empty()) {
    const int size = LeadingInt(page.sizes[0].first->text());
    // Qt accepts only point sizes above zero, so an empty or zero field keeps the font's default
    // size.
    if (size > 0) start.setPointSize(size);
  }
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, this);
  if (!ok) return;
  page.font->setText(chosen.family());
  // A font specified in pixels reports a point size of -1, which must not reach the size field.
  if (page.row == ParWarranty && !page.sizes.empty() && chosen.pointSize() > 0)
    page.sizes[0].first->setText(QString::number(chosen.pointSize()));
}

}  // namespace vls::print::ui

#include "moc_printpardialog.cpp"
