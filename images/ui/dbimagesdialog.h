#pragma once
// The picture database window "База изображений": the live pictures of one
// picture table (art prints or dealer logos) as a grid of previews, with the
// current picture, its name, and commands to import a picture file, rename
// and delete a picture. "OK" hands the current picture to the caller (the
// art-print catalogue command, the settings dialog's logo button, the figure
// dialog's picture button).

#include "images/picturestore.h"
#include "images/ui/previewgrid.h"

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

class TFormDBImages : public PictureGridDialog {
  Q_OBJECT
 public:
  TFormDBImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, PictureTable table, int imageOrder,
                QWidget* parent = nullptr);

  // The list's current picture; nothing when the list is empty.
  std::optional<PictureListRow> Current() const;
  // Makes the picture with that key current (when listed).
  bool Locate(int idImage);
  const std::vector<PictureListRow>& Rows() const { return m_rows; }

  // The commands, as their buttons run them.
  void ButtonImportClick();  // asks for a file and imports it
  bool ImportFile(const QString& path);
  void ButtonRenameClick();  // renames the current picture to the name field
  void ButtonDeleteClick();  // deletes the current picture after asking

  QLineEdit* EditName = nullptr;
  QLabel* ImagePreview = nullptr;
  QPushButton *ButtonImport = nullptr, *ButtonDelete = nullptr, *ButtonRename = nullptr;

 protected:
  int RowCount() const override { return int(m_rows.size()); }
  int RowKey(int row) const override { return m_rows[std::size_t(row)].id_image; }
  QString RowName(int row) const override { return m_rows[std::size_t(row)].filname; }
  QImage LoadPicture(int key) override { return m_store.Load(m_table, key); }
  void ShowCurrent() override;

 private:
  void Reopen(int locateId);

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  PictureTable m_table;
  int m_imageOrder;
  PictureStore m_store;
  std::vector<PictureListRow> m_rows;
};

}  // namespace vls::images::ui
