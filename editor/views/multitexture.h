#pragma once
// The multi-texture page of a ceiling welded from parts of different films:
// the outline with its optional grid, the parts with their names, the seams of
// every part's own order (laid by the same strip layout as the cutting tab),
// the parts grid with each part order's figures (once its cut is accepted)
// and the totals of every part order found, and the parent order's paid area
// and weld length as they follow from the parts. Painting writes nothing.
//
// Every paint rebuilds the parts from the drawing and the order's part text
// and reads the part orders in one statement. No window: the page's widgets
// paint what this gives on their bitmap and fill their grid from the rows.

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"
#include "construct/drawing/partorders.h"
#include "editor/constructionview.h"
#include "geometry/shape.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CVLSConstruct;

namespace vls {
class Canvas;
class Database;
class TextTable;
}  // namespace vls

namespace vls::editor {

// The part orders live with the drawing build; the page reads them by these names.
using vls::drawing::FindPartOrder;
using vls::drawing::PartOrderKey;
using vls::drawing::PartOrderRow;
using vls::drawing::ReadPartOrders;

struct MultiOrder {
  qint64 id_zakaz = 0;
  bool spayk = false;
  QString fpoint;
  QString bform;  // the drawing text: its art prints are shown over the parts' outline
};

// What the page shows besides the picture.
struct MultiPage {
  bool painted = false;            // a drawing was loaded: the grid below is meant
  QList<QStringList> rows;         // the titles, one row per part, the total row
  std::vector<bool> pending;       // per row: a part whose order's cut is not accepted
  std::vector<PartOrderKey> keys;  // per part row
  double sopl = 0;                 // m², the part orders' sum
  double lspayk = 0;               // m, two decimals
  double scale = 1.0;              // pixels per cm of the picture
  GridFigures grid;
};

// What a divided ceiling keeps of its parts' orders: the sums over the live
// part orders found (cut or not), whether one is missing, and the weld length
// of the parts' shared sides (m, two decimals; FindSharedSides ran).
struct PartSums {
  double sopl = 0, susad = 0, splen = 0, splenm = 0;
  int dang = 0;
  bool missing = false;
  double lspayk = 0;
};
PartSums SumsOfParts(const CMultiFactory& parts, const std::vector<PartOrderRow>& children);

// The parent's paid area and weld length stored from its part orders as the
// multi-texture page shows them: built from the contours and the part text
// given (the row as stored, never an older copy), so that the card and the
// calculation have them whether or not the page was opened. Written only
// where they differ from the stored ones; nothing for a text without parts.
void StorePartSums(vls::Database& db, qint64 orderId, const vls::drawing::DrawingState& drawing, const QString& fpoint,
                   const vls::TextTable& texts, const vls::drawing::FilmLookup& films);

class MultiTextureView {
 public:
  MultiTextureView(vls::Database& db, const vls::TextTable& texts, vls::drawing::FilmLookup films);
  ~MultiTextureView();

  int LengthDecimals = 1;
  bool NoSelfCrossing = true;
  bool NumberLabels = false;
  bool GridOn = false;
  QString StepText;  // whole centimetres; empty or not positive: automatic
  // Paints the order's art prints through the given view (the picture's
  // origin at the lower left, the container's scale); none when unset.
  std::function<void(vls::Canvas&, const vls::drawing::PaintView&, const MultiOrder&)> ArtPrint;

  // Paints the page on a canvas of width x height pixels, rebuilds the
  // drawing's joined parts from `order`'s part text and fills the grid's rows.
  MultiPage Paint(vls::Canvas& canvas, int width, int height, bool drawingLoaded, vls::drawing::DrawingState& drawing,
                  const MultiOrder& order);

  // The grid titles of the seven columns.
  QStringList Titles() const;

 private:
  void PaintNet(vls::Canvas& canvas, const CMultiFactory& parts, int x0, int y0, MultiPage& page);
  void FillRows(vls::Canvas& canvas, int x0, int y0, vls::drawing::DrawingState& drawing, const MultiOrder& order,
                MultiPage& page);

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  vls::drawing::FilmLookup m_films;
  std::unique_ptr<CVLSConstruct> m_engine;
};

}  // namespace vls::editor
