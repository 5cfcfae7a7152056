#pragma once
// The Apply picture catalogue window "База Apply": the live Apply pictures as
// a grid of previews ordered by article name, the current picture's article
// name, coefficient k, Lmin, Dmin and scaling lock, and commands to add a
// picture from a file, replace the current one's picture, save the edits and
// delete it. Every command writes at once; "OK" and "Отмена" only close. The
// figure dialog opens it as a picker and reads Current() afterwards.

#include "images/picturestore.h"
#include "images/ui/previewgrid.h"

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::images::ui {

class TFormApplyImages : public PictureGridDialog {
  Q_OBJECT
 public:
  TFormApplyImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, QWidget* parent = nullptr);

  std::optional<ApplyRow> Current() const;
  bool LocateServer(int idServer);
  bool Locate(int idImage);
  // The list read anew (the catalogue changed underneath); the current
  // picture stays current while it is listed.
  void Reload();
  const std::vector<ApplyRow>& Rows() const { return m_rows; }

  // The commands, as their buttons run them.
  void ButtonSaveClick();    // writes the fields to the current picture's row
  void ButtonDeleteClick();  // deletes the current picture after asking
  // Asks for a file and stores it as a new row or as the current row's picture.
  void LoadPictureFile(bool isNew);
  bool StoreFile(const QString& path, bool isNew);

  QLineEdit *EditArticle = nullptr, *EditCoefficient = nullptr, *EditLmin = nullptr, *EditDmin = nullptr;
  QCheckBox* Checkblocksize = nullptr;
  QPushButton *ButtonNewFromFile = nullptr, *ButtonReplacePicture = nullptr, *ButtonSave = nullptr,
              *ButtonDelete = nullptr;

 protected:
  int RowCount() const override { return int(m_rows.size()); }
  int RowKey(int row) const override { return m_rows[std::size_t(row)].id_image; }
  QString RowName(int row) const override { return m_rows[std::size_t(row)].filname; }
  QImage LoadPicture(int key) override;
  void ShowCurrent() override;

 private:
  void Reopen(int locateId);

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  ApplyStore m_store;
  std::vector<ApplyRow> m_rows;
  quint64 m_seen = 0;  // the catalogue's generation the rows were read at
};

}  // namespace vls::images::ui
