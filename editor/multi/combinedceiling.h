#pragma once
// The combined-ceiling window without its widgets: the outlines of two stored
// orders read with an engine of the window's own (the main window's engine
// keeps its roll width and shrink), the lists of sides and vertices, the join
// and the drawing text that the construction tab writes for the joined
// outline, checked against the room that text builds.

#include "construct/vlsconstructunit.h"
#include "editor/multi/outlinejoin.h"
#include "editor/textids.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vls::editor::multi {

inline constexpr TextId TextCombinedCaption = txt::Combodraft;  // "Комбинированный плюс/минус потолок"
inline constexpr TextId TextCombineWarning = txt::AllPointsMainContour;  // every point of the main contour is replaced
inline constexpr TextId TextContourUndefined = txt::ContourNotDefined;   // "Контур не определен"
inline constexpr TextId TextRoomBuildsOtherwise =
    txt::RoomBuiltLengthsWritten;  // the lengths build another room; write anyway?
inline constexpr TextId TextDrawingChangedMeanwhile =
    txt::OrderDrawingChangedElsewhere;  // the order's drawing changed meanwhile

// Raises the engine's switch that skips kind-11 figure records for as long as
// it lives, and puts back what it found on every way out.
class SkipKind11Scope {
 public:
  SkipKind11Scope(CVLSConstruct& engine, bool skip) : m_engine(engine), m_was(engine.SkipKind11) {
    engine.SkipKind11 = skip;
  }
  ~SkipKind11Scope() { m_engine.SkipKind11 = m_was; }
  SkipKind11Scope(const SkipKind11Scope&) = delete;
  SkipKind11Scope& operator=(const SkipKind11Scope&) = delete;

 private:
  CVLSConstruct& m_engine;
  bool m_was;
};

// One contour of the window as read from an order row.
struct CombinedContour {
  bool read = false;        // false: no outline (no coordinates, or the drawing does not build)
  DoubleRows rowsX, rowsY;  // every built row; row 0 the room outline (cm)
  Outline outline;          // row 0
};

class CombinedCeiling {
 public:
  CombinedCeiling();
  ~CombinedCeiling();

  // Reads contour 1 or 2 from an order's stored texts. An order without
  // stored coordinates, or whose drawing does not build, clears the contour
  // (it never keeps the previous order's outline under this order's name).
  // Contour 2 skips kind-11 figures and is moved so that its outline's box
  // starts at (0, 0).
  bool Read(int which, const QString& dkoord, const QString& bform);

  const CombinedContour& Contour(int which) const { return which == 1 ? m_first : m_second; }
  // The join of the two outlines; not joined while either is missing.
  JoinResult Join(const JoinControls& controls) const;
  bool CanJoin() const { return m_first.read && m_second.read; }

 private:
  std::unique_ptr<CVLSConstruct> m_engine;
  CombinedContour m_first, m_second;
};

// "AB", "BC", ... and the closing side back to "A"; the vertex labels.
QStringList SideItems(int n);
QStringList VertexItems(int n);

// The joined outline as it is written into the order: clockwise, and
// beginning at the corner whose side runs most nearly straight up. The
// construction turns every room so that its side AB runs up (and mirrors a
// counter-clockwise one), so a room written so keeps the turn the window
// showed it in; exactly so wherever one of its sides runs straight up.
Outline UprightForStoring(const Outline& joined);

// Whether a drawing text builds the outline: the same vertex count and every
// distance between two vertices within `tolerance` cm of the outline's.
bool TextBuildsOutline(const QString& bform, const Outline& outline, double tolerance = 0.5);

}  // namespace vls::editor::multi
