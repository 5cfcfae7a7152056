#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace vls::shell {

// Opens a configured web address (http or https only) with the desktop's browser;
// anything else is not opened.
void OpenWebAddress(const QString& address);

// The About box: program name, version line, support label and the three
// configured addresses (web site, support mail, help site).
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  struct Addresses {
    QString site;  // product web site
    QString mail;  // support e-mail
    QString help;  // help site
  };

  explicit TAboutBox(QWidget* parent = nullptr);

  // Fills the labels; `caption` is the caption of the menu item that opened it.
  void fill(const QString& caption, const QString& programLine, const QString& versionLine, const QString& supportLine,
            const Addresses& addresses);

  QLabel* LabelProgram;  // program line
  QLabel* LabelVersion;  // version line
  QLabel* LabelSite;     // web site (opens it)
  QLabel* LabelMail;     // support e-mail
  QLabel* LabelHelp;     // help site (opens it)
  QLabel* LabelSupport;  // "support" caption
  QPushButton* OKButton;
};

}  // namespace vls::shell
