#pragma once
// The print tab ("Печать"): the order's sheets as A4 pages with zoom, the
// view options and the diagonal trees, the coordinates page with its paging,
// and the print commands (the sheet shown, the print pack of the current
// order or of the orders chosen in the list). Sheets are printed through the
// job queue and its printing thread, or straight onto the printer in the
// direct mode, on a system printer or into PDF files. The widgets show state
// and call the plain classes of print/.

#include "files/contourexport.h"
#include "construct/drawing/multiparts.h"
#include "print/coordpaging.h"
#include "print/diagonals.h"
#include "print/mountingsheet.h"
#include "print/printjobs.h"
#include "print/printrun.h"
#include "print/sheetdata.h"
#include "print/sheetpainters.h"
#include "print/ui/qtprinters.h"
#include "print/warrantycard.h"
#include "texts/textid.h"

#include <QImage>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace vls {
class Database;
class Prompt;
class RowSet;
class SettingsStore;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::orders {
struct OrderRecord;
}

namespace vls::cut {
struct CutStageResult;
}

namespace vls::images {
struct CollectedPictures;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::print::ui {

// A sheet's bitmap, shown stretched to the widget's size.
class SheetImage : public QWidget {
  Q_OBJECT
 public:
  explicit SheetImage(QWidget* parent = nullptr);
  QImage Bitmap;
  bool KeepProportions = false;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// What the tab needs of the rest of the main window; the registration
// implements it over the current order, the order list, the drawing tabs and
// the main window. The art-print area a sheet painted for an order
// (KeepPaintedArea) goes to the drawing built for it.
class PrintHost : public PaintedAreaKeeper {
 public:
  ~PrintHost() override = default;
  virtual qint64 CurrentOrder() const = 0;
  virtual bool OrderListHasRows() const = 0;
  virtual const vls::RowSet* OrderRow() const = 0;  // the current order's row (null: none)
  virtual QString OrderNumber() const = 0;          // its displayed number
  virtual QString OrderClient() const = 0;          // its client as the order list shows it (empty: not shown)
  virtual void LoadOrderDrawing() = 0;              // the drawing reload
  // The current order: the tab's writes of the order run through it (one
  // transaction, one notice).
  virtual vls::orders::CurrentOrder& Order() const = 0;
  virtual bool TabActive() const = 0;                       // "Печать" is the selected main tab
  virtual const vls::cut::CutStageResult* Cut() const = 0;  // the current order's cut layout (null: none)
  // The caption of the cut's seam on the built drawing (empty: none).
  virtual QString SeamCaption(const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) const = 0;
  // The status step to 3, written in the transaction of the print's action
  // (throws vls::DatabaseError); true when it moved the order.
  virtual bool MoveToProduction(qint64 idZakaz) = 0;
  // The orders chosen in the order list (its selection, else the current one),
  // and moving the list to an order (false when it does not show it).
  virtual QList<qint64> ChosenOrders() const = 0;
  virtual bool LocateOrder(qint64 idZakaz) = 0;
  // The main window's status line, about the order shown (until another is shown).
  virtual void ShowStatus(const QString& text) = 0;
  virtual QDate Today() const = 0;          // the program's clock
  virtual void MirrorChanged(bool on) = 0;  // "Отразить" switched here: the drawing views share it
  // The mounting tab: its pending notes stored first, its grid switch and step field.
  virtual void StorePendingNotes() = 0;
  virtual bool MountGridOn() const = 0;
  virtual QString MountGridStep() const = 0;
  // A multi-part order: the films of the catalogue cache and the cells of the
  // multi-texture page's parts grid (which may make that page first).
  virtual vls::drawing::FilmLookup Films() const = 0;
  virtual QList<QStringList> PartsGrid() = 0;
  // The pictures gathered in the built drawing of order `orderId` (null for
  // another order).
  virtual const vls::images::CollectedPictures* Pictures(qint64 orderId) const = 0;
};

class TabPrint : public QObject {
  Q_OBJECT
 public:
  TabPrint(vls::Database& db, vls::Settings& settings, vls::SettingsStore* store, const vls::TextTable& texts,
           vls::Prompt& prompt, const QString& dataFolder, QWidget* page, std::unique_ptr<PrintHost> host);
  ~TabPrint() override;

  SheetPainterRegistry& Painters() { return m_painters; }
  PrintJobQueue& Queue() { return *m_queue; }
  const CoordinatePaging& Paging() const { return m_paging; }
  // Enables the pages whose painter is registered (call after registering one).
  void PaintersChanged();
  // The current sheet page changed: its sheet is painted.
  void SheetPageShown();
  // What the sheet of print parameters row `idPar` shows for the current
  // order: its rows read now, the drawing and cut layout of the last reload,
  // the view options and the ticked diagonals of the page "Рисунок".
  SheetData SheetDataFor(int idPar) const;
  // What the warranty card and the mounting sheet show for the current order.
  WarrantyInput WarrantyData() const;
  MountingSheetInput MountingData() const;
  // Whether the sheet is offered for printing and export: it has a painter,
  // and the mounting sheet only once every element kind is painted.
  bool Printable(SheetKind sheet) const;

  // --- controls (names of the main window)
  QToolButton *ToolPrint, *ToolButtonPack, *ToolButtonParams, *ToolButtonSave;
  QComboBox* ComboBoxZoom;
  QCheckBox *CheckRazm, *CheckBoxColorView, *CheckBoxFotoView;
  QLabel* LabelPrintState;
  QTabWidget* PagePrints;
  QWidget *TabFaks, *TabRis, *TabRabRis, *TabSheetPanels, *TabKoord, *TabGar, *TabMont;
  SheetImage *ImageFaks, *ImageRis, *ImageRab, *ImagePanels, *ImageKoord, *ImageGar, *ImageMont;
  QScrollArea *ScrollBoxFaks, *ScrollBoxRis, *ScrollBoxRab, *ScrollBoxPanels, *ScrollBoxKoord, *ScrollBoxGar,
      *ScrollBoxMont;
  QToolButton* ToolButtonMirror = nullptr;
  QCheckBox *CheckBoxDiag, *CheckBoxDiagDrawing, *CheckKoord, *CheckPolKoord, *CheckRazmPolotn;
  QWidget *PanelDiag, *PanelDiagDrawing;
  QTreeWidget *TreeViewDiag, *TreeViewDiagDrawing;
  QPushButton *ButtonCancel, *ButtonResetDiag;
  QComboBox *ComboMirrorWork, *ComboMirrorPanels, *Combotype_zero_coord, *ComboBoxort_direction, *EditAngMont;
  QGroupBox* RadioPolotn;
  QWidget* PanelKoord;
  QLabel* LabelKoord;
  QPushButton *ButtonNextKoord, *ButtonPrevKoord;

  bool MirroredView = false;
  // The mirrored view switched on another tab: the flag and the pressed look
  // of "Отразить" follow (the page is painted with it when next shown).
  void SetMirror(bool on);

  // --- the drawing reload hands every order over
  void OrderReloaded(const vls::orders::OrderRecord& order, const vls::drawing::DrawingState& drawing);

  // --- pages
  void ShowSheet(SheetKind sheet);  // a page's show handler
  void TabKoordShow();
  // The zoom box back at "100%", as every page show leaves its page.
  void ShowFullSize();
  void RefreshPrintViews();  // repaints the page shown
  void ComboBoxZoomChange();
  void ButtonNextKoordClick();
  void ButtonPrevKoordClick();
  int PanelsLayout() const;

  // --- commands
  void ToolPrintClick();
  void ToolButtonPackClick();    // the pack of the current order
  void Menu_print_packClick();   // the packs of the orders chosen in the list, then the children
  void ToolButtonParamsClick();  // the print parameters dialog
  // Saves the page shown to files: its sheet as JPEG pictures, or the order's
  // contours as SVG, DXF or G-code.
  void ToolButtonSaveClick();
  // The badge of a user, printed at once on the chosen printer.
  void PrintUserCode(int idMan);

  // The printer chosen in the print parameters (system printers, then the PDF
  // entry); with none chosen the system's default printer; on a system
  // without printers the PDF output once the user agreed to it.
  PrinterChoice ChosenPrinter() const;
  // Whether a print command has somewhere to print: a printer, or, on a
  // system without one, the PDF output the user agrees to when asked.
  bool PrinterReady();
  QString PdfFolder() const;
  QString ImageFolder() const;
  QString ErrorLogPath() const;

 private:
  void BuildWidgets(QWidget* page);
  void BuildToolBar(QWidget* page, QVBoxLayout* outer);
  void BuildSheetPages(QWidget* page, QVBoxLayout* outer);
  void DiagonalTree(QWidget* tab, const char* panelName, const char* labelName, const char* treeName,
                    const char* resetName, QWidget*& panel, QTreeWidget*& tree, QPushButton*& reset);
  void BuildPicturePage();
  void BuildWorkingDrawingPage(const QStringList& sides);
  void BuildPanelsPage(const QStringList& sides);
  void BuildCoordinatesPage();
  void BuildMountingPage();
  void ConnectToolBar();
  void ConnectDiagonals();
  void ConnectSheetOptions();
  QWidget* AddSheetPage(SheetKind sheet, QTabWidget* pages, SheetImage*& image, QScrollArea*& scroll);
  SheetImage* ImageOf(SheetKind sheet) const;
  QScrollArea* ScrollOf(SheetKind sheet) const;
  std::optional<SheetKind> ShownSheet() const;
  void PaintPage(SheetKind sheet);
  // The line above a sheet that prints less than its page's name promises.
  void ShowSheetNote(SheetKind sheet);
  void FillTree(QTreeWidget* tree);
  void RebuildDiagonalTrees();
  void TreeChanged(QTreeWidget* tree);
  void ResetDiagonals();
  void WriteMirror(QComboBox* box);
  void StoreOption(const char* name, const QString& value);
  void CountCoordinates();
  QString CardCheckMessage(const vls::RowSet& row) const;
  PrintSetup Setup(const PrinterChoice& printer) const;
  // Prints one sheet of the current order; false when it produced nothing.
  bool ProduceSheet(SheetKind sheet, const PrintSetup& setup, QStringList& log);
  // What printing the working drawing or the panels changes in the order, as
  // one action through the order's runner: the printed mark in its
  // construction state (once) and, with the automatic status change on, the
  // step to production for an order below it (`status`). False when that
  // failed (told).
  bool StorePrinted(int steps, int status);
  // One write of the current order through its runner; false when there is
  // none or the write failed (told).
  bool WriteOrder(const std::function<void(qint64 idZakaz)>& write);
  // The print pack of the current order.
  void PrintPackOfCurrent();
  void ShowLog(const QStringList& log);
  void JobFinished(const Printstruct& job, const QString& error);
  // What was written for the order shown (a PDF file, the files saved), on
  // the tab's bar and the main window's status line, until another order is
  // shown.
  void ShowWritten(const QString& text);
  // Another order is shown: the line about the order before goes.
  void FollowOrder();
  QString Text(vls::TextId id) const;

  vls::Database& m_db;
  vls::Settings& m_settings;
  vls::SettingsStore* m_store;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  QString m_dataFolder;
  QString m_exportFolder;     // the folder of the last file saved by "Сохранить в файл"
  qint64 m_writtenOrder = 0;  // the order the line of what was written speaks of
  std::unique_ptr<PrintHost> m_host;
  SheetPainterRegistry m_painters;
  PrintJobQueue* m_queue;
  std::unique_ptr<SheetProducer> m_producer;
  CoordinatePaging m_paging;
  QList<DiagonalNodeData> m_nodes;
  QList<bool> m_checks;  // DiagonalChecks
  int m_vertexCount = 0;
  bool m_filling = false;
  bool m_pdfInstead = false;  // no printer: the user chose to write PDF files
  int m_chosenPage = 0;       // the sheet page the user chose last (the fax page at start)
  std::vector<std::vector<double>> m_cutX, m_cutY;
  // The film panels' outlines of the last cut (film centimetres), for the
  // panel sheets of the export, and what the picture drawing needs of the order.
  QList<vls::files::PanelOutline> m_panels;
  int m_lastPanel = -1;
  bool m_stripsLaid = false;
  bool m_panelsMirrored = false;
  double m_shrinkAcross = 0, m_shrinkAlong = 0;
  std::vector<std::vector<double>> m_contourX, m_contourY;  // the drawing's contours, for the file export
  QStringList m_pointNames;
  std::vector<SeamPoint> m_seams;
  int m_seamCount = 0;
  SheetData m_sheetDrawing;  // the drawing part of the sheets, from the last reload
  QString m_drawingText;     // the drawing text that reload built from
};

}  // namespace vls::print::ui
