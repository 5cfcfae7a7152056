#pragma once
// The picture database window "База изображений": the live pictures of one
// picture table (art prints or dealer logos) as a grid of previews, with the
// current picture, its name, and commands to import a picture file, rename
// and delete a picture. "OK" hands the current picture to the caller (the
// art-print catalogue command, the settings dialog's logo button, the figure
// dialog's picture button).

#include "images/picturestore.h"

#include <QDialog>
#include <QHash>
#include <QImage>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::images::ui {

class PreviewGrid;

class TFormDBImages : public QDialog {
  Q_OBJECT
 public:
  TFormDBImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, PictureTable table,
                int imageOrder, QWidget* parent = nullptr);

  // The list's current picture; nothing when the list is empty.
  std::optional<PictureListRow> Current() const;
  // Makes the picture with that key current (when listed).
  bool Locate(int idImage);
  const std::vector<PictureListRow>& Rows() const { return m_rows; }

  // The commands, as their buttons run them.
  void BitBtn1Click();             // asks for a file and imports it
  bool ImportFile(const QString& path);
  void Button5Click();             // renames the current picture to the name field
  void Button2Click();             // deletes the current picture after asking

  PreviewGrid* DrawGrid1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr;

 private:
  void Reopen(int locateId);
  void SetCurrent(int row);
  QImage Preview(int idImage);

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  PictureTable m_table;
  int m_imageOrder;
  PictureStore m_store;
  std::vector<PictureListRow> m_rows;
  int m_current = -1;
  QHash<int, QImage> m_previews;
};

}  // namespace vls::images::ui
