/*
 * Gathers what an order's sheets show into one SheetData. LoadOrderPart fills the options, order
 * fields, clients and logos from the settings and the database; CopyDrawing takes over the contour
 * geometry, and CopyCut turns that geometry into the position of the cut layout. CopyCut therefore
 * has to follow CopyDrawing, whose vertices, level lines and guide lines it reads back. The small
 * accessors choose fallbacks for missing customers, labels and measurements.
 */
#include "print/sheetdata.h"

#include "files/ordernumbertext.h"

#include "construct/cut/striplayout.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/pointlabels.h"
#include "images/picturestore.h"
#include "platform/daynumber.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/daytext.h"
#include "print/printstore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vls::print {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

// The length is doubled before it is compared: this test passes from two characters up, as 2 * 2 =
// 4 > 3, and DetailsHaveLogo from six, as 6 * 2 = 12 > 10.
bool RowHasLogo(const QString& datalogo) { return datalogo.size() * 2 > 3; }
bool DetailsHaveLogo(const QString& datalogo) { return datalogo.size() * 2 > 10; }

SheetOptions OptionsFrom(const vls::Settings& s) {
  SheetOptions o;
  o.printCodeRight = s.printcode_right;
  o.codeIndex = s.code_index;
  o.bwDraft = s.bw_draft;
  o.nikFax = s.nik_fax;
  o.showClientTel = s.show_client_tel;
  o.printPrimOneLine = s.printprim_oneline;
  o.printPrimOneLineUp = s.printprim_oneline_up;
  o.disUsadFaks = s.dis_usad_faks;
  o.disUsadRis = s.dis_usad_ris;
  o.nikRis = s.nik_ris;
  o.capRis = s.cap_ris;
  o.maxLogo = s.max_logo;
  o.adresMontUp = s.adres_mont_up;
  o.printPlanUp = s.print_plan_up;
  o.decimalDigits = s.nDigit;
  o.pogrMax = s.PogrMax;
  o.logoWidth = s.logo_width;
  o.flFotoprint = s.fl_fotoprint;
  o.checkMeasures = s.check_measures;
  return o;
}

// The pointer leads into clients and is good only until that vector changes; the first row of a
// repeated id wins.
const ClientRow* SheetData::FindClient(qint64 idServer) const {
  for (const ClientRow& c : clients)
    if (c.id_server == idServer) return &c;
  return nullptr;
}

QString SheetCustomer::Address() const {
  if (city.isEmpty()) return street;
  if (street.isEmpty()) return city;
  return city + QStringLiteral(", ") + street;
}

// The client base goes before what the order recorded, and the two are not mixed: a client row
// with an empty city leaves the city empty even if the order has one. Within either source a blank
// company falls back to the name, and a client's blank phone falls back to the mobile number.
SheetCustomer CustomerOf(const SheetData& d) {
  SheetCustomer c;
  if (const ClientRow* client = d.OrderClient()) {
    c.company = client->company.trimmed().isEmpty() ? client->name : client->company;
    c.city = client->gorod;
    c.street = client->ulica;
    c.phone = client->tel.trimmed().isEmpty() ? client->telmob : client->tel;
    return c;
  }
  c.company = d.company.trimmed().isEmpty() ? d.name : d.company;
  c.city = d.gorod;
  c.street = d.ulica;
  c.phone = d.tel;
  return c;
}

// Takes the client row as stored, without CustomerOf's fallbacks for a blank company or phone.
SheetCustomer ClientRowsOf(const SheetData& d) {
  const ClientRow* client = d.OrderClient();
  if (!client) return CustomerOf(d);
  return {client->company, client->gorod, client->ulica, client->tel};
}

QString NickedNumber(const SheetData& d) { return vls::files::OrderLabel(QString(), d.nick, d.number, QString()); }

// A blank maker number drops the caption as well. With number 15, caption No and proizvnum 77 the
// result is 15, four spaces, No, two spaces, 77.
QString NumberWithMakerNumber(const QString& number, const QString& caption, const QString& proizvnum) {
  if (proizvnum.trimmed().isEmpty()) return number;
  return number + QStringLiteral("    ") + caption + QStringLiteral("  ") + proizvnum.trimmed();
}

// Indexes past the stored labels go on with generated ones, counted without the point-list points:
// with 10 labels and 3 such points, index 10 asks for label 7.
QString SheetData::PointLabel(int index) const {
  if (index >= 0 && index < pointLabels.size()) return pointLabels[index];
  return vls::drawing::PointLabel(index >= pointLabels.size() ? index - pointListPoints : index, false);
}

// Rows may differ in length, so j is checked against its own row. A pair outside the table reads
// as 0, the same as a measured 0.
double SheetData::Measured(int i, int j) const {
  if (i < 0 || j < 0 || std::size_t(i) >= measured.size() || std::size_t(j) >= measured[std::size_t(i)].size())
    return 0;
  return measured[std::size_t(i)][std::size_t(j)];
}

namespace {

ClientRow ClientOf(const vls::RowSet& r) {
  ClientRow c;
  c.id_server = variantToInt64(client::id_server.value(r));
  c.company = client::company.in(r);
  c.name = client::name.in(r);
  c.gorod = client::gorod.in(r);
  c.ulica = client::ulica.in(r);
  c.tel = client::tel.in(r);
  c.telmob = client::telmob.in(r);
  c.email = client::email.in(r);
  c.datalogo = client::datalogo.in(r);
  return c;
}

// A logo by its stored name: the logoimage row of that number on the server
// database, else the file of that name in the data folder's logo folder
// (only a plain name: a stored name never leads elsewhere).
QImage LoadLogo(vls::Database& db, bool serverMode, const QString& dataFolder, const QString& datalogo) {
  QImage image;
  // The picture number looked up below is the name without its last four characters, so 17.png
  // asks for picture 17; a remainder that is no number gives 0.
  if (!RowHasLogo(datalogo)) return image;
  // Logos imported by the picture window are stored in the database in both modes.
  if (image.loadFromData(images::PictureStore(db).LiveLogoData(datalogo.left(datalogo.size() - 4).toInt())) ||
      serverMode)
    return image;
  // Only local mode gets here, after the database gave no image that could be decoded. A name with
  // a folder part, such as sub/a.png, differs from its own file name and yields a null image.
  if (QFileInfo(datalogo).fileName() != datalogo) return image;
  image.load(QDir(dataFolder).filePath(QStringLiteral("images/dealerlogo/") + datalogo));
  return image;
}

// A date column: a date-time value, or a day number as stored texts keep it.
QDateTime DateOf(const vls::RowSet& r, const records::Column<double>& column) {
  const QVariant v = column.value(r);
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return v.toDateTime();
  const double day = column.in(r);
  return day != 0 ? vls::fromDayNumber(day) : QDateTime();
}

QString DateText(const vls::RowSet& r, const records::Column<double>& column, const QString& format) {
  const QDateTime t = DateOf(r, column);
  return t.isValid() ? t.toString(format) : QString();
}

}  // namespace

void LoadOrderPart(SheetData& d, vls::Database& db, qint64 orderId, int idPar, const vls::Settings& settings,
                   const QString& dataFolder, bool serverMode) {
  d.orderId = orderId;
  // OptionsFrom starts from default options, so the three choices that do not come from the
  // settings are kept here and put back.
  const SheetOptions kept = d.options;
  d.options = OptionsFrom(settings);
  d.options.colorView = kept.colorView;
  d.options.mirrored = kept.mirrored;
  d.options.coordinates = kept.coordinates;
  d.par = ReadPrintParRow(db, idPar);
  const vls::RowSet o = SheetOrderRow(db, orderId);
  if (!o.isEmpty()) {
    // The displayed number (with the dealer's prefix and version) is the
    // order list's; the caller puts it in place of the stored one.
    d.number = zakaz::numzaks.in(o);
    d.drawingText = zakaz::bform.in(o);
    d.nick = zakaz::nik.in(o);
    d.serverIdText = QStringLiteral("%1").arg(variantToInt64(zakaz::id_server.value(o)), 7, 10, QLatin1Char('0'));
    d.zakulica = zakaz::zakulica.in(o);
    d.name = zakaz::name.in(o);
    d.tel = zakaz::tel.in(o);
    d.ulica = zakaz::ulica.in(o);
    d.gorod = zakaz::gorod.in(o);
    d.comment = zakaz::prim.in(o);
    d.spayk = zakaz::spayk.in(o);
    d.parts.fpoint = zakaz::fpoint.in(o);
    d.kusad = zakaz::kusad.in(o);
    d.kusady = zakaz::kusady.in(o);
    d.deltaform = zakaz::deltaform.in(o);
    d.sopl = zakaz::sopl.in(o);
    d.perimeter = zakaz::pform.in(o);
    d.pdug = zakaz::pdug.in(o);
    d.pcut = zakaz::pcut.in(o);
    d.sfoto = zakaz::sfoto.in(o);
    d.lapply = zakaz::Lapply.in(o);
    d.steps = zakaz::steps.in(o);
    d.clientId = variantToInt64(zakaz::id_client.value(o));
    d.orderDate = DateText(o, zakaz::zakdate, vls::dayTextFormat());
    // As the card shows it: the installers read the mounting hour beside the day.
    d.deliveryDate = DateText(o, zakaz::datedost, vls::dayTimeTextFormat());
    d.deliveryKind = zakaz::dost.in(o);
    d.proizvnum = variantToString(zakaz::proizvnum.value(o));
    d.company = zakaz::company.in(o);
    // The user who wrote the order, also one deleted since: the order keeps
    // the name it was written under (a live row of the number first).
    d.managerName = ManagerName(db, variantToInt64(zakaz::id_man.value(o)));
    d.mshov = zakaz::mshov.in(o);
    d.zakdate = DateOf(o, zakaz::zakdate).date();
    d.dateplan = vls::toDayNumber(DateOf(o, zakaz::dateplan));
    d.texture = TextureName(db, variantToInt64(zakaz::id_faktura.value(o)));
    d.colour = ColourName(db, variantToInt64(zakaz::id_color.value(o)));
    if (const qint64 colour = variantToInt64(zakaz::id_color.value(o))) {
      if (const std::optional<qint64> code = LiveColourCode(db, colour)) d.colourRgb = quint32(*code);
    }
    const int harpoon = zakaz::id_garpun.in(o);
    d.harpoonIndex = harpoon >= 1 && harpoon <= 3 ? harpoon : 0;
  }
  // Only the rows a header may show: the own row and the order's client.
  d.clients.clear();
  d.details.reset();
  vls::RowSet clients = SheetClientRows(db, d.clientId);
  for (clients.first(); !clients.eof(); clients.next()) d.clients.push_back(ClientOf(clients));
  vls::RowSet details = DealerDetailsRows(db);
  if (!details.isEmpty()) d.details = ClientOf(details);
  // The stored function holds a reference to db, so it must not be called after the database
  // object is gone; dataFolder is copied in.
  d.loadLogo = [&db, serverMode, dataFolder](const QString& datalogo) {
    return LoadLogo(db, serverMode, dataFolder, datalogo);
  };
  if (const ClientRow* own = d.FindClient(1)) d.baseLogo = d.loadLogo(own->datalogo);
  // The client as the order list names it: the client base's name, else the
  // name the order card recorded. The caller puts the list's own text in
  // place when the list shows the order.
  if (const ClientRow* client = d.OrderClient(); client && !client->name.trimmed().isEmpty())
    d.client = client->name;
  else
    d.client = d.name;
  if (d.details && DetailsHaveLogo(d.details->datalogo)) d.detailsLogo = d.loadLogo(d.details->datalogo);
}

void CopyDrawing(SheetData& d, const vls::drawing::DrawingState& s) {
  d.drawingBuilt = s.DrawingValid;
  // The remaining fields keep their values, so drawingBuilt is what tells a built drawing from
  // none.
  if (!s.DrawingValid) return;
  d.vertexCount = s.VertexCount;
  d.vertexX = s.VertexX;
  d.vertexY = s.VertexY;
  d.measured = s.MeasuredDistances;
  d.contourX = s.ContourX;
  d.contourY = s.ContourY;
  d.pointLabels = vls::drawing::PointNames(s.ContourX, false);
  d.pointListRows = s.PointListRows;
  d.pointListPoints = 0;
  // Here first is the index in the flat label list where contour c begins, so it grows by each
  // contour's size. With contours of 4 and 3 points and only the second marked, labels 4 to 6 are
  // cleared and pointListPoints becomes 3.
  for (std::size_t c = 0, first = 0; c < s.ContourX.size(); first += s.ContourX[c].size(), ++c)
    if (c < s.PointListRows.size() && s.PointListRows[c]) {
      for (std::size_t i = 0; i < s.ContourX[c].size(); ++i) d.pointLabels[qsizetype(first + i)].clear();
      d.pointListPoints += int(s.ContourX[c].size());
    }
  int points = 0;
  for (const auto& c : s.ContourX) points += int(c.size());
  d.cornerCount = points - s.CurvePointCount;
  d.figures = s.LegendLines;
  d.levelsLength = s.TransitionWallLength;
  d.levelWallX = s.LineX;
  d.levelWallY = s.LineY;
  d.levelLineX = s.SecondLineX;
  d.levelLineY = s.SecondLineY;
  d.guideLineX = s.GuideLineX;
  d.guideLineY = s.GuideLineY;
  d.lineFigures.clear();
  for (const CMultiFactory* container : {&s.ShapesRulers, &s.ArtPrintLines})
    for (const CShape* shape : container->Shapes)
      if (shape && shape->Kind == 5 && shape->Points.size() >= 2)
        d.lineFigures.push_back({shape->Points[0].x, shape->Points[0].y, shape->Points[1].x, shape->Points[1].y});
}

// Gives the factors that undo a shrink: kusad 0.2 gives kx = 1 / (1 - 0.2) = 1.25. A value of 1
// would divide by zero; for kusad it leaves both factors at 1, for kusady just ky.
void ShrinkFactors(double kusad, double kusady, double& kx, double& ky) {
  kx = 1.0;
  ky = 1.0;
  if (kusad == 1.0) return;
  kx = 1.0 / (1.0 - kusad);
  if (kusady != 1.0) ky = 1.0 / (1.0 - kusady);
}

void CopyCut(SheetData& d, const vls::cut::CutLayout& l) {
  // The lambda rotates by theta about the origin and then subtracts the shift. At 90 degrees with
  // shiftX = -1 and shiftY = 0, the point (3, 1) turns to (-1, 3) and ends at (0, 3).
  const double ct = std::cos(l.theta), sn = std::sin(l.theta);
  auto turn = [&](const Rows& x, const Rows& y, Rows& outX, Rows& outY) {
    // Both outputs get one row per x row, so row indexes still match the input; a point lacking
    // one coordinate is dropped.
    outX.assign(x.size(), {});
    outY.assign(x.size(), {});
    for (std::size_t k = 0; k < x.size() && k < y.size(); ++k)
      for (std::size_t i = 0; i < x[k].size() && i < y[k].size(); ++i) {
        outX[k].push_back(x[k][i] * ct - y[k][i] * sn - l.shiftX);
        outY[k].push_back(y[k][i] * ct + x[k][i] * sn - l.shiftY);
      }
  };
  turn(d.levelWallX, d.levelWallY, d.bandEdgeX, d.bandEdgeY);
  turn(d.levelLineX, d.levelLineY, d.bandOtherEdgeX, d.bandOtherEdgeY);
  turn(d.guideLineX, d.guideLineY, d.dashLineX, d.dashLineY);
  // The outline is turned by the same angle but not shifted, unlike the band and dash lines. The
  // shorter vector sets n, so neither is read past its end.
  const std::size_t n = std::min(d.vertexX.size(), d.vertexY.size());
  d.rotatedOutlineX.resize(n);
  d.rotatedOutlineY.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    d.rotatedOutlineX[i] = d.vertexX[i] * ct - d.vertexY[i] * sn;
    d.rotatedOutlineY[i] = d.vertexY[i] * ct + d.vertexX[i] * sn;
  }
  d.rotatedX = l.rotatedX;
  d.rotatedY = l.rotatedY;
  d.cutX = l.cutX;
  d.cutY = l.cutY;
  d.closedContours = l.closedContourCount;
  d.seamCount = l.seamCount;
  d.rollWidth = l.rollWidth;
  d.stripWidth = l.stripWidth;
  d.splitX = l.seamedX;
  d.splitY = l.seamedY;
  d.seams.clear();
  for (const vls::cut::SeamEnd& e : l.seamEnds) d.seams.push_back({e.strip, e.x, e.y});
}

}  // namespace vls::print
