#pragma once
// The figure dialog ("Дополнения"): one page per figure kind in a page stack
// without tabs (the program chooses the page), the figure selector above the
// pages for the general add, and OK / Cancel. It only shows and reads field
// texts; the records are composed and read by editor/shapes/figurerecords.
//
// Every page is built. The picture and Apply pages take their picture from
// the picture lists, which the window hands over (SetPictures); their buttons
// open the picture database and the Apply catalogue as pickers once the
// dialog knows the database (SetOrderSource). The two polygon
// pages take figures from other orders through the pickers of editor/pickers.
// The figure pages explain their lengths with a sketch beside the fields
// (editor/shapes/figuresketches); the position choice and the check box switch
// between a page's sketches.

#include "construct/drawing/drawingstate.h"
#include "editor/shapes/figurerecords.h"
#include "editor/shapes/picturelists.h"
#include "texts/textid.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::editor::ui {

class TFormEditF : public QDialog {
  Q_OBJECT
 public:
  enum : int { PageCount = 23, SelectorItems = 22 };

  TFormEditF(const vls::TextTable& texts, QWidget* parent = nullptr);

  QComboBox* ComboBoxF;                  // the figure selector
  QStackedWidget* PageControlFigures;    // one page per figure kind
  QPushButton *ButtonOk, *ButtonCancel;  // OK, Cancel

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
  // The outline the corner boxes name: vertices per contour (global vertex
  // order), the contours' names and each vertex's side length.
  struct Outline {
    std::vector<int> contourSizes;
    QStringList contourNames;
    std::vector<double> sideLengths;
  };
  void SetOutline(const Outline& outline);
  // The picture list of the picture (16) or Apply (54) page; its first
  // picture becomes the current one unless a current one is still listed.
  void SetPictures(int kind, std::vector<vls::editor::shapes::PictureRow> rows);
  // Makes a listed picture the page's current one (its preview, its keys and
  // proportion).
  void ChoosePicture(int kind, int row);
  QListWidget* PictureList(int kind) const;

  // The add flow's reset: fields cleared, corner boxes on the first vertex,
  // modes 0; the page of the tool code; the selector shown for the general add.
  void ResetForAdd(int toolCode, bool showSelector);
  // The edit flow's fill: the page of the record's kind with its values; the
  // selector hidden.
  void Fill(const vls::editor::shapes::FigureFields& fields);

  // Asked when OK is pressed: false keeps the dialog open with what was typed
  // (the check has told the user why). The flows set it for one showing.
  std::function<bool()> AcceptCheck;
  void accept() override;

  int ActivePage() const;
  // The values of the active page's kind (of the shown sub-page on page 12).
  vls::editor::shapes::FigureFields Fields() const;
  // The values of a kind's page, whichever page is shown.
  vls::editor::shapes::FigureFields FieldsOf(int kind) const;

  // Field and corner box of a kind's page (tests and the window drive them).
  QLineEdit* Field(int kind, int index) const;
  QComboBox* CornerBox(int kind) const;
  QButtonGroup* ModeGroup(int kind) const;
  QCheckBox* FlagBox(int kind) const;
  QComboBox* SecondBox(int kind) const;  // second corner or contour
  QTableWidget* Grid(int kind) const;
  QPushButton* PickerButton(int kind) const;  // "Сложный вырез", "Загрузить из заказа"

  // The orders the two pickers list and the prompt of their messages; until
  // the dialog has them, the picker buttons stay disabled.
  // `imageOrder` orders the art pictures as the picture database window does.
  void SetOrderSource(vls::Database* db, vls::Prompt* prompt, int imageOrder);
  // The pickers, shown modally; on "Загрузить" their figure is taken over.
  void OpenFigurePicker();
  void OpenPictureWindow(int kind);
  void OpenPolygonPicker();
  // The polygon page's sides and diagonals from a figure's points / the
  // points page's vertices from an outline scaled to the wanted AB length and
  // shifted. A figure of fewer than 3 points is refused with text 784 and
  // changes nothing (false).
  bool TakeFigure(const std::vector<double>& x, const std::vector<double>& y);
  bool TakePolygon(const std::vector<double>& x, const std::vector<double>& y, double sideAB, const QString& wanted,
                   const QString& dx, const QString& dy);
  // The polygon page's line on the last solved polygon: "Погрешность 0.42%",
  // "Фигура не построена", or "Ошибка:" before any solve.
  QLabel* LabelPolygonError = nullptr;
  void ShowPolygonCheck(const std::optional<vls::drawing::DrawingState::PolygonCheck>& check);
  QStackedWidget* PageControlShifts = nullptr;  // the sub-pages of page 12
  QButtonGroup* RadioFreeHand = nullptr;

 private:
  struct KindPage {
    int kind = -1;
    QComboBox* corner = nullptr;
    QButtonGroup* mode = nullptr;
    QCheckBox* flag = nullptr;
    std::vector<QLineEdit*> fields;
    std::vector<std::vector<QWidget*>> labels;  // each field's label and unit
    std::vector<int> cutOutOnly;
    QComboBox* corner2 = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* picker = nullptr;
    bool sides = false;  // the corner box names sides ("AB")
    vls::editor::shapes::PictureKeys picture;
    double minLength = 0;
    bool lockedScale = false;
    QListWidget* pictures = nullptr;
    QLabel* preview = nullptr;
    QString proportion;  // of the preview picture
    std::vector<vls::editor::shapes::PictureRow> rows;
    // The explanatory pictures and the modes (bits of the chosen item's index;
    // 0: every mode) and check mark (-1: either) that show each one.
    struct Picture {
      QLabel* label = nullptr;
      unsigned modes = 0;
      int flag = -1;
    };
    std::vector<Picture> sketches;
  };
  bool RaiseToMinimumLength(KindPage& page);
  void ApplyLengthRule(KindPage& page);
  void FollowPosition(KindPage& page);
  // Shows the pictures of the chosen mode and check mark alone.
  void FollowPictures(KindPage& page);
  void FollowCount(KindPage& page);
  void FollowRun(KindPage& page);
  // The number of points a segment, a circle or an ellipse proposes.
  void ProposePointCount(KindPage& page);
  // Writes a text the dialog proposes into `field`: until the user types into
  // it, entering the field selects the whole text.
  void Propose(QLineEdit* field, const QString& text);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void SetGridRows(KindPage& page, int rows);
  double SideOf(int corner) const;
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
    int hint;                       // 0: none
    std::vector<int> cutOutOnly;    // fields that only the cut-out position uses
    const char* flagBox = nullptr;  // the rectangle's orthogonal offsets
    int flagText = 0;
    const char* secondBox = nullptr;  // second corner or contour box
    int secondLabel = 0;
    const char* grid = nullptr;
    std::vector<int> gridTitles;   // text numbers (0: the x / y titles)
    const char* button = nullptr;  // a picker that stays disabled
    int buttonText = 0;
    const char* pictureList = nullptr;
    const char* previewName = nullptr;
    std::vector<const char*> modePictures;  // one picture per mode item, shown with it
  };
  QWidget* BuildKindPage(KindPage& page, const PageLayout& layout, QWidget* parent);
  const KindPage* PageFor(int kind) const;
  QString Text(vls::TextId id) const;

  bool RefuseFewPoints(size_t points);

  const vls::TextTable& m_texts;
  vls::Database* m_db = nullptr;
  vls::Prompt* m_prompt = nullptr;
  int m_imageOrder = 0;
  std::array<KindPage, 26> m_pages;
  QStringList m_labels;
  Outline m_outline;
};

}  // namespace vls::editor::ui
