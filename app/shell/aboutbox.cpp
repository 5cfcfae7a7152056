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
  Label1 = makeLabel(this, "Label1");
  Label1->setWordWrap(true);
  Label2 = makeLabel(this, "Label2");
  Label6 = makeLabel(this, "Label6");
  Label3 = makeLabel(this, "Label3");
  Label4 = makeLabel(this, "Label4");
  Label5 = makeLabel(this, "Label5");
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  for (QLabel* link : {Label3, Label5}) {
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this, [](const QString& address) { OpenWebAddress(address); });
  }

  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label6),
                     static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5)})
    layout->addWidget(w);
  layout->addWidget(OKButton, 0, Qt::AlignRight);
}

void TAboutBox::fill(const QString& caption, const QString& programLine, const QString& versionLine,
                     const QString& supportLine, const Addresses& addresses) {
  setWindowTitle(caption);
  Label1->setText(programLine);
  Label2->setText(versionLine);
  Label6->setText(supportLine);
  auto link = [](const QString& address) {
    return address.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped());
  };
  Label3->setText(link(addresses.site));
  Label4->setTextFormat(Qt::PlainText);
  Label4->setText(addresses.mail);
  Label5->setText(link(addresses.help));
}

}  // namespace vls::shell

#include "moc_aboutbox.cpp"
