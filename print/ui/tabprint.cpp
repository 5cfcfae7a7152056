/*
 * Builds the print tab's sheet pages, paints the shown sheet into a bitmap and sends sheets to a
 * printer, a PDF or picture files. OrderReloaded copies the order's drawing and cut into members,
 * from which SheetDataFor, WarrantyData and MountingData assemble what a sheet needs. A page
 * change or a sheet option leads to ShowSheet or TabKoordShow, which size the bitmap, then to
 * PaintPage, which calls the painter registered for the sheet. Printing runs PrinterReady, a
 * reload, Setup, ProduceSheet and StorePrinted in that order. Edits of the order go through
 * WriteOrder, followed by a fresh LoadOrderDrawing.
 */
#include "print/ui/tabprint.h"

#include "print/sheetnotes.h"
#include "images/textids.h"
#include "print/textids.h"

#include "platform/ui/elidedlabel.h"
#include "platform/ui/toolicon.h"

#include "construct/cut/ordercut.h"
#include "images/artprint.h"
#include "images/picturestore.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/pointlabels.h"
#include "files/contourexportcommand.h"
#include "platform/canvas.h"
#include "orders/ceilingparts.h"
#include "orders/currentorder.h"
#include "orders/store/orderstore.h"
#include "platform/prompt.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "platform/userfolders.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "orders/scanner/badgecode.h"
#include "print/barcodes.h"
#include "print/cuttingsheet.h"
#include "print/partsdrawing.h"
#include "print/printparams.h"
#include "print/printstore.h"
#include "print/sheetimages.h"
#include "print/ui/printpardialog.h"
#include "texts/texttable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vls::print::ui {

namespace zakaz = vls::records::zakaz;

namespace {

constexpr TextId TextZoomHint = txt::Scale;
constexpr TextId TextFromCorner = txt::FromTheAngle;
constexpr TextId TextDiagonals = txt::Diagonals;
constexpr TextId TextShowCoordinates = txt::ShowCoordinates;
constexpr TextId TextPrintHint = txt::Print;
constexpr TextId TextParamsHint = txt::PrintSettings;
constexpr TextId TextSizesInCoordinates = txt::DimensionsCoordinates;
constexpr TextId TextNext = txt::Next;
constexpr TextId TextPrev = txt::Previous;
constexpr TextId TextPanelCoordinates = txt::ShowTheCoordinates;
constexpr TextId TextMirrorHint = txt::Mirroring;
constexpr TextId TextPageWord = txt::Sheet;
constexpr TextId TextShowColours = txt::ShowColors;
constexpr TextId TextPanelSizes = txt::PartsSizes;
constexpr TextId TextShowPhotoPrint = txt::ShowPhotoprint;
constexpr TextId TextAxesCounter = txt::XYCounterclockwise;
constexpr TextId TextPackHint = txt::PrintingMultiDocuments;
constexpr TextId TextNoPack = txt::PrintPackageNotFormed;
constexpr TextId TextStripsInPartOrders = txt::DividedCeilingStripsInPartOrders;  // %1 the ceiling, %2 its parts
constexpr TextId TextReset = txt::Reset;
constexpr TextId TextPanelLayout0 = txt::CoordinatesTable;
constexpr TextId TextPanelFront = txt::CuttingFaceSide;
constexpr TextId TextPanelBack = txt::CuttingBackSide;
constexpr TextId TextZeroCorner0 = txt::OriginLeftBottom;
constexpr TextId TextAxesClockwise = txt::XYClockwise;
constexpr TextId TextCoordinatesFrom = txt::CoordinatesFrom;
constexpr TextId TextJobFailed = txt::CouldNotPrint;
constexpr TextId TextErrorLog = txt::PrintingErrorsWritten;
constexpr TextId TextPdfWritten = txt::PDFFileWritten;
constexpr TextId TextBadgeRefused = txt::NoBadgeCanPrinted;
constexpr TextId TextFolderMissing = txt::FolderCouldNotMade;
constexpr TextId TextNotWritten = txt::FileNotWrittenNothingPrinted;
constexpr TextId TextSaveHint = txt::SaveFile;
constexpr TextId TextNoPicture = txt::PrintPageNoPicture;
constexpr TextId TextInformation = txt::Information;
constexpr TextId TextNoPrinter = txt::NoPrinterChosenSystem;  // "В системе нет принтера. Записать лист в файл PDF?"

// Text numbers of the page tabs in the order BuildSheetPages adds the pages; they are not
// consecutive, 492 is followed by 495. AddSheetPage picks one by the number of tabs already
// present, so adding, dropping or moving a page needs the same change here, and an eighth page
// would read past the end.
constexpr int PageCaptions[] = {490, 491, 492, 495, 496, 497, 498};

// The parent owns the widget, so nothing here deletes it. The name becomes the Qt object name, by
// which findChild can reach the widget later. Check and Combo below work the same way.
QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1StringView(name));
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool checked = false) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(QLatin1StringView(name));
  c->setChecked(checked);
  return c;
}

// Adding items to an empty box makes the first one current, so a caller that wants another start
// value has to set the index afterwards.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1StringView(name));
  c->addItems(items);
  return c;
}

// Puts an empty row above everything else on the tab and leaves filling it to the caller. The cast
// relies on AddSheetPage having given the tab a QVBoxLayout; on a tab with another layout it would
// be undefined behaviour.
QHBoxLayout* OptionsRow(QWidget* tab) {
  auto* row = new QHBoxLayout;
  static_cast<QVBoxLayout*>(tab->layout())->insertLayout(0, row);
  return row;
}

}  // namespace

SheetImage::SheetImage(QWidget* parent) : QWidget(parent) {}

// Stretches the bitmap to the widget's present size, which is how zooming works:
// ComboBoxZoomChange resizes the widget and leaves the bitmap alone. Before a sheet has been sized
// the bitmap is null and the widget is plain white.
void SheetImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (Bitmap.isNull()) return;
  QRect target = rect();
  // The largest size of the same shape that fits is drawn from the top left corner. An 800 x 1100
  // bitmap in a 400 x 600 widget becomes 400 x 550, and the 50 rows below stay white.
  if (KeepProportions) {
    QSize s = Bitmap.size();
    s.scale(size(), Qt::KeepAspectRatio);
    target = QRect(QPoint(0, 0), s);
  }
  p.drawImage(target, Bitmap);
}

// Changes the flag and the button's look together, without repainting or telling the host; the
// callers do that. setChecked does not emit clicked, so this cannot call the button's handler
// again.
void TabPrint::SetMirror(bool on) {
  MirroredView = on;
  if (ToolButtonMirror) ToolButtonMirror->setChecked(on);
}

// The queue and the producer are made before the widgets, and PaintersChanged comes last because
// it works on PagePrints, which BuildWidgets creates. The references to the database, settings,
// texts and prompt are kept, so those objects must outlive the tab.
TabPrint::TabPrint(Database& db, Settings& settings, SettingsStore* store, const TextTable& texts, Prompt& prompt,
                   const QString& dataFolder, QWidget* page, std::unique_ptr<PrintHost> host)
    : QObject(page),
      m_db(db),
      m_settings(settings),
      m_store(store),
      m_texts(texts),
      m_prompt(prompt),
      m_dataFolder(dataFolder),
      m_host(std::move(host)) {
  setObjectName(QStringLiteral("TabPrintEngine"));
  const QString pdfFolder = PdfFolder();
  // The folder is captured by value, so making a job's printer needs nothing from this object. The
  // queue is a child of the tab and is deleted by the QObject destructor, after the tab's own
  // members.
  m_queue = new PrintJobQueue([pdfFolder](const Printstruct& job) { return MakeJobPrinter(job, pdfFolder); }, this);
  connect(m_queue, &PrintJobQueue::JobFinished, this, &TabPrint::JobFinished);
  connect(&m_host->Order(), &vls::orders::CurrentOrder::changed, this, &TabPrint::FollowOrder);
  // The printer is looked up when a direct document is made, not now, so a later change in the
  // print settings or a switch to PDF takes effect without a new producer.
  m_producer = std::make_unique<SheetProducer>(m_painters, m_queue,
                                               [this] { return MakeDirectDocument(ChosenPrinter(), PdfFolder()); });
  BuildWidgets(page);
  PaintersChanged();
}

// The order matters: first the signals are cut, so that no result reaches a half-destroyed tab,
// then the running job is waited for and the queue stopped, and only then are the pictures
// deleted, when no job is left that could still read them.
TabPrint::~TabPrint() {
  // Closing waits for the job that prints (its report has no window left to
  // go to); the sheet images go with the program.
  disconnect(m_queue, nullptr, this, nullptr);
  m_queue->WaitForRunning();
  m_queue->Stop();
  QDir images(ImageFolder());
  for (const QString& name : images.entryList({QStringLiteral("*.png")}, QDir::Files)) images.remove(name);
}

QString TabPrint::Text(vls::TextId id) const { return m_texts.text(id); }
QString TabPrint::PdfFolder() const { return QDir(m_dataFolder).filePath(QStringLiteral("pdf")); }
QString TabPrint::ImageFolder() const { return QDir(m_dataFolder).filePath(QStringLiteral("images/img")); }
QString TabPrint::ErrorLogPath() const { return QDir(m_dataFolder).filePath(QStringLiteral("print_error.txt")); }

// Asks for the system's printers each time, so a printer added or removed while the program runs
// is noticed. Once the user has agreed to PDF files, a missing printer yields a choice that is
// available and marked as pdf; a real printer found later still wins.
PrinterChoice TabPrint::ChosenPrinter() const {
  PrinterChoice choice = ChoosePrinter(SystemPrinterNames(), m_settings.printpar);
  if (!choice.available && m_pdfInstead) choice.available = choice.pdf = true;
  return choice;
}

// Call this before any work on a print: false means there is no printer and the user declined PDF
// files, and the callers then stop without a further message.
bool TabPrint::PrinterReady() {
  if (ChosenPrinter().available) return true;
  // No printer at all: printing would do nothing, so the user is asked.
  if (m_prompt.question(Text(TextInformation), Text(TextNoPrinter).arg(QDir::toNativeSeparators(PdfFolder())),
                        vls::PromptButtons::YesNo) != vls::PromptAnswer::Yes)
    return false;
  // Kept for the life of the tab, so the question is asked once and not again for each order of a
  // pack. A refusal is not remembered, and the next print asks anew.
  m_pdfInstead = true;
  return true;
}

// Creates one page with its hidden note and its scrolled sheet, and hands image and scroll back
// through the reference parameters. The page's object name comes from InfoOf, and ShownSheet and
// PaintersChanged use that name to get from a page to its sheet and back.
QWidget* TabPrint::AddSheetPage(SheetKind sheet, QTabWidget* pages, SheetImage*& image, QScrollArea*& scroll) {
  const SheetInfo& info = InfoOf(sheet);
  auto* page = new QWidget(pages);
  page->setObjectName(QLatin1StringView(info.page));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  scroll = new QScrollArea(page);
  // Made without a parent because setWidget on the next line gives the image to the scroll area,
  // which then owns it.
  image = new SheetImage;
  scroll->setWidget(image);
  scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll->setBackgroundRole(QPalette::Dark);
  // Between the page's options and its sheet: hidden while it has nothing to say.
  auto* note = new QLabel(page);
  note->setObjectName(QStringLiteral("LabelSheetNote"));
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  note->hide();
  layout->addWidget(note);
  layout->addWidget(scroll, 1);
  // count() is read before the tab is added, so the first page takes entry 0 of PageCaptions and
  // the seventh takes entry 6. Giving the page a tab widget as parent does not count as adding a
  // tab.
  pages->addTab(page, Text(vls::TextId::FromNumber(PageCaptions[pages->count()])));
  return page;
}

// The pages must exist before the methods that put options on them, and every widget before the
// Connect methods. Connecting last also means that filling boxes and adding the first tab set off
// no handler.
void TabPrint::BuildWidgets(QWidget* page) {
  // A layout already on the page is reused, and it has to be a QVBoxLayout because the cast is not
  // checked.
  auto* outer = page->layout() ? static_cast<QVBoxLayout*>(page->layout()) : new QVBoxLayout(page);
  outer->setContentsMargins(2, 2, 2, 2);
  BuildToolBar(page, outer);
  BuildSheetPages(page, outer);
  // Item 1 shows the panels from below (the order's fmirror).
  const QStringList sides = {Text(TextPanelBack), Text(TextPanelFront)};
  BuildPicturePage();
  BuildWorkingDrawingPage(sides);
  BuildPanelsPage(sides);
  BuildCoordinatesPage();
  BuildMountingPage();
  ConnectToolBar();
  ConnectDiagonals();
  ConnectSheetOptions();
}

// The three check boxes start from the stored settings; ConnectSheetOptions later writes each
// click back. The print state label takes the room left over at the end of the bar.
void TabPrint::BuildToolBar(QWidget* page, QVBoxLayout* outer) {
  auto* bar = new QWidget(page);
  bar->setObjectName(QStringLiteral("ToolBarPrint"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  ToolPrint = Tool(bar, "ToolPrint", Text(TextPrintHint), Text(TextPrintHint));
  ToolButtonPack = Tool(bar, "ToolButton112", Text(TextPackHint), Text(TextPackHint));
  ToolButtonParams = Tool(bar, "ToolButton58", Text(TextParamsHint), Text(TextParamsHint));
  ToolButtonSave = Tool(bar, "ToolButton60", Text(TextSaveHint), Text(TextSaveHint));
  // Pictures keep the row within the tab's width in every language; print
  // keeps its caption beside its picture.
  vls::ui::SetToolIcon(ToolButtonPack, QStringLiteral("print-pack"));
  vls::ui::SetToolIcon(ToolButtonParams, QStringLiteral("print-params"));
  vls::ui::SetToolIcon(ToolButtonSave, QStringLiteral("save"));
  ToolPrint->setIcon(vls::ui::ToolIcon(QStringLiteral("print")));
  ToolPrint->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ComboBoxZoom = Combo(bar, "ComboBox3", {"50%", "75%", "100%", "150%", "200%", "300%", "400%"});
  ComboBoxZoom->setEditable(true);
  // Entry 2 is "100%", the scale at which each sheet is first shown. ShowFullSize finds the entry
  // by its text, so that text has to stay in the list.
  ComboBoxZoom->setCurrentIndex(2);
  ComboBoxZoom->setToolTip(Text(TextZoomHint));
  CheckRazm = Check(bar, "CheckRazm", Text(TextSizesInCoordinates), m_settings.fl_razmview);
  CheckBoxColorView = Check(bar, "CheckBoxColorView", Text(TextShowColours), m_settings.fl_colorview);
  CheckBoxFotoView = Check(bar, "CheckBoxFotoView", Text(TextShowPhotoPrint), m_settings.fl_fotoprint);
  // The state of the print jobs ("PDF file written: <path>") changes while
  // the tab is open: it is shortened to the room left, never widening the window.
  LabelPrintState = new vls::ui::ElidedLabel(bar);
  LabelPrintState->setObjectName(QStringLiteral("LabelPrintState"));
  // A long file path must not widen the window past the screen: the label
  // takes the room it is given and shows the whole text as its tip.
  LabelPrintState->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The order of this list is the order of the widgets in the bar, from left to right.
  for (QWidget* w : std::initializer_list<QWidget*>{ToolPrint, ToolButtonPack, ToolButtonParams, ToolButtonSave,
                                                    ComboBoxZoom, CheckRazm, CheckBoxColorView, CheckBoxFotoView})
    barLayout->addWidget(w);
  barLayout->addWidget(LabelPrintState, 1);
  outer->addWidget(bar);
}

// The order of these calls fixes both the tab order and the captions taken from PageCaptions. The
// currentChanged signal of the first added tab goes unheard, as ConnectToolBar runs later.
void TabPrint::BuildSheetPages(QWidget* page, QVBoxLayout* outer) {
  PagePrints = new QTabWidget(page);
  PagePrints->setObjectName(QStringLiteral("PagePrints"));
  // A click on the page tabs takes the focus, so the arrow keys go on turning pages.
  PagePrints->tabBar()->setFocusPolicy(Qt::StrongFocus);
  outer->addWidget(PagePrints, 1);
  TabFaks = AddSheetPage(SheetKind::Fax, PagePrints, ImageFaks, ScrollBoxFaks);
  // The fax image alone keeps its shape when resized; the others fill their whole widget.
  ImageFaks->KeepProportions = true;
  TabRis = AddSheetPage(SheetKind::Picture, PagePrints, ImageRis, ScrollBoxRis);
  TabRabRis = AddSheetPage(SheetKind::WorkingDrawing, PagePrints, ImageRab, ScrollBoxRab);
  TabSheetPanels = AddSheetPage(SheetKind::Panels, PagePrints, ImagePanels, ScrollBoxPanels);
  TabKoord = AddSheetPage(SheetKind::Coordinates, PagePrints, ImageKoord, ScrollBoxKoord);
  TabGar = AddSheetPage(SheetKind::Warranty, PagePrints, ImageGar, ScrollBoxGar);
  TabMont = AddSheetPage(SheetKind::Mounting, PagePrints, ImageMont, ScrollBoxMont);
}

// A diagonal tree of the picture or working-drawing page.
void TabPrint::DiagonalTree(QWidget* tab, const char* panelName, const char* labelName, const char* treeName,
                            const char* resetName, QWidget*& panel, QTreeWidget*& tree, QPushButton*& reset) {
  // Builds the panel with label, reset button and tree, returns the three through the reference
  // parameters, and then moves the tab's sheet into a row beside the panel.
  panel = new QWidget(tab);
  panel->setObjectName(QLatin1StringView(panelName));
  auto* l = new QVBoxLayout(panel);
  l->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(Text(TextFromCorner), panel);
  label->setObjectName(QLatin1StringView(labelName));
  reset = new QPushButton(Text(TextReset), panel);
  reset->setObjectName(QLatin1StringView(resetName));
  tree = new QTreeWidget(panel);
  tree->setObjectName(QLatin1StringView(treeName));
  tree->setHeaderHidden(true);
  l->addWidget(label);
  l->addWidget(reset);
  l->addWidget(tree, 1);
  panel->setFixedWidth(170);
  // The tree stands at the left of the sheet, below the page's options.
  auto* box = static_cast<QVBoxLayout*>(tab->layout());
  // Only direct children are searched, which finds the scroll area that AddSheetPage put on the
  // tab and nothing nested deeper. Its place in the layout is noted before it is removed: with the
  // options row at 0 and the note at 1, the sheet stands at 2 and the new row goes in at 2.
  QScrollArea* sheet = tab->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  const int at = box->indexOf(sheet);
  box->removeWidget(sheet);
  auto* row = new QHBoxLayout;
  row->addWidget(panel);
  row->addWidget(sheet, 1);
  box->insertLayout(at, row, 1);
}

void TabPrint::BuildPicturePage() {
  QHBoxLayout* row = OptionsRow(TabRis);
  ToolButtonMirror = Tool(TabRis, "ToolButton98", Text(TextMirrorHint), Text(TextMirrorHint));
  ToolButtonMirror->setCheckable(true);
  // Starts ticked because the tree panel starts visible. The panel follows the box's toggled
  // signal, which fires on a change only, so the two must agree from the start.
  CheckBoxDiagDrawing = Check(TabRis, "CheckBoxDiag1", Text(TextDiagonals), true);
  row->addWidget(ToolButtonMirror);
  row->addWidget(CheckBoxDiagDrawing);
  row->addStretch(1);
  DiagonalTree(TabRis, "PanelDiag1", "Label298", "TreeViewDiag1", "Button25", PanelDiagDrawing, TreeViewDiagDrawing,
               ButtonResetDiag);
}

// The options row goes in before DiagonalTree runs, so the tree and the sheet end up below it. The
// second entry of sides has index 1, the value OrderReloaded and WriteMirror use for a mirrored
// order.
void TabPrint::BuildWorkingDrawingPage(const QStringList& sides) {
  QHBoxLayout* row = OptionsRow(TabRabRis);
  CheckKoord = Check(TabRabRis, "CheckKoord", Text(TextShowCoordinates), m_settings.fl_checkkoord);
  ComboMirrorWork = Combo(TabRabRis, "ComboMirror1", sides);
  CheckBoxDiag = Check(TabRabRis, "CheckBoxDiag", Text(TextDiagonals), true);
  row->addWidget(CheckKoord);
  row->addWidget(ComboMirrorWork);
  row->addWidget(CheckBoxDiag);
  row->addStretch(1);
  DiagonalTree(TabRabRis, "PanelDiag", "Label49", "TreeViewDiag", "ButtonCancel", PanelDiag, TreeViewDiag,
               ButtonCancel);
}

void TabPrint::BuildPanelsPage(const QStringList& sides) {
  QHBoxLayout* row = OptionsRow(TabSheetPanels);
  RadioPolotn = new QGroupBox(TabSheetPanels);
  RadioPolotn->setObjectName(QStringLiteral("RadioPolotn"));
  auto* radios = new QHBoxLayout(RadioPolotn);
  radios->setContentsMargins(2, 2, 2, 2);
  // Without a stored layout the first button is chosen. A stored number outside 0 to 4 checks no
  // button, and PanelsLayout then falls back to 0.
  const int chosen = m_settings.typeprint.value_or(0);
  for (int i = 0; i < 5; ++i) {
    // The five captions must have consecutive text numbers, because button i takes the first
    // number plus i. The same i goes into the object name, by which PanelsLayout finds the button
    // again.
    auto* r = new QRadioButton(Text(vls::TextId::FromNumber(TextPanelLayout0.number() + i)), RadioPolotn);
    r->setObjectName(QStringLiteral("RadioPolotn%1").arg(i));
    r->setChecked(i == chosen);
    radios->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this, i] {
      // While the tab is not active a click neither changes the setting nor repaints.
      if (!m_host->TabActive()) return;
      m_settings.typeprint = i;
      StoreOption("typeprint", QString::number(i));
      ShowSheet(SheetKind::Panels);
    });
  }
  row->addWidget(RadioPolotn);
  auto* row2 = new QHBoxLayout;
  // Position 1 puts the second row right under the first options row and above the sheet's note.
  static_cast<QVBoxLayout*>(TabSheetPanels->layout())->insertLayout(1, row2);
  CheckPolKoord = Check(TabSheetPanels, "CheckPolKoord", Text(TextPanelCoordinates), true);
  CheckRazmPolotn = Check(TabSheetPanels, "CheckRazmPolotn", Text(TextPanelSizes), true);
  ComboMirrorPanels = Combo(TabSheetPanels, "ComboMirror2", sides);
  QStringList corners;
  for (int i = 0; i < 4; ++i) corners << Text(vls::TextId::FromNumber(TextZeroCorner0.number() + i));
  Combotype_zero_coord = Combo(TabSheetPanels, "Combotype_zero_coord", corners);
  // A stored corner outside the four entries falls back to the first: both -1 and 4 give 0, while
  // 3 selects the last entry.
  Combotype_zero_coord->setCurrentIndex(
      m_settings.type_zero_coord >= 0 && m_settings.type_zero_coord < 4 ? m_settings.type_zero_coord : 0);
  ComboBoxort_direction =
      Combo(TabSheetPanels, "ComboBoxort_direction", {Text(TextAxesCounter), Text(TextAxesClockwise)});
  // Only a stored 1 selects the second direction; no value, or any other number, gives the first.
  ComboBoxort_direction->setCurrentIndex(m_settings.ort_direction.value_or(0) == 1 ? 1 : 0);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckPolKoord, CheckRazmPolotn, ComboMirrorPanels,
                                                    Combotype_zero_coord, ComboBoxort_direction})
    row2->addWidget(w);
  row2->addStretch(1);
}

// Builds the bar that turns pages within the coordinates sheet. Its texts and button states are
// set by TabKoordShow and the two click handlers, from m_paging.
void TabPrint::BuildCoordinatesPage() {
  PanelKoord = new QWidget(TabKoord);
  PanelKoord->setObjectName(QStringLiteral("PanelKoord2"));
  auto* row = new QHBoxLayout(PanelKoord);
  row->setContentsMargins(0, 0, 0, 0);
  LabelKoord = new QLabel(PanelKoord);
  LabelKoord->setObjectName(QStringLiteral("LabelKoord2"));
  ButtonPrevKoord = new QPushButton(Text(TextPrev), PanelKoord);
  ButtonPrevKoord->setObjectName(QStringLiteral("ButtonPrevKoord"));
  ButtonNextKoord = new QPushButton(Text(TextNext), PanelKoord);
  ButtonNextKoord->setObjectName(QStringLiteral("ButtonNextKoord"));
  row->addWidget(LabelKoord);
  row->addWidget(ButtonPrevKoord);
  row->addWidget(ButtonNextKoord);
  row->addStretch(1);
  static_cast<QVBoxLayout*>(TabKoord->layout())->insertWidget(0, PanelKoord);
  // Hidden until TabKoordShow finds, through PanelShown, that the bar is needed.
  PanelKoord->hide();
}

void TabPrint::BuildMountingPage() {
  QHBoxLayout* row = OptionsRow(TabMont);
  auto* label = new QLabel(Text(TextCoordinatesFrom), TabMont);
  label->setObjectName(QStringLiteral("LabelAngMont"));
  // Empty at first: the entries are the point names of the drawing, which OrderReloaded fills in
  // anew for each order.
  EditAngMont = Combo(TabMont, "EditAngMont", {});
  row->addWidget(label);
  row->addWidget(EditAngMont);
  row->addStretch(1);
}

void TabPrint::ConnectToolBar() {
  connect(ToolPrint, &QToolButton::clicked, this, &TabPrint::ToolPrintClick);
  connect(ToolButtonPack, &QToolButton::clicked, this, &TabPrint::ToolButtonPackClick);
  connect(ToolButtonParams, &QToolButton::clicked, this, &TabPrint::ToolButtonParamsClick);
  connect(ToolButtonSave, &QToolButton::clicked, this, &TabPrint::ToolButtonSaveClick);
  // The zoom box can be typed in, so this runs at every keystroke and not just when an entry is
  // picked.
  connect(ComboBoxZoom, &QComboBox::currentTextChanged, this, &TabPrint::ComboBoxZoomChange);
  // Only the user's page change reaches here: the pages switched on or off
  // move the current page under a signal blocker.
  connect(PagePrints, &QTabWidget::currentChanged, this, [this](int index) {
    // Remembered so that PaintersChanged can return to the page the user picked after it had to be
    // switched off for a time.
    m_chosenPage = index;
    SheetPageShown();
  });
}

void TabPrint::ConnectDiagonals() {
  // Although the two coordinate buttons belong to another page, they are connected here along with
  // the tree controls.
  connect(ButtonNextKoord, &QPushButton::clicked, this, &TabPrint::ButtonNextKoordClick);
  connect(ButtonPrevKoord, &QPushButton::clicked, this, &TabPrint::ButtonPrevKoordClick);
  connect(CheckBoxDiag, &QCheckBox::toggled, PanelDiag, &QWidget::setVisible);
  connect(CheckBoxDiagDrawing, &QCheckBox::toggled, PanelDiagDrawing, &QWidget::setVisible);
  // This signal reports a change made by code as well as one made by the user, which is why
  // FillTree blocks it and TreeChanged also looks at m_filling.
  connect(TreeViewDiag, &QTreeWidget::itemChanged, this, [this] { TreeChanged(TreeViewDiag); });
  connect(TreeViewDiagDrawing, &QTreeWidget::itemChanged, this, [this] { TreeChanged(TreeViewDiagDrawing); });
  connect(ButtonCancel, &QPushButton::clicked, this, &TabPrint::ResetDiagonals);
  connect(ButtonResetDiag, &QPushButton::clicked, this, &TabPrint::ResetDiagonals);
  // The picture's mirror is a matter of the view: it is passed to the host and repainted, but not
  // written to the order. The mirror boxes of the next two lines do write it, through WriteMirror.
  connect(ToolButtonMirror, &QToolButton::clicked, this, [this] {
    SetMirror(!MirroredView);
    m_host->MirrorChanged(MirroredView);
    PaintPage(SheetKind::Picture);
  });
  // activated fires for a user's choice only. OrderReloaded can therefore set the index of these
  // boxes without writing the value back to the order.
  connect(ComboMirrorWork, &QComboBox::activated, this, [this] { WriteMirror(ComboMirrorWork); });
  connect(ComboMirrorPanels, &QComboBox::activated, this, [this] { WriteMirror(ComboMirrorPanels); });
}

void TabPrint::ConnectSheetOptions() {
  // Connects a box to a boolean field of the settings. The field is captured by reference and the
  // name as a bare pointer, so pass a field that outlives the tab and a string literal, as the
  // three calls below do.
  auto option = [this](QCheckBox* box, const char* name, bool& member, bool repaint) {
    connect(box, &QCheckBox::clicked, this, [this, name, &member, repaint] {
      if (!m_host->TabActive()) return;
      member = !member;
      // The setting is stored before the sheet is painted again, so a painter that reads the
      // settings sees the new value.
      StoreOption(name, member ? QStringLiteral("1") : QStringLiteral("0"));
      if (repaint) RefreshPrintViews();
    });
  };
  option(CheckBoxColorView, "fl_colorview", m_settings.fl_colorview, true);
  option(CheckBoxFotoView, "fl_fotoprint", m_settings.fl_fotoprint, true);
  option(CheckRazm, "fl_razmview", m_settings.fl_razmview, true);
  connect(CheckKoord, &QCheckBox::clicked, this, [this] {
    if (!m_host->TabActive()) return;
    // Here the value is taken from the box itself, and only the working drawing is repainted,
    // whichever page is shown.
    m_settings.fl_checkkoord = CheckKoord->isChecked();
    ShowSheet(SheetKind::WorkingDrawing);
    StoreOption("fl_checkkoord", CheckKoord->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  });
  // These two boxes have no stored setting; they start ticked each time the tab is built.
  connect(CheckPolKoord, &QCheckBox::clicked, this, [this] { ShowSheet(SheetKind::Panels); });
  connect(CheckRazmPolotn, &QCheckBox::clicked, this, [this] { ShowSheet(SheetKind::Panels); });
  // After either list closes the keys scroll the panels sheet again.
  auto focusSheet = [this] {
    if (ScrollBoxPanels->isVisible()) ScrollBoxPanels->setFocus(Qt::OtherFocusReason);
  };
  // The index of the list is the stored value itself, so the order of the entries must not change,
  // or stored settings would come to mean another corner.
  connect(Combotype_zero_coord, &QComboBox::activated, this, [this, focusSheet](int index) {
    if (m_host->TabActive()) {
      m_settings.type_zero_coord = index;
      StoreOption("type_zero_coord", QString::number(index));
      ShowSheet(SheetKind::Panels);
    }
    focusSheet();
  });
  connect(ComboBoxort_direction, &QComboBox::activated, this, [this, focusSheet](int index) {
    if (m_host->TabActive()) {
      m_settings.ort_direction = index;
      StoreOption("ort_direction", QString::number(index));
      ShowSheet(SheetKind::Panels);
    }
    focusSheet();
  });
  // The chosen point is not stored either. MountingData reads it from the box when the sheet is
  // painted.
  connect(EditAngMont, &QComboBox::activated, this, [this] { ShowSheet(SheetKind::Mounting); });
}

// Runs after the user turns to a page, and after PaintersChanged has ended on a different one. It
// paints the sheet and then decides whether the print button can be used.
void TabPrint::SheetPageShown() {
  const auto sheet = ShownSheet();
  if (!sheet) return;
  // The mounting sheet is shown unmirrored: the mirror is turned off before painting and the host
  // is told, so it stays off when the user goes back to the picture.
  if (*sheet == SheetKind::Mounting && MirroredView) {
    SetMirror(false);
    m_host->MirrorChanged(false);
  }
  if (*sheet == SheetKind::Coordinates)
    TabKoordShow();
  else
    ShowSheet(*sheet);
  ToolPrint->setEnabled(Printable(*sheet));
}

// Enables just the pages whose sheet has a painter. Call it again whenever painters are added or
// removed, since nothing else updates the tabs.
void TabPrint::PaintersChanged() {
  // Enabling or disabling a tab can move the current page each time, and each
  // move paints a sheet: the sheet now shown is painted once, afterwards.
  const int before = PagePrints->currentIndex();
  {
    const QSignalBlocker quiet(PagePrints);
    for (SheetKind sheet : AllSheets) {
      // The page is found by object name, not by position, so the tabs need not stand in the order
      // of AllSheets. A name with no page gives index -1 and is passed over.
      const int index = PagePrints->indexOf(PagePrints->findChild<QWidget*>(QLatin1StringView(InfoOf(sheet).page)));
      if (index >= 0) PagePrints->setTabEnabled(index, m_painters.Has(sheet));
    }
    // Switching a page off moves the current one along: the page last chosen
    // (the fax page at start) comes back once it is on, else the first page that is.
    const int pages = PagePrints->count();
    int target =
        m_chosenPage >= 0 && m_chosenPage < pages && PagePrints->isTabEnabled(m_chosenPage) ? m_chosenPage : -1;
    // Runs only if the chosen page is off. With page 0 chosen but just pages 2 and 4 enabled, the
    // target becomes 2. If no page is enabled the target stays -1 and the current page is left
    // alone.
    for (int i = 0; target < 0 && i < pages; ++i)
      if (PagePrints->isTabEnabled(i)) target = i;
    if (target >= 0) PagePrints->setCurrentIndex(target);
  }
  // The signal was blocked above, so the handler for a page change is called by hand, and only if
  // the current page really differs.
  if (PagePrints->currentIndex() != before) SheetPageShown();
  const auto shown = ShownSheet();
  // Repeated even when the page stayed the same, because its own painter may have come or gone.
  ToolPrint->setEnabled(shown && Printable(*shown));
}

// One test for the button and for the actual printing. The mounting sheet also needs
// MountingSheetComplete, so it can be shown on screen while it still cannot be printed.
bool TabPrint::Printable(SheetKind sheet) const {
  return m_painters.Has(sheet) && (sheet != SheetKind::Mounting || MountingSheetComplete);
}

// Without a store the change lives only in m_settings and is gone when the program ends. With one,
// sync() is called after each value instead of leaving the writing for later.
void TabPrint::StoreOption(const char* name, const QString& value) {
  if (!m_store) return;
  m_store->setValue(QLatin1StringView(name), value);
  m_store->sync();
}

// Empty when there is no current page or its name belongs to no sheet; callers must test the
// result before using it.
std::optional<SheetKind> TabPrint::ShownSheet() const {
  QWidget* page = PagePrints->currentWidget();
  return page ? SheetOfPage(page->objectName()) : std::nullopt;
}

// There is no default branch, so a compiler can warn when a new sheet kind is not handled. The
// last return only serves values outside the enumeration. ScrollOf is built the same way.
SheetImage* TabPrint::ImageOf(SheetKind sheet) const {
  switch (sheet) {
    case SheetKind::Fax:
      return ImageFaks;
    case SheetKind::Picture:
      return ImageRis;
    case SheetKind::WorkingDrawing:
      return ImageRab;
    case SheetKind::Panels:
      return ImagePanels;
    case SheetKind::Coordinates:
      return ImageKoord;
    case SheetKind::Warranty:
      return ImageGar;
    case SheetKind::Mounting:
      return ImageMont;
  }
  return ImageFaks;
}

QScrollArea* TabPrint::ScrollOf(SheetKind sheet) const {
  switch (sheet) {
    case SheetKind::Fax:
      return ScrollBoxFaks;
    case SheetKind::Picture:
      return ScrollBoxRis;
    case SheetKind::WorkingDrawing:
      return ScrollBoxRab;
    case SheetKind::Panels:
      return ScrollBoxPanels;
    case SheetKind::Coordinates:
      return ScrollBoxKoord;
    case SheetKind::Warranty:
      return ScrollBoxGar;
    case SheetKind::Mounting:
      return ScrollBoxMont;
  }
  return ScrollBoxFaks;
}

// Paints into the bitmap as it stands, without making or sizing it: ShowSheet or TabKoordShow must
// have created one of the right size first. A sheet without a painter comes out blank.
void TabPrint::PaintPage(SheetKind sheet) {
  SheetImage* image = ImageOf(sheet);
  image->Bitmap.fill(Qt::white);
  if (const SheetPainter* painter = m_painters.Find(sheet)) {
    PainterCanvas canvas(image->Bitmap);
    SheetPage page;
    page.canvas = &canvas;
    // No zoom is passed, so the bitmap holds the sheet at full size whatever the zoom box says.
    page.geometry = ScreenGeometry(image->logicalDpiX(), image->logicalDpiY());
    page.orderId = m_host->CurrentOrder();
    page.orderNumber = m_host->OrderNumber();
    // The painter draws just this page of the coordinates, which is why the page buttons can
    // change m_paging and call PaintPage again.
    page.coordinatesPage = m_paging.page;
    (*painter)(page);
  }
  // Only asks Qt for a repaint; the new bitmap reaches the screen later, through paintEvent.
  image->update();
  ShowSheetNote(sheet);
}

// Looks for the label on the page that holds the sheet and hides it again when the note is empty,
// so a note of the previous order does not linger.
void TabPrint::ShowSheetNote(SheetKind sheet) {
  // The scroll area's parent is still the page itself, even where DiagonalTree moved it into a
  // row, because a layout is no widget and never becomes a parent widget.
  QWidget* page = ScrollOf(sheet)->parentWidget();
  auto* note = page ? page->findChild<QLabel*>(QStringLiteral("LabelSheetNote")) : nullptr;
  if (!note) return;
  // Only the two sheets whose note depends on the order read it again.
  SheetData data;
  if (sheet == SheetKind::Panels)
    data = SheetDataFor(ParPanels);
  else if (sheet == SheetKind::Warranty)
    data = SheetDataFor(ParWarranty);
  const QString text = SheetNote(sheet, data, m_texts);
  note->setText(text);
  note->setVisible(!text.isEmpty());
}

// Shows a sheet from scratch: full size, a new bitmap, then the painter. The coordinates sheet has
// its own height and page count and is passed on to TabKoordShow.
void TabPrint::ShowSheet(SheetKind sheet) {
  if (sheet == SheetKind::Coordinates) {
    TabKoordShow();
    return;
  }
  // The panels sheet is drawn even without an order row. The others stop here and leave what was
  // last painted, when the list is empty or the order has no row.
  const bool guarded = sheet != SheetKind::Panels;
  if (guarded && (!m_host->OrderListHasRows() || !m_host->OrderRow() || m_host->OrderRow()->isEmpty())) return;
  ShowFullSize();
  SheetImage* image = ImageOf(sheet);
  const SheetGeometry g = ScreenGeometry(image->logicalDpiX(), image->logicalDpiY());
  const QSize size = PageSize(g);
  image->resize(size);
  // A fresh QImage has undefined pixels; PaintPage fills it with white before anything is drawn.
  image->Bitmap = QImage(size, QImage::Format_RGB32);
  PaintPage(sheet);
}

void TabPrint::RefreshPrintViews() {
  if (const auto sheet = ShownSheet()) ShowSheet(*sheet);
}

// Resizes the widget and lets paintEvent stretch the bitmap, so no painter runs and no order data
// is read. At "200%" the sheet is shown twice as large from the same pixels.
void TabPrint::ComboBoxZoomChange() {
  const auto sheet = ShownSheet();
  if (!sheet) return;
  SheetImage* image = ImageOf(*sheet);
  const SheetGeometry g =
      ScreenGeometry(image->logicalDpiX(), image->logicalDpiY(), ZoomFactor(ComboBoxZoom->currentText()));
  // The coordinates sheet has a page height of its own. With the A4 height its bitmap would be
  // squeezed or stretched, because that image does not keep its proportions.
  image->resize(PageSize(g, *sheet == SheetKind::Coordinates ? CoordinatesPageHeightCm : A4HeightCm));
  image->update();
}

// Reads the layout from the buttons and not from m_settings.typeprint, so what is printed is what
// the page shows as chosen.
int TabPrint::PanelsLayout() const {
  for (int i = 0; i < 5; ++i)
    if (auto* r = RadioPolotn->findChild<QRadioButton*>(QStringLiteral("RadioPolotn%1").arg(i)); r && r->isChecked())
      return i;
  return 0;
}

// --- the drawing reload

void TabPrint::OrderReloaded(const vls::orders::OrderRecord& order, const vls::drawing::DrawingState& drawing) {
  // Everything taken from the former order is reset first, so an order without a valid drawing or
  // without a cut does not keep values of the one before. The text is kept too, because
  // MountingData must describe the same drawing that was loaded here.
  m_drawingText = order.bform;
  m_cutX.clear();
  m_cutY.clear();
  m_seams.clear();
  m_seamCount = 0;
  m_panels.clear();
  // With no cut there is no last panel, hence -1. With one, the value is the number of seams:
  // three seams give 3, the index of the fourth panel counted from 0.
  m_lastPanel = -1;
  m_stripsLaid = false;
  m_panelsMirrored = order.fmirror != 0;
  m_shrinkAcross = order.kusad;
  m_shrinkAlong = order.kusady;
  // The result may be missing or not have run, so both are tested here and again below before its
  // layout is used.
  const vls::cut::CutStageResult* cut = m_host->Cut();
  if (cut && cut->ran) {
    m_cutX = cut->layout.cutX;
    m_cutY = cut->layout.cutY;
    m_seamCount = cut->layout.seamCount;
    for (const vls::cut::SeamEnd& e : cut->layout.seamEnds) m_seams.push_back({e.strip, e.x, e.y});
    m_stripsLaid = cut->layout.stripsLaid;
    m_lastPanel = cut->layout.seamCount;
    for (const std::vector<vls::cut::CutPoint>& outline : cut->layout.pieceOutlines) {
      vls::files::PanelOutline panel;
      for (const vls::cut::CutPoint& p : outline) panel.append({p.name, p.strip, p.x, p.y});
      m_panels.append(panel);
    }
  }
  m_vertexCount = drawing.DrawingValid ? vls::drawing::TotalPointCount(drawing.ContourX) : 0;
  m_contourX.clear();
  m_contourY.clear();
  m_pointNames.clear();
  if (drawing.DrawingValid) {
    m_contourX = drawing.ContourX;
    m_contourY = drawing.ContourY;
    m_pointNames = vls::drawing::PointNames(drawing.ContourX, false);
  }
  // This copy is the base from which SheetDataFor starts for each sheet. Both the drawing and the
  // cut have to be in it before anything is painted below.
  m_sheetDrawing = SheetData();
  CopyDrawing(m_sheetDrawing, drawing);
  if (cut && cut->ran) {
    CopyCut(m_sheetDrawing, cut->layout);
    m_sheetDrawing.cutting = m_host->SeamCaption(*cut, drawing);
  }
  // Any nonzero fmirror selects entry 1. Both boxes are set, as they show one and the same value
  // of the order.
  const int side = order.fmirror != 0 ? 1 : 0;
  ComboMirrorWork->setCurrentIndex(side);
  ComboMirrorPanels->setCurrentIndex(side);
  EditAngMont->clear();
  if (drawing.DrawingValid) EditAngMont->addItems(vls::drawing::PointNames(drawing.ContourX, false));
  // Adding names makes the first one current by itself; -1 takes that choice back, so no reference
  // point is chosen until the user picks one.
  EditAngMont->setCurrentIndex(-1);
  // Must come before the repaint, because SheetDataFor takes the ticked diagonals from m_nodes and
  // m_checks, which the trees fill.
  RebuildDiagonalTrees();
  if (m_host->TabActive()) RefreshPrintViews();
}

// The data for the warranty sheet. The number from the order list comes first, and the row's own
// number is used only when that one is empty.
WarrantyInput TabPrint::WarrantyData() const {
  WarrantyInput in;
  in.data = SheetDataFor(ParWarranty);
  // An order the list does not show: the order row's own number.
  if (const RowSet* row = m_host->OrderRow(); in.data.number.isEmpty() && row && !row->isEmpty())
    in.data.number = zakaz::numzaks.in(*row);
  in.today = m_host->Today();
  return in;
}

// Although const, this can write to the database through the host, as pending notes are stored
// first. The row must be read after that, or the sheet would print the old notes.
MountingSheetInput TabPrint::MountingData() const {
  // A pending edit of the crew's notes is stored first: the sheet prints the order's notes.
  m_host->StorePendingNotes();
  MountingSheetInput in;
  in.data = SheetDataFor(ParMounting);
  // The order shown, as the current order holds it (with the notes just
  // stored), and the elements of the drawing the sheet shows: the text its
  // last reload built it from.
  if (const RowSet* row = m_host->OrderRow(); row && !row->isEmpty()) {
    in.verszak = zakaz::numzaks.in(*row);
    in.notes = zakaz::primmont.in(*row);
  }
  in.drawingText = m_drawingText;
  // The order list's own texts when it shows the order.
  if (!in.data.number.isEmpty()) {
    in.listedNumber = in.data.number;
    in.listedClient = in.data.client;
  }
  // Curve points are what remains of all contour points after the corners are taken away. Contours
  // of 10 and 4 points with 12 corners give 2. Without a built drawing the result is 0.
  int points = 0;
  for (const auto& contour : in.data.contourX) points += int(contour.size());
  in.curvePointCount = in.data.drawingBuilt ? points - in.data.cornerCount : 0;
  in.gridOn = m_host->MountGridOn();
  in.gridStepText = m_host->MountGridStep();
  // This is -1 while no point is chosen in the box, and counts from 0 otherwise.
  in.referenceVertex = EditAngMont->currentIndex();
  return in;
}

// Starts from the drawing and cut of the last reload, adds the state of the tab's options and then
// reads the order's part from the database for the given parameter row. It reads anew at each
// call, so a painter should call it once per sheet.
SheetData TabPrint::SheetDataFor(int idPar) const {
  SheetData data = m_sheetDrawing;
  data.options.colorView = CheckBoxColorView->isChecked();
  data.options.mirrored = MirroredView;
  data.options.coordinates = CheckPolKoord->isChecked();
  // Only ticked diagonals are passed on, as pairs of point indices. The double limit keeps the
  // loop inside both lists if they should differ in length.
  for (qsizetype i = 0; i < m_nodes.size() && i < m_checks.size(); ++i)
    if (m_checks[i]) data.diagonals.emplace_back(m_nodes[i].first, m_nodes[i].second);
  const qint64 id = m_host->CurrentOrder();
  LoadOrderPart(data, m_db, id, idPar, m_settings, m_dataFolder, m_settings.SqlServerMode == 1);
  data.paintedArea = m_host.get();
  // Set after the order has been loaded, so the host's number replaces any loaded one. The client
  // is replaced only if the host gives a name, otherwise the loaded one stays.
  data.number = m_host->OrderNumber();
  if (const QString listed = m_host->OrderClient(); !listed.isEmpty()) data.client = listed;
  if (data.spayk && idPar == ParPicture)
    LoadPartsSheet(data, m_db, m_texts, m_host->Films(), m_host->PartsGrid(), m_settings.f_Peres);
  // A divided ceiling's cutting sheet is its part orders' sheets, each read
  // from that order, never from the ceiling's own layout this reload laid.
  if (data.spayk && idPar == ParPanels)
    LoadPartCuttingSheets(data, m_db, m_settings, m_dataFolder, m_settings.SqlServerMode == 1,
                          [this](const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) {
                            return m_host->SeamCaption(cut, drawing);
                          });
  return data;
}

// --- diagonal trees

void TabPrint::RebuildDiagonalTrees() {
  // Both trees show the same choice. Each fill sets the shared m_nodes and m_checks again from the
  // same order, so the second call ends with the values of the first.
  FillTree(TreeViewDiag);
  FillTree(TreeViewDiagDrawing);
}

void TabPrint::FillTree(QTreeWidget* tree) {
  // Signals are blocked because setting texts and check marks would look like ticks by the user
  // and be stored in the order.
  const QSignalBlocker block(tree);
  m_filling = true;
  // Refilled for the same order and outline (after a tick), the tree stays
  // as the user left it: the vertices opened, the chosen node, the scroll.
  const qint64 order = m_host->CurrentOrder();
  // A tree never filled has no such properties and reads them as 0. For order 57 with 8 vertices
  // filled twice, the open branches are kept; a new order or another vertex count starts closed.
  const bool same = tree->property("vlsFilledOrder").toLongLong() == order &&
                    tree->property("vlsFilledVertices").toInt() == m_vertexCount;
  QSet<int> expanded;
  int current = -1;
  const int scrolled = tree->verticalScrollBar() ? tree->verticalScrollBar()->value() : 0;
  // What is open has to be collected before clear() deletes the items. Nodes are remembered by
  // their index, which is the same after refilling because the vertex count is the same.
  if (same) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if ((*it)->isExpanded()) expanded.insert((*it)->data(0, Qt::UserRole).toInt());
    if (tree->currentItem()) current = tree->currentItem()->data(0, Qt::UserRole).toInt();
  }
  tree->setProperty("vlsFilledOrder", order);
  tree->setProperty("vlsFilledVertices", m_vertexCount);
  tree->clear();
  if (m_vertexCount > 0) {
    m_nodes = DiagonalNodes(m_vertexCount, [](int k) { return vls::drawing::PointLabel(k, false); });
    m_checks = QList<bool>(m_nodes.size(), false);
    const vls::RowSet* row = m_host->OrderRow();
    const QSet<int> ticked =
        ParseDiagonalChoice(row && !row->isEmpty() ? zakaz::pdiag.in(*row) : QString(), int(m_nodes.size()));
    QTreeWidgetItem* parent = nullptr;
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
      const DiagonalNodeData& n = m_nodes[i];
      // A negative second marks a vertex, which becomes a top item; the entries after it hang
      // below it until the next vertex. A vertex must therefore come before its diagonals in the
      // list.
      auto* item = n.second < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parent);
      if (n.second < 0) parent = item;
      item->setText(0, n.second < 0 ? vls::drawing::PointLabel(n.first, false) : n.name);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, ticked.contains(int(i)) ? Qt::Checked : Qt::Unchecked);
      // The index into m_nodes and m_checks travels with the item; TreeChanged uses it to find the
      // place of each tick whatever the shape of the tree.
      item->setData(0, Qt::UserRole, int(i));
      m_checks[i] = ticked.contains(int(i));
      if (expanded.contains(int(i))) item->setExpanded(true);
      if (int(i) == current) tree->setCurrentItem(item);
    }
    if (same && tree->verticalScrollBar()) tree->verticalScrollBar()->setValue(scrolled);
  }
  m_filling = false;
}

// Compares all ticks of the changed tree with m_checks and stores them as one text. A change that
// leaves every tick alone, such as a new caption, writes nothing.
void TabPrint::TreeChanged(QTreeWidget* tree) {
  if (m_filling) return;
  QList<bool> ticked(m_checks.size(), false);
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const int index = (*it)->data(0, Qt::UserRole).toInt();
    // Items are matched by their stored index, and an index outside the list is ignored. A partly
    // checked item counts as ticked.
    if (index >= 0 && index < ticked.size()) ticked[index] = (*it)->checkState(0) != Qt::Unchecked;
  }
  if (ticked == m_checks) return;  // the click changed no check box
  m_checks = ticked;
  const qint64 id = m_host->CurrentOrder();
  if (id <= 0) return;
  // One action on the order. Stored from the tree itself, so entries of a
  // former outline are dropped.
  const QString choice = DiagonalChoiceText(ticked);
  // The text is captured by reference, which is sound because it is used during this call. The
  // result decides below whether the trees must go back to the stored ticks.
  const bool stored = WriteOrder([this, &choice](qint64 order) { StoreDiagonalChoice(m_db, order, choice); });
  // The reload that follows rebuilds this tree (a failed choice shows the
  // ticks as stored again): not inside its own change signal.
  QMetaObject::invokeMethod(
      this,
      [this, stored] {
        if (!stored) RebuildDiagonalTrees();
        m_host->LoadOrderDrawing();
      },
      Qt::QueuedConnection);
}

// Stores an empty choice, which clears the ticks in both trees. They are rebuilt only if the write
// went through, while the drawing is loaded again either way.
void TabPrint::ResetDiagonals() {
  const qint64 id = m_host->CurrentOrder();
  if (id > 0 && WriteOrder([this](qint64 order) { StoreDiagonalChoice(m_db, order, QString()); }))
    RebuildDiagonalTrees();
  m_host->LoadOrderDrawing();
}

// Handles both mirror boxes; the one the user changed is passed in. The reload afterwards is not
// tied to the write's success, so the sheets are again based on what the order holds.
void TabPrint::WriteMirror(QComboBox* box) {
  const qint64 id = m_host->CurrentOrder();
  if (id <= 0) return;
  // The mirror travels with the order: marked changed, so the server gets it.
  const bool mirrored = box->currentIndex() == 1;
  WriteOrder([this, mirrored](qint64 order) { vls::orders::OrderStore(m_db).SetMirror(order, mirrored); });
  m_host->LoadOrderDrawing();
}

// --- coordinates page

void TabPrint::CountCoordinates() {
  // Counts the rows from the cut of the last reload and the rows per page from the stored print
  // parameters. Run it again after either changes, before m_paging is used for showing or
  // printing.
  const int rows = CoordinateRowCount(m_cutX, m_seams, m_seamCount);
  const int perPage = CoordinateRowsPerPage(ReadPrintParRow(m_db, ParCoordinates).fstyle[0]);
  m_paging.Reset(rows, perPage);
}

// The signal is blocked because the callers resize the image themselves right after. Without that,
// ComboBoxZoomChange would also resize it.
void TabPrint::ShowFullSize() {
  // Every page is shown at its full size: the zoom box says so, never an
  // empty box or the zoom of a page shown before.
  const QSignalBlocker block(ComboBoxZoom);
  ComboBoxZoom->setCurrentIndex(ComboBoxZoom->findText(QStringLiteral("100%")));
}

// Shows the coordinates from the start: the rows are counted before the buttons, label and painter
// use m_paging, and the bitmap gets the sheet's own height.
void TabPrint::TabKoordShow() {
  ShowFullSize();
  CountCoordinates();
  ButtonPrevKoord->setEnabled(false);
  ButtonNextKoord->setEnabled(m_paging.NextEnabled);
  PanelKoord->setVisible(m_paging.PanelShown());
  LabelKoord->setText(CoordinatePageText(Text(TextPageWord), m_paging.page, m_paging.PageCount()));
  const SheetGeometry g = ScreenGeometry(ImageKoord->logicalDpiX(), ImageKoord->logicalDpiY());
  const QSize size = PageSize(g, CoordinatesPageHeightCm);
  ImageKoord->resize(size);
  ImageKoord->Bitmap = QImage(size, QImage::Format_RGB32);
  PaintPage(SheetKind::Coordinates);
}

// The bitmap made by TabKoordShow is used again, as all pages have the same size, and the zoom the
// user has set is kept. Rows are not counted again, so turning pages reads no print parameters
// here.
void TabPrint::ButtonNextKoordClick() {
  m_paging.Next();
  ButtonPrevKoord->setEnabled(m_paging.PrevEnabled);
  ButtonNextKoord->setEnabled(m_paging.NextEnabled);
  LabelKoord->setText(CoordinatePageText(Text(TextPageWord), m_paging.page, m_paging.PageCount()));
  PaintPage(SheetKind::Coordinates);
}

// The mirror image of the next button: the paging moves first, then buttons, label and sheet are
// taken from its new state.
void TabPrint::ButtonPrevKoordClick() {
  m_paging.Prev();
  ButtonPrevKoord->setEnabled(m_paging.PrevEnabled);
  ButtonNextKoord->setEnabled(m_paging.NextEnabled);
  LabelKoord->setText(CoordinatePageText(Text(TextPageWord), m_paging.page, m_paging.PageCount()));
  PaintPage(SheetKind::Coordinates);
}

// --- printing

QString TabPrint::CardCheckMessage(const RowSet& row) const {
  // One line for each missing entry, so two missing entries give two lines. An empty result means
  // that nothing is missing, and ToolPrintClick relies on that.
  QString message;
  for (int text : MissingCardTexts(row)) message += Text(vls::TextId::FromNumber(text)) + QStringLiteral(" \n");
  return message;
}

// Gathers what a print needs into one value, so a pack prints all its sheets with the same
// settings. The printer is passed in, so that metrics and name come from one and the same choice.
PrintSetup TabPrint::Setup(const PrinterChoice& printer) const {
  PrintSetup setup;
  setup.direct = m_settings.direct_print != 0;
  setup.imageFolder = ImageFolder();
  setup.printer = MetricsOf(printer);
  // JobFinished compares a job's printer name with PdfPrinterName() to recognise a PDF, so the
  // name set here must be that one.
  setup.printerName = printer.pdf ? PdfPrinterName() : printer.name;
  const int pages[5] = {m_settings.n_page1, m_settings.n_page2, m_settings.n_page3, m_settings.n_page4,
                        m_settings.n_page5};
  // A stored count of 0 or less becomes one copy; 3 stays 3.
  for (int i = 0; i < 5; ++i) setup.copies[std::size_t(i)] = std::max(1, pages[i]);
  setup.panelsLayout = PanelsLayout();
  // A copy of the paging as it is now. CountCoordinates has to run before Setup, or the pages of
  // an earlier count would be printed.
  setup.coordinates = m_paging;
  return setup;
}

// The one way by which the tab's own edits reach the order. CurrentOrder runs the write and is
// told that the order's row has changed; false means that nothing was written or that the run
// failed.
bool TabPrint::WriteOrder(const std::function<void(qint64 idZakaz)>& write) {
  vls::orders::CurrentOrder& current = m_host->Order();
  const qint64 id = m_host->CurrentOrder();
  // The host and CurrentOrder must agree on the order. If they differ, the write is refused, so it
  // cannot land on another order.
  if (id <= 0 || current.Id() != id) return false;
  return current.Run([&](int order) {
    write(order);
    return vls::orders::OrderChange::OrderRow(order);
  });
}

// Takes the steps and status read before printing. Marking as printed and moving to production are
// decided apart, and both happen within one Run, so listeners hear of a single change.
bool TabPrint::StorePrinted(int steps, int status) {
  // Recorded once: a sheet printed again writes nothing and tells nothing.
  const bool mark = !(steps & OrderSteps::Printed);
  // With the setting on, an order of status 2 is moved and one of status 3 is not. An order
  // already marked and at status 3 leaves at the next line without a write.
  const bool move = m_settings.auto_status_onprint == 1 && status < 3;
  if (!mark && !move) return true;
  vls::orders::CurrentOrder& current = m_host->Order();
  const qint64 id = m_host->CurrentOrder();
  if (id <= 0 || current.Id() != id) return false;
  if (move) QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor on every way out, an exception included. It tests the same flag
  // as the line before, so that each override is matched by one restore.
  const auto restore = qScopeGuard([move] {
    if (move) QApplication::restoreOverrideCursor();
  });
  return current.Run([&](int order) {
    if (mark) MarkPrinted(m_db, order, steps);
    const bool moved = move && m_host->MoveToProduction(order);
    // If the order was already marked and the move did not happen, an empty change is returned, so
    // no row is reported as changed.
    vls::orders::OrderChange change =
        mark || moved ? vls::orders::OrderChange::OrderRow(order) : vls::orders::OrderChange();
    // A new status may move the order (and its part orders with it) in the list.
    change.list = moved;
    return change;
  });
}

// Prints one sheet and collects its messages in log without showing them, so a pack can report
// everything at once. The result is true only if the sheet was really produced, and the callers
// mark the order by it.
bool TabPrint::ProduceSheet(SheetKind sheet, const PrintSetup& setup, QStringList& log) {
  if (!Printable(sheet)) return false;
  OrderToPrint order;
  order.id = m_host->CurrentOrder();
  order.number = m_host->OrderNumber();
  const SheetResult result = m_producer->Produce(sheet, order, setup);
  log << result.errors;
  for (const QString& file : result.unwritten) log << Text(TextNotWritten).arg(QDir::toNativeSeparators(file));
  if (result.folderMissing) log << Text(TextFolderMissing).arg(setup.imageFolder);
  return result.produced;
}

// Writes the file before showing the message, because the message names the path. An empty log
// does nothing, so callers need not test it.
void TabPrint::ShowLog(const QStringList& log) {
  if (log.isEmpty()) return;
  const QString path = ErrorLogPath();
  WritePrintErrorLog(path, log);
  // Both values go into one arg call, which fills the places in a single pass. With two calls in a
  // row, a "%1" inside the path or an error text could be replaced as well.
  m_prompt.warning(QString(), Text(TextErrorLog).arg(QDir::toNativeSeparators(path), log.join(u'\n')));
}

// Checks first, then reloads, prints and records. Problems met while printing are gathered and
// shown at the end, after the order has been marked.
void TabPrint::ToolPrintClick() {
  const auto sheet = ShownSheet();
  if (!sheet || !Printable(*sheet)) return;
  const RowSet* row = m_host->OrderRow();
  if (!row || row->isEmpty()) return;
  // With this setting on, an order with missing card entries is not printed at all. A divided
  // ceiling is exempt from the check.
  if (m_settings.dis_print_wdata == 1 && !zakaz::spayk.in(*row)) {
    const QString message = CardCheckMessage(*row);
    if (!message.isEmpty()) {
      m_prompt.information(QString(), message);
      return;
    }
  }
  if (!PrinterReady()) return;
  // The reload comes before the count and the setup, so the printed sheet follows the order as
  // stored now and not as it was when the page was last shown.
  m_host->LoadOrderDrawing();
  const PrinterChoice printer = ChosenPrinter();
  if (*sheet == SheetKind::Coordinates) CountCoordinates();
  // The row is fetched anew, as the reload may have replaced it, and the steps and status must be
  // those before this print. With no row both count as 0.
  row = m_host->OrderRow();
  const int steps = row && !row->isEmpty() ? zakaz::steps.in(*row) : 0;
  const int status = row && !row->isEmpty() ? zakaz::nsatzak.in(*row) : 0;
  QStringList log;
  bool marked = false;
  try {
    // If an exception is thrown, marked keeps its false and the order is not recorded as printed;
    // the message goes to the log.
    marked = ProduceSheet(*sheet, Setup(printer), log) &&
             (*sheet == SheetKind::WorkingDrawing || *sheet == SheetKind::Panels);
  } catch (const std::exception& e) {
    log << QString::fromUtf8(e.what());
  }
  // The construction state records the printed working drawing or panels,
  // only once they reached the printer's queue or the printer.
  if (marked) StorePrinted(steps, status);
  ShowLog(log);
}

// Prints the pack of the order the host now stands on. Printer, setup, steps and status are read
// once for all its sheets, and the order is recorded at most once, after the last of them.
void TabPrint::PrintPackOfCurrent() {
  if (!PrinterReady()) return;
  m_host->LoadOrderDrawing();
  CountCoordinates();
  const PrinterChoice printer = ChosenPrinter();
  // Made after CountCoordinates, since it copies the paging.
  const PrintSetup setup = Setup(printer);
  const RowSet* row = m_host->OrderRow();
  const int steps = row && !row->isEmpty() ? zakaz::steps.in(*row) : 0;
  const int status = row && !row->isEmpty() ? zakaz::nsatzak.in(*row) : 0;
  const int packSlots[7] = {m_settings.print_ind1, m_settings.print_ind2, m_settings.print_ind3, m_settings.print_ind4,
                            m_settings.print_ind5, m_settings.print_ind6, m_settings.print_ind7};
  QStringList log;
  bool marked = false;
  try {
    // The seven slots hold parameter row numbers, and their order is the printing order. A slot
    // that names no sheet is skipped, and so is a sheet whose line5 is not 1.
    for (int idPar : packSlots) {
      const auto sheet = SheetOfParRow(idPar);
      if (!sheet || ReadPrintParRow(m_db, idPar).line5 != 1) continue;
      // The inner try keeps one failed sheet from stopping the rest of the pack. The outer one
      // catches what is thrown while the parameters are read, which ends the pack but still lets
      // the sheets already printed be recorded.
      try {
        if (ProduceSheet(*sheet, setup, log) && (*sheet == SheetKind::WorkingDrawing || *sheet == SheetKind::Panels))
          marked = true;
      } catch (const std::exception& e) {
        log << QString::fromUtf8(e.what());
      }
    }
  } catch (const std::exception& e) {
    log << QString::fromUtf8(e.what());
  }
  // The pack prints the workshop's sheets as "Печать" does, to a printer or
  // to PDF files alike: with the automatic status change on, the order goes
  // to production the same way.
  if (marked) StorePrinted(steps, status);
  ShowLog(log);
}

// The test comes first, so an empty pack gives a message instead of a reload and a print of
// nothing.
void TabPrint::ToolButtonPackClick() {
  if (!AnySheetInPack(m_db)) {
    m_prompt.information(QString(), Text(TextNoPack));
    return;
  }
  PrintPackOfCurrent();
}

// Prints the pack for each order chosen in the list, then for the live part orders of the last one
// printed. PrintPackOfCurrent works on the host's current order, so LocateOrder must succeed
// before each call.
void TabPrint::Menu_print_packClick() {
  if (!AnySheetInPack(m_db)) {
    m_prompt.information(QString(), Text(TextNoPack));
    return;
  }
  // The ids are fetched before the loop, because LocateOrder moves the current order while it
  // runs.
  const QList<qint64> chosen = m_host->ChosenOrders();
  qint64 last = 0;
  for (qint64 id : chosen) {
    if (!m_host->LocateOrder(id)) continue;
    PrintPackOfCurrent();
    last = id;
  }
  // Zero means that none of the chosen orders could be found, so there are no parts to look for.
  if (last <= 0) return;
  const vls::orders::OrderStore store(m_db);
  const int serverId = store.ReadOrEmpty(last).id_server;
  // Part orders are looked up by the server id of their ceiling; an order without one has none to
  // find.
  if (serverId < 1) return;
  for (const qint64 child : store.LiveChildren(serverId))
    if (m_host->LocateOrder(child)) PrintPackOfCurrent();
  // Returns to the chosen order, so the user does not end up on one of its parts.
  m_host->LocateOrder(last);
}

namespace {

// The export's page numbers of the print tab's sheets.
int ExportPageOf(SheetKind sheet) {
  // Kept as an explicit table, so the numbers of the export do not depend on the order of
  // SheetKind.
  switch (sheet) {
    case SheetKind::Fax:
      return vls::files::PageFax;
    case SheetKind::Picture:
      return vls::files::PagePicture;
    case SheetKind::WorkingDrawing:
      return vls::files::PageDraft;
    case SheetKind::Panels:
      return vls::files::PagePanels;
    case SheetKind::Coordinates:
      return vls::files::PageCoordinates;
    case SheetKind::Warranty:
      return vls::files::PageWarranty;
    case SheetKind::Mounting:
      return vls::files::PageMounting;
  }
  return vls::files::PageFax;
}

}  // namespace

// Hands the order's contours, cuts and pictures to the export dialog, which picks the format and
// writes the vector files. A JPEG is made here instead, as only this class has the painters.
void TabPrint::ToolButtonSaveClick() {
  const auto sheet = ShownSheet();
  if (!sheet) return;
  vls::files::ContourExportData data;
  data.contourX = m_contourX;
  data.contourY = m_contourY;
  data.cutX = m_cutX;
  data.cutY = m_cutY;
  data.panels = m_panels;
  data.lastPanel = m_lastPanel;
  // Both conditions are needed: strips must have been laid, and there must be at least one outline
  // to write.
  data.hasStrips = m_stripsLaid && !m_panels.isEmpty();
  data.panelsMirrored = m_panelsMirrored;
  data.shrinkAcross = m_shrinkAcross;
  data.shrinkAlong = m_shrinkAlong;
  // A scale of 0 or less would shrink the drawing to nothing or turn it over, so it is replaced by
  // 1.
  data.vectorScale = m_settings.svg_zoom > 0 ? m_settings.svg_zoom : 1.0;
  data.allVertexLabels = m_settings.view_angles_svg != 0;
  data.hideSizes = m_settings.dis_size_svg != 0;
  const QStringList names = m_pointNames;
  // The function has its own copy of the names and does not depend on this object. Without a name,
  // the point at index 4 is labelled "5".
  data.label = [names](int i) { return i >= 0 && i < names.size() ? names[i] : QString::number(i + 1); };
  // The Apply strips the drawing reload gathered for this order, with their pictures.
  const vls::RowSet* row = m_host->OrderRow();
  // Null if there is no order row, or if the host has no pictures for it; the export then gets no
  // Apply strips.
  const vls::images::CollectedPictures* pictures =
      row && !row->isEmpty() ? m_host->Pictures(zakaz::id_zakaz.in(*row)) : nullptr;
  if (pictures) {
    for (const vls::images::ApplyEntry& a : pictures->applyList)
      data.applies.append({a.filname, a.id_server, a.length, a.width, a.along, a.across, a.angle});
    // The pictures are read only when the export asks for one by its server id. The database is
    // captured by reference and must outlive the export data.
    data.pictureData = [&db = m_db](int idServer) { return vls::images::ApplyStore(db).DataOfServerId(idServer); };
  }
  // The folder of the settings, else the one last saved to, else the user's
  // documents: the database folder is no place for drawings.
  QString folder;
  // The first candidate that exists wins: a folder from the settings that has since been deleted
  // is passed over in favour of the last one used.
  for (const QString& candidate : {m_settings.FileSave5, m_exportFolder})
    if (folder.isEmpty() && !candidate.isEmpty() && QDir(candidate).exists()) folder = candidate;
  if (folder.isEmpty()) folder = vls::UserDocumentsFolder(QString());
  const QString number = m_host->OrderNumber();
  // A divided ceiling's strips are cut in its part orders: no file of the
  // ceiling's own layout, which is never cut, stands for them.
  if (row && !row->isEmpty() && zakaz::spayk.in(*row)) {
    const QList<vls::orders::PartOrder> parts =
        vls::orders::CeilingPartOrders(m_db, int(m_host->CurrentOrder()), vls::orders::PartState::Live);
    if (!parts.isEmpty()) data.cutElsewhere = Text(TextStripsInPartOrders).arg(number, vls::orders::PartNumbers(parts));
  }
  const auto text = [this](vls::TextId n) { return Text(n); };
  const auto choice = vls::files::RunContourExport(m_prompt, text, ExportPageOf(*sheet), number, folder, data);
  // Remembered for the next export, even if the writing failed later; it lasts only as long as the
  // tab.
  if (choice) m_exportFolder = QFileInfo(choice->path).absolutePath();
  // Every export says where it wrote.
  if (choice && !choice->written.isEmpty()) ShowWritten(vls::files::WrittenFilesText(choice->written, text));
  // A cancelled dialog and all other formats end here, as their files are already written.
  if (!choice || choice->format != vls::files::ExportFormat::Jpeg) return;

  // With "print_onejpg" 1 the panels page is saved as the picture it shows.
  if (*sheet == SheetKind::Panels && m_settings.print_onejpg == 1) {
    // Saves the bitmap at screen resolution, just as last painted, instead of painting the sheet
    // again at print resolution.
    if (!WriteJpeg(ImagePanels->Bitmap, choice->path))
      m_prompt.error(Text(TextInformation),
                     Text(vls::files::filetext::CannotWrite).arg(QDir::toNativeSeparators(choice->path)));
    else
      ShowWritten(vls::files::WrittenFilesText({choice->path}, text));
    return;
  }
  // The picture of the sheet: A4 at 300 dots per inch, one file per page.
  const SheetPainter* painter = Printable(*sheet) ? m_painters.Find(*sheet) : nullptr;
  if (!painter) {
    m_prompt.information(Text(TextInformation), Text(TextNoPicture));
    return;
  }
  PrinterMetrics picture;
  picture.dpiX = picture.dpiY = SheetImageDpi;
  const SheetImageLayout layout = ImageSheetLayout(picture, SheetImageDpi, false);
  QImage image(layout.size, QImage::Format_RGB32);
  // QImage keeps its resolution in dots per metre: 300 dots per inch divided by 0.0254 is
  // 11811.02, rounded to 11811. The value changes the size at which the picture is printed, not
  // its number of pixels.
  const int dotsPerMeter = int(std::lround(SheetImageDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  // Every page is painted first, so that overwriting any file of the set is
  // asked once and a refusal writes none.
  QList<QImage> pages;
  {
    // The inner block ends the painter before the image is used again below. The canvas refers to
    // this painter, so a new page has to reopen the same one.
    QPainter qp(&image);
    PainterCanvas canvas(qp);
    SheetPage page;
    page.canvas = &canvas;
    page.geometry = layout.geometry;
    page.printing = true;
    page.orderId = m_host->CurrentOrder();
    page.orderNumber = number;
    // "print_onejpg" keeps the mounting sheet in one picture; the other
    // sheets break into pages as they do on paper.
    if (m_settings.print_onejpg == 0 || *sheet != SheetKind::Mounting)
      page.NextPage = [&] {
        // The painter is closed before the image is stored and wiped, then opened again on the
        // empty image. A sheet of three pages comes here twice; its third page is added after the
        // block.
        qp.end();
        pages << image.copy();
        image.fill(Qt::white);
        return qp.begin(&image);
      };
    try {
      (*painter)(page);
    } catch (const std::exception& e) {
      // Nothing has been written at this point, so a failed painter leaves no partial set of
      // files.
      m_prompt.failure(e);
      return;
    }
  }
  pages << image;
  // The names must match those SaveSheetJpeg gives for the same page number, because the messages
  // below quote them.
  const QStringList files = JpegPageNames(choice->path, int(pages.size()));
  // The chosen file itself was asked about by the dialog.
  bool others = false;
  // Starts at 1, leaving out the chosen file. With three pages, the second and third names are
  // looked up.
  for (qsizetype n = 1; n < files.size(); ++n) others = others || QFileInfo::exists(files[n]);
  if (others && !QFileInfo::exists(choice->path) &&
      m_prompt.question(Text(TextInformation), Text(vls::files::filetext::ReplaceFile), PromptButtons::YesNo) !=
          PromptAnswer::Yes)
    return;
  QStringList failed, written;
  // A page that cannot be written does not stop the others; written and failed files are reported
  // apart.
  for (qsizetype n = 0; n < pages.size(); ++n)
    if (!SaveSheetJpeg(pages[n], choice->path, int(n)))
      failed << Text(vls::files::filetext::CannotWrite).arg(QDir::toNativeSeparators(files[n]));
    else
      written << files[n];
  if (!written.isEmpty()) ShowWritten(vls::files::WrittenFilesText(written, text));
  if (!failed.isEmpty()) m_prompt.error(Text(TextInformation), failed.join(u'\n'));
}

// Opens the settings for the shown sheet, or for the fax if none is shown. After a cancel nothing
// is changed here.
void TabPrint::ToolButtonParamsClick() {
  TFormPrintPar dialog(m_db, m_texts, PagePrints->window());
  const auto sheet = ShownSheet();
  const PrintParOutcome outcome =
      dialog.Run(sheet.value_or(SheetKind::Fax), m_settings, SystemPrinterNames(), Text(txt::PDFFile));
  if (!outcome.accepted) return;
  // The printer is stored only if the dialog returned one; otherwise the former choice stays.
  if (outcome.printerIndex) {
    m_settings.printpar = *outcome.printerIndex;
    StoreOption("printpar", QString::number(*outcome.printerIndex));
  }
  m_settings.dis_usad_faks = outcome.hideShrinkFax ? 1 : 0;
  m_settings.dis_usad_ris = outcome.hideShrinkPicture ? 1 : 0;
  StoreOption("dis_usad_faks", QString::number(m_settings.dis_usad_faks));
  StoreOption("dis_usad_ris", QString::number(m_settings.dis_usad_ris));
  // The sheet is painted again because the hidden shrink values change what it shows.
  RefreshPrintViews();
}

// Prints one badge directly, without the job queue or an order, so nothing is recorded as printed.
void TabPrint::PrintUserCode(int idMan) {
  const QString code = vls::orders::BadgeCodeText(idMan);
  if (code.isEmpty()) {
    // A badge carries a user number of four digits at most; the scanner could not read a longer one back.
    m_prompt.warning(QString(), Text(TextBadgeRefused).arg(idMan));
    return;
  }
  if (!PrinterReady()) return;
  const PrinterChoice printer = ChosenPrinter();
  std::unique_ptr<DirectDocument> doc = MakeDirectDocument(printer, PdfFolder());
  // Begin returns an error text, empty on success. On failure no painter is opened; if the
  // document names a file, the message tells which one could not be written.
  if (const QString error = doc->Begin(QStringLiteral("Badge%1").arg(idMan), 1, false); !error.isEmpty()) {
    const QString file = doc->WrittenFile();
    ShowLog({file.isEmpty() ? error : Text(TextNotWritten).arg(QDir::toNativeSeparators(file))});
    return;
  }
  QPainter painter(doc->Device());
  PainterCanvas canvas(painter);
  CodeStyle style;
  style.compact = m_settings.printprim_oneline_up == 1;
  DrawCode128(canvas, DirectGeometry(doc->Metrics()), code, 3.0, 3.0, style);
  // The painter must be finished before the document is closed, since it still draws on the
  // document's device.
  painter.end();
  doc->End();
}

// Called by the queue after each job. An error is logged and shown whichever order it belongs to,
// while a success is told only for a PDF of the order now shown.
void TabPrint::JobFinished(const Printstruct& job, const QString& error) {
  if (!error.isEmpty()) {
    // Title and error are filled in by one arg call, so a "%2" inside the title is not taken for a
    // place to fill.
    const QString line = Text(TextJobFailed).arg(job.title, error);
    QStringList log{line};
    WritePrintErrorLog(ErrorLogPath(), log);
    m_prompt.warning(QString(), line);
    return;
  }
  // A page that leads on is written with its sheet's last page. A sheet of
  // an order no longer shown is not told under the order shown now.
  if (job.printerName == PdfPrinterName() && !job.leadsOn && job.orderId == m_host->CurrentOrder()) {
    // The path is worked out again from the same folder and title rather than carried by the job,
    // so PdfFolder() must not change while jobs are under way.
    const QString path = PdfJobPrinter::OutputPath(PdfFolder(), job.DocumentTitle());
    ShowWritten(Text(TextPdfWritten).arg(QDir::toNativeSeparators(path)));
  }
}

// Remembers the order the text belongs to, so that FollowOrder can tell when it is out of date.
void TabPrint::ShowWritten(const QString& text) {
  m_writtenOrder = m_host->CurrentOrder();
  LabelPrintState->setText(text);
  LabelPrintState->setToolTip(text);
  m_host->ShowStatus(text);
}

// The signal also comes for changes within the same order, and then the text stays. It is cleared
// only when another order is shown, so a file is never reported under the wrong one.
void TabPrint::FollowOrder() {
  if (m_writtenOrder == m_host->CurrentOrder()) return;
  m_writtenOrder = 0;
  LabelPrintState->clear();
  LabelPrintState->setToolTip(QString());
}

}  // namespace vls::print::ui

#include "moc_tabprint.cpp"
