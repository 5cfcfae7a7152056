#pragma once

// The automatic specification of one order: the positions of materials and
// works derived from the figures the drawing and cutting stored in the order
// row, from the catalogue and from the stock batches of the current store.
//
// The full mode writes, in this order: the film (number 1), the harpoon (2),
// the baguette (8), the works "1" to "4" (3 to 6), the seam markup (7), a work
// per art-print and apply picture and the default components (9 and up, one
// counter for all of them), then the positions that technology links attach
// to every automatic position (10 and up, after the order's highest number).
// A joined order (`spayk`) gets one harpoon position for the whole ceiling and
// one film position per part of its own drawing instead. The mounting mode
// writes the mounting works (109 and up) that the drawing's mounting elements
// and the order's corners, area and baguette ask for.
//
// Positions are bound to a stock batch only from production status 3 on; a
// bound batch's balance is recomputed after its position is written. The
// operation only writes: removing the positions of an earlier run, the order
// totals and the transaction are the caller's (calccommands.h). Messages that
// do not stop the run (film out of stock, a part without texture, a linked
// component stock cannot give) are collected in notices() for the caller to
// show once the transaction is over.

#include "calc/specpositions.h"
#include "platform/settings.h"
#include "texts/textid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CDataCatalog;

namespace vls {
class Database;
}  // namespace vls

namespace vls::records::zakaz {
struct Row;
}  // namespace vls::records::zakaz

namespace vls::calc {

// An apply picture placed in the drawing.
struct ApplyPicture {
  int id_server = 0;  // applyimage.id_server
  double kl = 0;      // its coefficient
  double length = 0;  // the element's length, metres
};

// What the drawing and cutting tabs know of the order being calculated and the
// order row does not hold. Only the loaded order has them; other orders get
// none.
struct DrawingExtras {
  double levelTransitionCm = 0;  // summed length of the level transitions
  QList<double> artPrintAreas;   // one per art-print picture, square metres
  QList<int> artPrintElements;   // its drawing element's number, parallel
  QList<ApplyPicture> applyPictures;
  bool seamNonStandard = false;  // the seam is not placed the standard way (see SeamMarkupNeeded)
  // The order's contours (the sides that its tiled-walls elements list); none:
  // each tiled-walls element counts one unit of its work.
  std::vector<std::vector<double>> contourX, contourY;
};

// The cutting tab's seam placement: parallel or perpendicular strips, the
// reference item chosen and the offset typed.
bool SeamMarkupNeeded(bool parallel, bool perpendicular, int referenceIndex, const QString& offsetText);
// The same for the seam record of an order's stored drawing text, as the
// cutting tab's accept wrote it (no record: the standard placement).
bool SeamMarkupNeeded(const QString& drawingText);

// The settings the calculation reads.
struct AutoSpecSettings {
  double kgarpun = 0;                    // harpoon allowance, a fraction
  int harpoon_pusad = 0;                 // 1: the harpoon is the stored perimeter as it stands
  bool fl_chbaget = false;               // the baguette is calculated
  int id_chbaget = 0;                    // its catalogue row
  double min_price = 0;                  // the least film sum
  int nopl_ang = 4;                      // corners included in the price
  double packQuantity = 1.5;             // "kolupak"
  QList<::comp_data> defaultComponents;  // the ini's default components (name = the key)
  // The order card's harpoon list, parallel to its items; the three fixed
  // items carry -1, a further one its harpoon article.
  QList<int> harpoonChoiceIds = {-1, -1, -1};

  static AutoSpecSettings From(const vls::Settings& settings);
};

// The quantity of a baguette named `name` for a perimeter `pform`: by the
// metre ("Багет"), or whole bars of 2, 2.5 or 1.5 m ("Багет2", "Багет2.5",
// "Багет1.5"), the first letter capital or small; nothing for another name.
std::optional<double> BaguetteLength(const QString& name, double pform);

// The first field of a client's `params` read as a whole number: nothing when
// the text has no "|" or the field is empty; leading digits, 0 without any.
std::optional<int> FirstParamsField(const QString& params);

// `value` rounded up to a whole number; a product that misses a whole number
// only by the binary error stays that number (10 x 1.1 is 11, not 12).
double CeilWhole(double value);

// The parts a joined order is made of, read from its drawing of parts
// (`zakaz.fpoint`): each part's order key and cloud identifier, in order.
struct JoinedPart {
  int id_zakaz = 0;
  int id_server = 0;
};
QList<JoinedPart> JoinedOrderParts(const QString& partsText);

class AutoSpec {
 public:
  AutoSpec(vls::Database& db, const CDataCatalog& catalog, std::function<QString(vls::TextId)> text, SpecPlace place,
           AutoSpecSettings settings);

  // Why the full calculation of the order may not run: text 1672 when an order
  // that is neither multi-texture nor joined names a texture or colour the
  // catalogue lacks; nothing when it may run (or the order does not exist).
  // The first form reads the order row; the second is handed it.
  std::optional<QString> Refusal(int orderId);
  std::optional<QString> Refusal(const vls::records::zakaz::Row& order) const;

  // Writes the order's specification (full: true) or its mounting works, then
  // stamps every position of the order for upload. `nsatzak` decides the stock
  // binding. False when the order does not exist or the film check refuses.
  // The first form reads the order row once; the second works from the row
  // it is handed (the current order's, as the orders tab holds it) and
  // reads no order row at all.
  bool CalcOrderSpec(int orderId, int nsatzak, bool full, const DrawingExtras& extras = {});
  bool CalcOrderSpec(const vls::records::zakaz::Row& order, int nsatzak, bool full, const DrawingExtras& extras = {});
  // The mounting works of the order anew, in one transaction: the previous
  // mounting positions (and what their links added) go, the component
  // batches they drew on get their stock back, and CalcOrderSpec writes the
  // new ones. `stockBlocked` is the `sclad_block` setting. Nothing is kept
  // when any step fails.
  void RedoMountingWorks(int orderId, int nsatzak, int stockBlocked, const DrawingExtras& extras = {});

  // Messages of the runs so far, in order.
  const QStringList& notices() const { return m_notices; }
  void clearNotices() { m_notices.clear(); }

 private:
  struct Order;
  static Order OrderOf(const vls::records::zakaz::Row& row);
  std::optional<QString> RefusalOf(const Order& o) const;
  void Film(const Order& o, int nsatzak);
  double HarpoonQuantity(const Order& o) const;
  // The harpoon batch for a choice (0: none) and its article.
  int HarpoonBatch(int choice, double quantity, int* article);
  // The price-list article of a harpoon choice (0: none).
  int HarpoonArticle(int choice);
  // The harpoon position (number 2); `joined`: of a joined ceiling.
  void Harpoon(const Order& o, int nsatzak, double quantity, bool joined);
  void Baguette(const Order& o, int nsatzak, double harpoonQuantity);
  void Works(const Order& o, int nsatzak, const DrawingExtras& extras);
  void LinkPass(const Order& o, int nsatzak, int numcomp);
  void Joined(const Order& o, int nsatzak);
  void Mounting(const Order& o, int nsatzak, const DrawingExtras& extras);
  // Binds `batch` by the production status: the batch or 0.
  int Bind(int batch, int nsatzak) const { return nsatzak > 2 && batch > 0 ? batch : 0; }
  // Writes the row; recomputes the balance of its batch.
  void Write(const SpecRow& row);
  SpecRow Row(const Order& o, int id_spec, int typecomp) const;
  double Price(int id, int typecomp, const Order& o);
  void Notice(vls::TextId text);
  void NoticeText(const QString& notice);
  QString Text(vls::TextId id) const { return m_text ? m_text(id) : QString(); }

  vls::Database& m_db;
  const CDataCatalog& m_catalog;
  std::function<QString(vls::TextId)> m_text;
  SpecPlace m_place;
  AutoSpecSettings m_settings;
  QStringList m_notices;
  double m_today = 0;
};

}  // namespace vls::calc
