#pragma once
// The multi-texture page ("Многофактурность"): the zoom, grid and grid-step
// controls, the design button, the view of the joined parts and the parts
// grid. The widgets show what MultiTextureView paints and fills.

#include "editor/views/multitexture.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QScrollArea;
class QTableWidget;
class QToolButton;

namespace vls::editor::ui {

// The view on screen: shows the painted bitmap.
class TMultiCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit TMultiCanvas(QWidget* parent = nullptr);
  QImage Bitmap;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// What the page needs of the rest of the main window.
class MultiHost {
 public:
  virtual ~MultiHost() = default;
  // The built drawing of the current order; none: nothing to paint.
  virtual vls::drawing::DrawingState* Drawing() const = 0;
  // An order is loaded and built.
  virtual bool DrawingLoaded() const = 0;
  // The current order's part text.
  virtual MultiOrder Order() const = 0;
  // Makes a part's order the current one and shows it; false (and the user
  // told) when the order list does not hold it.
  virtual bool OpenOrder(qint64 idZakaz) = 0;
};

class MultiTextureTab : public QObject {
  Q_OBJECT
 public:
  MultiTextureTab(vls::Database& db, const vls::TextTable& texts, vls::drawing::FilmLookup films, int lengthDecimals,
                  bool noSelfCrossing, QWidget* page, std::unique_ptr<MultiHost> host, double& viewZoom);

  QToolButton *ToolButtonGrid, *ButtonDesign;
  QComboBox* ComboBoxZoom;
  QLineEdit* EditStep;
  QScrollArea* ScrollBoxMulti;
  TMultiCanvas* ImageMulti;
  QTableWidget* StringMulti;

  MultiTextureView& View() { return m_view; }
  const MultiPage& LastPage() const { return m_page; }
  // Shared with the mounting plan (it outlives the tab): a zoom chosen here
  // is the one the plan applies when it is next sized, and the other way round.
  double& ViewZoom;
  qint64 MultiParentOrder = 0;  // the parent order while one of its parts is shown

  // Paints the view and fills the parts grid (every control of the page
  // calls it) for the current order.
  void PaintMultiView();
  // The same for the order as the drawing reload read it: inside an edit the
  // current order still holds the row as it was before the edit.
  void PaintMultiView(const MultiOrder& order);
  // Follows the scroll box and the zoom.
  void FitToScrollBox();
  // A zoom text such as "150%"; a leading number not above 0 changes nothing.
  void ComboBoxZoomChange();
  void ToolButtonGridClick();
  // A part row opens the part's order; the title and total rows do nothing.
  void StringMultiDblClick(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer m_resizeRepaint;  // one repaint after the box's size settles
  vls::Database& m_db;
  const vls::TextTable& m_texts;
  std::unique_ptr<MultiHost> m_host;
  MultiTextureView m_view;
  MultiPage m_page;
};

}  // namespace vls::editor::ui
