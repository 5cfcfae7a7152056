#pragma once

// The import's dialogs: the texture and colour replacement dialogs and the
// importer's client dialog, and the chooser that asks through them. Each
// dialog is made once and reused; every use sets its texts and list anew.

#include "files/import/importchooser.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vls {
class Prompt;
}

namespace vls::files::import::ui {

using TextOf = std::function<QString(int number, const QString& russian)>;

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
// new client (second page).
class TGetClientZ : public QDialog {
  Q_OBJECT
 public:
  explicit TGetClientZ(const TextOf& text, QWidget* parent = nullptr);
  std::optional<ClientChoice> Choose(const ClientRequest& request);

  QTabWidget* PageControlClient;
  QWidget* TabSheetFromBase;
  QWidget* TabSheetNewClient;
  QLabel* LabelHeading;
  QLabel* LabelSearch;
  QLabel* LabelReplace;
  QLineEdit* EditSearch;
  QTableWidget* DBGridClients;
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
  void EditSearchChange();
  void ShowCurrent();
  void ShowReplacement();
  void TakeListedRow(int row);
  void FollowOk();

  TextOf m_text;
  QList<ImportClientRow> m_clients;
  QList<int> m_shown;  // rows of m_clients the list shows
  int m_current = -1;  // row of m_clients that is current
  bool m_filling = false;
};

// The chooser of the running program. A texture or colour list with nothing
// to choose from (an empty catalogue, a texture without colours) is not
// shown: the user is told what the catalogue lacks and how to fill it, and
// the import ends.
class DialogImportChooser : public ImportChooser {
 public:
  DialogImportChooser(const TextOf& text, vls::Prompt& prompt, QWidget* parent);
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
  void TellNothingToChoose(const QString& caption, int text, const QString& russian);

  TextOf m_text;
  vls::Prompt& m_prompt;
};

}  // namespace vls::files::import::ui
