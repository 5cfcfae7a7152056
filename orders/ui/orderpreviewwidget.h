#pragma once
// The picture of the current order's ceiling beside the order card
// (ImageSForm). The drawing reload paints it while the orders tab shows;
// otherwise it keeps its last picture.

#include <QImage>
#include <QWidget>

namespace vls::orders::ui {

class TOrderPreview : public QWidget {
  Q_OBJECT
 public:
  explicit TOrderPreview(QWidget* parent = nullptr);

  QImage Picture;  // the last painted preview

  // Shows a newly painted preview.
  void ShowPicture(QImage picture);
  // The size a new preview is painted at.
  QSize PictureSize() const;

  // Takes the width that a row of `rowWidth` pixels leaves beside a card
  // needing `cardNeeds`, between the smallest and the largest side.
  void FitBeside(int rowWidth, int cardNeeds);
  static constexpr int SmallestSide = 200;
  static constexpr int LargestSide = 400;

 signals:
  // The widget took another size: the picture shown was painted for the old one.
  void resized();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace vls::orders::ui
