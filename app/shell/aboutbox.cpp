/*
 * Builds the About dialog's widgets once in the constructor and sets their texts later in fill(),
 * so the labels stay empty until fill() has run. The site and help labels hold links: a click
 * passes the link's address to OpenWebAddress(), which hands it to the desktop only after checking
 * it. The mail address is shown as plain text and opens nothing.
 */
#include "app/shell/aboutbox.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>

namespace vls::shell {

void OpenWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
    QDesktopServices::openUrl(url);
}

namespace {

QLabel* makeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  LabelProgram = makeLabel(this, "Label1");
  LabelProgram->setWordWrap(true);
  LabelVersion = makeLabel(this, "Label2");
  LabelSupport = makeLabel(this, "Label6");
  LabelSite = makeLabel(this, "Label3");
  LabelMail = makeLabel(this, "Label4");
  LabelHelp = makeLabel(this, "Label5");
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  for (QLabel* link : {LabelSite, LabelHelp}) {
    // The one rich text of the program: a link made of an escaped address.
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // QLabel opens no external links by itself unless told to, so a click arrives here and meets
    // the scheme test.
    connect(link, &QLabel::linkActivated, this, [](const QString& address) { OpenWebAddress(address); });
  }

  auto* layout = new QVBoxLayout(this);
  for (QWidget* w :
       {static_cast<QWidget*>(LabelProgram), static_cast<QWidget*>(LabelVersion), static_cast<QWidget*>(LabelSupport),
        static_cast<QWidget*>(LabelSite), static_cast<QWidget*>(LabelMail), static_cast<QWidget*>(LabelHelp)})
    layout->addWidget(w);
  layout->addWidget(OKButton, 0, Qt::AlignRight);
}

void TAboutBox::fill(const QString& caption, const QString& programLine, const QString& versionLine,
                     const QString& supportLine, const Addresses& addresses) {
  setWindowTitle(caption);
  LabelProgram->setText(programLine);
  LabelVersion->setText(versionLine);
  LabelSupport->setText(supportLine);
  auto link = [](const QString& address) {
    // Both %1 take the same escaped text, so a quote or angle bracket in the address cannot end
    // the attribute or add markup. An empty address clears the label.
    return address.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped());
  };
  LabelSite->setText(link(addresses.site));
  // The default format, AutoText, would render an address that looks like markup as rich text.
  LabelMail->setTextFormat(Qt::PlainText);
  LabelMail->setText(addresses.mail);
  LabelHelp->setText(link(addresses.help));
}

}  // namespace vls::shell

#include "moc_aboutbox.cpp"
