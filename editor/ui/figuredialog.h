#pragma once
// The figure dialog ("Дополнения"): one page per figure kind in a page stack
// without tabs (the program chooses the page), the figure selector above the
// pages for the general add, and OK / Cancel. It only shows and reads field
// texts; the records are composed and read by editor/shapes/figurerecords.
//
// Pages are built for the figures on a side (triangle, rectangle,
// parallelogram, trapezium), the segment, the circle, ellipse and rhombus cut-outs and the
// cut and removed corners and the rounding; the selector items of the kinds whose page is not built
// yet are disabled.

#include "editor/shapes/figurerecords.h"

#include <QDialog>

#include <array>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vls {
class TextTable;
}

namespace vls::editor::ui {

class TFormEditF : public QDialog {
  Q_OBJECT
 public:
  enum : int { PageCount = 23, SelectorItems = 22 };

  TFormEditF(const vls::TextTable& texts, QWidget* parent = nullptr);

  QComboBox* ComboBoxF;         // the figure selector
  QStackedWidget* PageControl2;  // one page per figure kind
  QPushButton *Button1, *Button2;  // OK, Cancel

  // Page of a kind, kind of a page (-1 when none); page of a tool code (-1:
  // the code chooses no page).
  static int PageOfKind(int kind);
  static int KindOfPage(int page);
  static int PageOfToolCode(int code);
  // Page of a selector item (-1 for the separators).
  static int PageOfSelectorItem(int item);
  // Whether the page of `page` is built (its selector item is enabled).
  bool PageBuilt(int page) const;

  // The vertex labels the corner boxes offer ("A", "B", ...).
  void SetVertexLabels(const QStringList& labels);

  // The add flow's reset: fields cleared, corner boxes on the first vertex,
  // modes 0; the page of the tool code; the selector shown for the general add.
  void ResetForAdd(int toolCode, bool showSelector);
  // The edit flow's fill: the page of the record's kind with its values; the
  // selector hidden.
  void Fill(const vls::editor::shapes::FigureFields& fields);

  int ActivePage() const;
  // The values of the active page's kind.
  vls::editor::shapes::FigureFields Fields() const;

  // Field and corner box of a kind's page (tests and the window drive them).
  QLineEdit* Field(int kind, int index) const;
  QComboBox* CornerBox(int kind) const;
  QButtonGroup* ModeGroup(int kind) const;
  QCheckBox* FlagBox(int kind) const;

 private:
  struct KindPage {
    int kind = -1;
    QComboBox* corner = nullptr;
    QButtonGroup* mode = nullptr;
    QCheckBox* flag = nullptr;
    std::vector<QLineEdit*> fields;
    std::vector<int> cutOutOnly;
  };
  void FollowPosition(KindPage& page);
  void BuildPages();
  void SelectorChanged(int item);
  struct PageLayout {
    const char* sheet;
    int heading;
    const char* cornerBox;
    int cornerLabel;
    std::vector<std::pair<const char*, int>> fields;  // name, label text (0: hidden)
    const char* modeGroup;                            // null: no mode
    int modeTitle;
    std::vector<int> modeItems;
    int hint;                      // 0: none
    std::vector<int> cutOutOnly;   // fields that only the cut-out position uses
    const char* flagBox = nullptr;  // the rectangle's orthogonal offsets
    int flagText = 0;
  };
  QWidget* BuildKindPage(KindPage& page, const PageLayout& layout);
  const KindPage* PageFor(int kind) const;
  QString Text(int number) const;

  const vls::TextTable& m_texts;
  std::array<KindPage, 11> m_pages;
};

}  // namespace vls::editor::ui
