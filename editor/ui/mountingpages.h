#pragma once
// The element pages of the mounting tab ("PageControl2"): one page per
// element kind, built from one table (page, kind, controls, texts), with the
// "Координаты" choice, the corner chooser and its label, the shape choice and
// the value edits. The pages read an element from their controls and show an
// element in them; storing is the tab's business.

#include "mounting/mountelements.h"

#include <QStackedWidget>

#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vls {
class TextTable;
}

namespace vls::editor::ui {

// One page's controls; null where the page has none.
struct MountPage {
  int page = 0, kind = 0;
  QWidget* sheet = nullptr;
  QButtonGroup* coords = nullptr;  // 0 from a corner, 1 absolute
  QButtonGroup* shape = nullptr;   // 0 rectangular, 1 round
  QSpinBox* corner = nullptr;
  QLineEdit* cornerLabel = nullptr;
  std::vector<QLineEdit*> values;  // in the record's value order
  std::vector<QLabel*> labels;     // the captions of the value edits
  QLineEdit* length = nullptr;     // the installation dimension's length
  QPushButton *create = nullptr, *accept = nullptr, *centre = nullptr;
  QPushButton* removeAll = nullptr;  // every installation dimension
};

class MountingPages : public QStackedWidget {
  Q_OBJECT
 public:
  MountingPages(const vls::TextTable& texts, QWidget* parent);

  // Page of a kind (kind - 19), 0 (the hint) for any other.
  static int PageOfKind(int kind);
  MountPage& Page(int page) { return m_pages.at(size_t(page)); }
  const std::vector<MountPage>& Pages() const { return m_pages; }
  int CurrentPage() const { return currentIndex(); }

  // The element a page's controls describe, numbered `number`.
  mounting::MountElement Read(int page, int number) const;
  // Shows the element's page and fills it from the element, the numbers with
  // `digits` decimals.
  void Show(const mounting::MountElement& element, int digits);
  // What a tool click does to its page: the corner label and the starting sizes.
  void PrepareForTool(int page);
  // The corner choosers range over the drawing's vertices.
  void SetVertexCount(int vertices);

 private:
  // Vertex names of the corner fields: letters.
  static QString Label(int vertex);
  void Build(const vls::TextTable& texts);
  void FollowCorner(MountPage& page);
  void TypedCorner(MountPage& page);
  std::vector<MountPage> m_pages;
};

}  // namespace vls::editor::ui
