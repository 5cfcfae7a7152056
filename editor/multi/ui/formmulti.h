#pragma once
// The multi-texture window ("Многофактурность"): the design picture with
// zoom, grid and ruler, and the tabs of parts, extra points, arcs and
// splines. The widgets show what MultiEditor and MultiDesign hold and pass
// every command and pointer event to them.

#include "editor/multi/childorders.h"
#include "editor/multi/multidesign.h"
#include "editor/multi/multieditor.h"
#include "texts/textid.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class CMultiFactory;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::editor::multi::ui {

class TFormMulti;

// The design picture on screen: shows the window's picture and hands the
// pointer to the window.
class TImageForms : public QWidget {
  Q_OBJECT
 public:
  TImageForms(TFormMulti& form, QWidget* parent);
  QImage Picture;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  TFormMulti& m_form;
};

// What the window needs of the order, the catalogue and the running
// program, beside what its editor takes (the rebuild of the container from
// its text, the catalogue's shrinks and colours, the drawing's pictures).
class MultiWindowHost : public MultiEditorHost {
 public:
  // The order database; none: the window reads and writes nothing.
  virtual vls::Database* db() const = 0;
  virtual qint64 idZakaz() const = 0;
  // The live textures by name: id_server, shown name.
  virtual QList<std::pair<int, QString>> Textures() const = 0;
  // The point-on-a-line dialog over `owner`; none: its button does nothing.
  virtual void PointOnLine(QWidget* /*owner*/, TFormMulti& /*form*/) {}
  // What new child orders copy of the running program; none: no child orders.
  virtual bool HasChildSession() const { return false; }
  virtual ChildOrderSession ChildSession() const { return {}; }
  // Runs `write` (false: it wrote nothing) as one action of the current
  // order: one transaction, one notice on which card and list row follow.
  // False when nothing was written or it failed (told). None: `write` alone.
  virtual bool RunOnOrder(const std::function<bool()>& write) { return write(); }
  // The 3D window over `owner`; none: no 3D button.
  virtual bool HasShow3D() const { return false; }
  virtual void Show3D(QWidget* /*owner*/) {}
};

class TFormMulti : public QDialog {
  Q_OBJECT
 public:
  TFormMulti(CMultiFactory& drawing, std::unique_ptr<MultiWindowHost> host, const vls::TextTable& texts,
             vls::Prompt& prompt, QWidget* parent = nullptr);
  ~TFormMulti() override;

  MultiEditor& Editor() { return m_editor; }
  MultiDesign& Design() { return m_design; }
  QString OpenedText() const { return m_opened; }

  // --- controls (names of the design)
  QToolButton *ToolButtonSave, *ToolButtonDeleteAll, *ToolButtonChildOrders, *ToolUndo, *ToolRedo, *ToolNet, *ToolLine,
      *ToolButton3D, *ToolButtonExit;
  QComboBox* ComboBoxMash;
  QWidget* PanelNet;
  QLineEdit* EditNet;
  QTabWidget *PageControlDrawing, *PageControlElements;
  QScrollArea* ScrollBoxDrawing;
  TImageForms* ImageForms;
  // parts
  QToolButton *ToolManual, *ToolCapture;
  QComboBox *ComboFaktura, *ComboColor;
  QLabel *LabelShrinkAcross, *LabelShrinkAlong;
  QLineEdit *EditKusad, *EditKusady;
  QListWidget* ListBoxOtrez;
  QPushButton *BitBtnAddPart, *BitBtnOkPart, *BitBtnDeletePart, *BitBtnCancelPart;
  QPushButton* ButtonCancel;  // "Отмена": closes the window
  // extra points
  QToolButton *ToolAdd, *ToolMove;
  QListWidget* ListBoxDot;
  QLineEdit *EditX, *EditY;
  QPushButton *BitBtnAddDot, *BitBtnOkDot, *BitBtnDeleteDot, *BitBtnDotOnSide;
  // arcs
  QToolButton *ToolAddArc, *ToolMoveArc;
  QListWidget* ListArc;
  QLineEdit *EditArcX1, *EditArcY1, *EditArcX2, *EditArcY2, *EditArcX3, *EditArcY3, *EditArcN;
  QLineEdit *Editl1, *EditS, *Edith;
  QPushButton *BitBtnAddArc, *BitBtnOkArc, *BitBtnDeleteArc;
  // splines
  QToolButton *ToolAddSpline, *ToolMoveSpline;
  QListWidget* ListSpline;
  QTableWidget* StringSplinePoints;
  QLineEdit* EditSplineN;
  QPushButton *BitBtnAddSpline, *BitBtnOkSpline, *BitBtnDeleteSpline;

  // --- what the window does
  void PaintDesign();
  void PaintOverlay(int x, int y, const QString& hint = QString());
  void SizeImages(bool keepOriginX);
  void Pointer(int kind, int x, int y, bool left);  // 0 down, 1 move, 2 up
  void ToolButtonSaveClick();                       // save
  void ToolButtonChildOrdersClick();                // the child orders of the parts
  void ToolButton3DClick();                         // the current ceiling in the 3D window
  WeldedSides Welded;                               // the welded sides the last run of the child orders found
  double WeldedLength = 0;                          // cm
  bool Finish();                                    // closing: asks about unsaved changes; false keeps the window

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // `write` through the host's runner; without one alone, a failure told.
  bool RunOnOrder(const std::function<bool()>& write);
  void BuildWidgets();
  void BuildToolBar(QVBoxLayout* root);
  void BuildPanes(QVBoxLayout* root);
  void BuildPartsPage();
  void BuildDotsPage();
  void BuildArcsPage();
  void BuildSplinesPage();
  void PrepareInputs();
  void ConnectToolBar();
  void ConnectModes();
  void ConnectPartsPage();
  void ConnectDotsPage();
  void ConnectArcsPage();
  void ConnectSplinesPage();
  void ReadFields();
  void ShowFields();
  void ShowLists();
  void FollowHistory();
  void FollowPicks();
  void Perform(const std::function<Refusal()>& command);  // a command, its message, the repaint
  void ComboFakturaChange();
  QString Text(vls::TextId id) const;

  std::unique_ptr<MultiWindowHost> m_host;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  MultiEditor m_editor;
  MultiDesign m_design;
  QString m_opened;  // the stored text when the window opened (or was last saved)
  bool m_showing = false;
  bool m_finished = false;
};

}  // namespace vls::editor::multi::ui
