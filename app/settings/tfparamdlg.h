#pragma once

#include "app/settings/paramdialogmodel.h"

#include <QDialog>
#include <QHash>
#include <QImage>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vls {
class TextTable;
}

namespace vls::settings {

// What the settings dialog asks of the running program while it is shown.
// Nothing asked for is there unless the program gives it.
class ParamDialogHost {
 public:
  virtual ~ParamDialogHost() = default;
  // Asked for a logo by the logo button (the picture window), which shows
  // the one chosen with TFparamDlg::ShowLogo.
  virtual void chooseLogo() {}
  // Asked for the next number when a numbering kind is picked.
  virtual void numberingKindPicked(ParamForm& /*form*/, int /*entry*/) {}
  virtual std::optional<QString> chooseFolder(const QString& /*current*/) { return std::nullopt; }
};

// The settings dialog "Настройки": pages for the basic options, the
// construction, the area, printing and the own company. It shows a ParamForm
// and gives it back as the user left it; what the values mean is the model's.
// OK and the close box keep the changes, Cancel (and Escape) drops them.
class TFparamDlg : public QDialog {
  Q_OBJECT
 public:
  // Page indexes of PageControlSettings; the database, export and network pages
  // exist for their captions but show no tab.
  enum Page { PageBasic, PageBuild, PageBase, PageArea, PageExport, PagePrint, PageNetwork, PagePerson };

  explicit TFparamDlg(QWidget* parent = nullptr);

  // The captions and list entries in the current slot of `texts`; the
  // language list shows the current slot.
  void ApplyTexts(const vls::TextTable& texts);

  // Shows `form`; `exportFolderEnabled` is the ini switch of the 1C export.
  void Fill(const ParamForm& form, bool exportFolderEnabled);
  // The form as the controls hold it now (the hidden values unchanged).
  ParamForm Form() const;

  // The own company page: the fields by column (nothing: no own row, the
  // page cannot be edited) and the logo.
  void FillCompany(const std::optional<QHash<QString, QString>>& fields, const QImage& logo);
  QHash<QString, QString> CompanyFields() const;
  bool LogoRemoved() const { return m_logoRemoved; }
  // Loading a logo needs the picture window; without it the button is off.
  void SetLogoChooserAvailable(bool available);

  void ShowLogo(const QImage& logo);

  // Whom the dialog asks while it is shown; null: no one.
  void SetHost(ParamDialogHost* host) { m_host = host; }

  QTabWidget* PageControlSettings;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QComboBox* ComboBoxLanguage;
  QComboBox* Combotype_k;
  QLineEdit* EditNumzak;
  QLineEdit* EditAng;
  QLineEdit* EditZoom;
  QLabel* ImageLogo;

 signals:
  // The user picked an entry of the language list (its index, -1 for none).
  void languagePicked(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* page(Page index) const;
  void bindEdit(const char* key, QLineEdit* edit);
  void bindCheck(const char* key, QCheckBox* box);
  void bindCombo(const char* key, QComboBox* combo);
  void buildBasic(QWidget* page);
  void buildConstruction(QWidget* page);
  void buildArea(QWidget* page);
  void buildPrint(QWidget* page);
  void buildPerson(QWidget* page);

  ParamForm m_form;  // the values the dialog was filled with (the hidden ones travel on)
  QHash<QString, QLineEdit*> m_edits;
  QHash<QString, QCheckBox*> m_checks;
  QHash<QString, QComboBox*> m_combos;
  QHash<QString, QSpinBox*> m_spins;
  QHash<QString, QLineEdit*> m_company;
  bool m_logoRemoved = false;
  ParamDialogHost* m_host = nullptr;
};

}  // namespace vls::settings
