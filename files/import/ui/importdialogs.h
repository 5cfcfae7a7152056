#pragma once

// The import's dialogs: the texture and colour replacement dialogs and the
// importer's client dialog, and the chooser that asks through them. Each
// dialog is made once and reused; every use sets its texts and list anew.

#include "files/import/importchooser.h"
#include "files/import/importclients.h"
#include "texts/textid.h"

#include <QDialog>

#include <exception>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;

namespace vls {
class Prompt;
}

namespace vls::files::import::ui {

using TextOf = std::function<QString(vls::TextId id, const QString& russian)>;

// "Загрузка цвета": the colour the file names and the colours to take instead.
class TFormZagrColor : public QDialog {
  Q_OBJECT
 public:
  explicit TFormZagrColor(const TextOf& text, QWidget* parent = nullptr);
  // Shows the request; the chosen item, nothing without OK and a choice.
  std::optional<int> Choose(const ReplacementRequest& request);

  QLabel* LabelHeading;
  QLabel* Label;
  QLabel* LabelReplace;
  QComboBox* ComboBox;
  QPushButton* ButtonOk;
};

// "Загрузка фактуры": the same form for the texture.
class TFormZagrFakt : public TFormZagrColor {
  Q_OBJECT
 public:
  explicit TFormZagrFakt(const TextOf& text, QWidget* parent = nullptr);
};

// "Клиенты": a client of the base (first page, found by the search box) or a
// new client (second page). The list reads its rows from the request's
// client list as it shows them; a failed read is told through `prompt` and
// leaves the list empty.
class TGetClientZ : public QDialog {
  Q_OBJECT
 public:
  // `colon` gives the colon after a caption as the interface language sets
  // it ("Remplacer par : X" in the first French slot); ":" without it.
  TGetClientZ(const TextOf& text, vls::Prompt& prompt, QWidget* parent = nullptr, std::function<QString()> colon = {});
  ~TGetClientZ() override;
  std::optional<ClientChoice> Choose(const ClientRequest& request);

  QTabWidget* PageControlClient;
  QWidget* TabSheetFromBase;
  QWidget* TabSheetNewClient;
  QLabel* LabelHeading;
  QLabel* LabelSearch;
  QLabel* LabelReplace;
  QLineEdit* EditSearch;
  QTableView* DBGridClients;
  QLineEdit* EditNik;
  QLineEdit* Editcomp;
  QLineEdit* Editfio;
  QLineEdit* Editgorod;
  QLineEdit* Editulica;
  QLineEdit* Edittel;
  QLineEdit* Editemail;
  QCheckBox* CheckBoxAddToBase;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  class Model;
  void EditSearchChange();
  void ShowCurrent();
  void ShowReplacement();
  void TakeListedRow(int row);
  void FollowOk();
  // OK: accepts unless the client taken from the base is gone.
  void Confirm();
  // The row of the client taken, -1 when none is listed.
  int CurrentRow() const;
  // The client of a row, null when it cannot be read or was deleted.
  const ImportClientRow* ClientAt(int row);
  void RowsFailed(std::exception_ptr failure);

  TextOf m_text;
  vls::Prompt& m_prompt;
  std::function<QString()> m_colon;
  Model* m_model;
  ImportClientList* m_list = nullptr;  // the request's, while Choose runs
  int m_current = 0;                   // id_client of the client taken, 0 none
  bool m_filling = false;
  bool m_rowsFailed = false;
};

// The chooser of the running program. A texture or colour list with nothing
// to choose from (an empty catalogue, a texture without colours) is not
// shown: the user is told what the catalogue lacks and how to fill it, and
// the import ends.
class DialogImportChooser : public ImportChooser {
 public:
  DialogImportChooser(const TextOf& text, vls::Prompt& prompt, QWidget* parent, std::function<QString()> colon = {});
  ~DialogImportChooser() override;

  std::optional<int> ChooseTexture(const ReplacementRequest& request) override;
  std::optional<int> ChooseColour(const ReplacementRequest& request) override;
  std::optional<ClientChoice> ChooseClient(const ClientRequest& request) override;
  bool UseExistingClient(const QString& title, const QString& question) override;

  TFormZagrFakt* FormZagrFakt;
  TFormZagrColor* FormZagrColor;
  TGetClientZ* GetClientZ;

 private:
  // The list has nothing to choose: what the catalogue lacks (text `text`
  // with the menu path of the catalogue import put in) is told.
  void TellNothingToChoose(const QString& caption, vls::TextId text, const QString& russian);

  TextOf m_text;
  vls::Prompt& m_prompt;
};

}  // namespace vls::files::import::ui
