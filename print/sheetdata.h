#pragma once
// What the order's sheets show, gathered once before a sheet is painted: the
// order row's values, the clients whose contacts a header may print, the
// print parameters, the settings that change the sheets, and copies of the
// drawing and the cut layout. Painters read only this, never the database,
// and never change it: what they shift or mirror they shift in their own
// copies.

#include "print/coordpaging.h"
#include "print/printparams.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vls {
class Database;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::drawing {
struct DrawingState;
}

namespace vls::cut {
struct CutLayout;
}

namespace vls::print {

using Rows = std::vector<std::vector<double>>;

struct ClientRow {
  qint64 id_server = 0;
  QString company, gorod, ulica, tel, telmob, email, datalogo;
  QString name;  // the contact person; a private client has no company
};

// A stored logo name names a logo when it is longer than 3 bytes (two
// characters); the dealer-details row's when longer than 10 bytes.
bool RowHasLogo(const QString& datalogo);
bool DetailsHaveLogo(const QString& datalogo);

// The settings that change what the sheets show.
struct SheetOptions {
  int printCodeRight = 0, codeIndex = 0, bwDraft = 0, nikFax = 0, showClientTel = 0;
  int printPrimOneLine = 0, printPrimOneLineUp = 0, disUsadFaks = 0, disUsadRis = 0;
  int nikRis = 0, capRis = 1, maxLogo = 0, adresMontUp = 0, printPlanUp = 0;
  int decimalDigits = 1;
  double pogrMax = 1.0;
  double logoWidth = 4.0;
  bool flFotoprint = false;
  bool colorView = false;    // fill the drawing in the order's colour
  bool mirrored = false;     // the drawing seen from the back
  bool coordinates = false;  // the cutting sheet's coordinates table
  int checkMeasures = 1;     // side lengths placed in free space
};
SheetOptions OptionsFrom(const vls::Settings& settings);

// What the drawing sheet paints for an order of several film parts besides
// the drawing's contours: the parts text, each part's caption and seam lines
// (in the part order's own frame, as its construction leaves them), the
// colour values of the film colours and the parts grid.
struct PartSeams {
  bool orderFound = false;                   // a live row of the part's order was read
  std::vector<std::array<double, 4>> lines;  // x1, y1, x2, y2
};
struct PartsSheet {
  QString fpoint;                // the order's parts text
  QStringList captions;          // per part, in the container's order
  std::vector<PartSeams> seams;  // per part
  QHash<int, int> colourCodes;   // mcolor id_server -> cod (first row)
  QList<QStringList> grid;       // the parts grid: titles, parts, totals
};

// Told the art-print area (m²) a sheet painted for an order in the strip
// frame; the print tab hands it on to the order's loaded drawing.
class PaintedAreaKeeper {
 public:
  virtual ~PaintedAreaKeeper() = default;
  virtual void KeepPaintedArea(qint64 orderId, double area) = 0;
};

struct SheetData {
  bool drawingBuilt = false;
  // Told the art-print area a sheet painted for `orderId`; none: untold.
  PaintedAreaKeeper* paintedArea = nullptr;

  // --- the order
  qint64 orderId = 0;
  QString drawingText;   // bform: its picture elements are laid on the picture sheet
  QString number;        // the displayed order number
  QString nick;          // the order's client nick (column nik)
  QString client;        // the client as the order list shows it (its name when the order has no client row)
  QString serverIdText;  // id_server, at least seven digits
  QString zakulica, name, tel, texture, colour, harpoon, orderDate, comment, cutting;
  QString ulica, gorod;  // the customer's street and city as the order card recorded them
  QString deliveryKind, deliveryDate, proizvnum;
  QString company;      // the order card's company
  QString managerName;  // the name of the user who took the order
  QString mshov;        // the set cuts text
  QDate zakdate;
  double dateplan = 0;  // day number
  bool spayk = false;
  double kusad = 0, kusady = 0, deltaform = 0, sopl = 0, perimeter = 0;
  double pdug = 0, pcut = 0, sfoto = 0, lapply = 0;
  int steps = 0;
  qint64 clientId = 0;
  int harpoonIndex = 0;   // 1 visible, 2 invisible, 3 without harpoon; 0 none
  quint32 colourRgb = 0;  // the order's film colour, 0: none

  // --- the clients: the own row (id_server 1) and the order's client
  std::vector<ClientRow> clients;
  std::optional<ClientRow> details;  // the dealer-details row
  QImage baseLogo;                   // the dealer's logo as loaded at start
  QImage detailsLogo;
  std::function<QImage(const QString& datalogo)> loadLogo;  // a row's logo, null when none
  const ClientRow* FindClient(qint64 idServer) const;
  // The order's client row; none for an order without client (0). A client
  // still waiting for its server number has a negative one.
  const ClientRow* OrderClient() const { return clientId != 0 ? FindClient(clientId) : nullptr; }

  // --- print parameters of the sheet painted
  PrintParRow par;

  SheetOptions options;

  // --- the measured drawing
  int vertexCount = 0;
  std::vector<double> vertexX, vertexY;
  Rows measured;            // N x N, > 0 where measured
  QStringList pointLabels;  // the running point labels of every contour; none for a hole's points
  Rows contourX, contourY;  // the drawing's contours as built (ceiling size, not turned)
  // Per contour: a hole given point by point, whose points are its curve and
  // no corners (no letters, no side lengths); and how many points they are.
  std::vector<char> pointListRows;
  int pointListPoints = 0;
  QStringList figures;      // the additional figures, one text each
  double levelsLength = 0;  // the level transitions, cm
  // The walls a level transition replaces, its new line, and the old walls of
  // the wall shifts (dashed on the drawing sheet): one polyline each, as the
  // drawing holds them; CopyCut turns them into the strip frame.
  Rows levelWallX, levelWallY, levelLineX, levelLineY, guideLineX, guideLineY;
  // The line figures of the shapes tab and the art print: x1, y1, x2, y2.
  std::vector<std::array<double, 4>> lineFigures;
  // The ticked diagonals of the drawing sheet: (a, b) a line between two
  // vertices by running number, (a, -1) from a to every other vertex.
  std::vector<std::pair<int, int>> diagonals;
  int cornerCount = 0;

  // --- the cut layout, in the strip direction
  std::vector<double> rotatedOutlineX, rotatedOutlineY;  // the measured outline turned the same way
  Rows rotatedX, rotatedY;                               // every contour turned, not shifted
  Rows cutX, cutY;                                       // every contour in the strip frame, film size
  int closedContours = 0;
  std::vector<SeamPoint> seams;
  int seamCount = 0;
  double rollWidth = 0;
  double stripWidth = 0;  // the nominal strip width (roll width, film size)
  Rows splitX, splitY;    // the closed contours with the seam points inserted
  // The level-transition and wall-shift polylines turned and shifted like the
  // contours, in ceiling size.
  Rows bandEdgeX, bandEdgeY, bandOtherEdgeX, bandOtherEdgeY, dashLineX, dashLineY;
  // The cut list: number, texture, width, area, colour; one empty row until
  // cuts are set.
  std::vector<std::array<QString, 5>> cutList{std::array<QString, 5>{}};

  // --- a multi-part order
  PartsSheet parts;
  // A divided ceiling's own layout is never cut, its parts are, each in its
  // part order: the cutting sheet prints the sheet of each live part order
  // in part order, each as that order's own sheet prints it.
  std::vector<SheetData> partCuttingSheets;

  // The label of a running point number; the numbers after the contours'
  // points (the seam points) are labelled on from the lettered points.
  QString PointLabel(int index) const;
  double Measured(int i, int j) const;
};

// 1 / (1 - shrink) across and along; a shrink of exactly 1 leaves that
// factor and every later one at 1.
void ShrinkFactors(double kusad, double kusady, double& kx, double& ky);

// Reads the order's values, its client rows and the print parameters row
// `idPar` into `data` (whose drawing part stays). Nothing is written.
// The customer rows of a sheet header. An order of a client in the client
// base shows that client's company (his name when he has none), city,
// street and phone; an order taken for a customer the base does not hold
// shows what its order card recorded.
struct SheetCustomer {
  QString company, city, street, phone;
  QString Address() const;  // city and street, ", " between them when both are set
};
SheetCustomer CustomerOf(const SheetData& d);
// The customer rows of the drawing sheet's panel and the fax sheet's title:
// the order's client row as stored (its company, city, street and phone, an
// empty one staying empty); an order taken for a customer the base does not
// hold shows what its order card recorded, as CustomerOf does.
SheetCustomer ClientRowsOf(const SheetData& d);

// The order number as the cutting sheet and the warranty print it: the
// client's nick, "-" and the displayed number; the number alone when the
// order has no nick.
QString NickedNumber(const SheetData& d);
// The order's number on a sheet, followed by the manufacturing number under
// its caption when the order has one (a caption without a value is left out).
QString NumberWithMakerNumber(const QString& number, const QString& caption, const QString& proizvnum);

void LoadOrderPart(SheetData& data, vls::Database& db, qint64 orderId, int idPar, const vls::Settings& settings,
                   const QString& dataFolder, bool serverMode);
void CopyDrawing(SheetData& data, const vls::drawing::DrawingState& drawing);
// After CopyDrawing: the outline is turned with the layout.
void CopyCut(SheetData& data, const vls::cut::CutLayout& layout);

}  // namespace vls::print
