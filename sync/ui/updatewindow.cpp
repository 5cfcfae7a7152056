#include "sync/ui/updatewindow.h"

#include "platform/prompt.h"
#include "sync/ui/offthread.h"
#include "sync/ui/synctext.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcUpdate, "vls.sync.update")

namespace vls::sync::ui {

namespace {
constexpr int UpdText = 52;        // "Информация"
constexpr int UpdCaption = 1545;   // "Обновление"
constexpr int UpdDownload = 1546;  // "Загрузить"
constexpr int UpdHeadline = 1547;  // "Доступна новая версия программы"
constexpr int UpdSaved = 1548;     // "Обновление:"
constexpr int UpdInstall = 1549;   // "Обновить"
constexpr int UpdBadFile = 1550;   // "Ошибка файла, повторите загрузку!"
constexpr int UpdProgress = 1551;  // "Процесс загрузки:"
constexpr int UpdAsk = 1552;       // "Обновить версию?"
constexpr int UpdCancel = 367;     // "Отмена"
constexpr int UpdHowToInstall = 283;  // "Закройте программу и установите новую версию из файла %1"
constexpr int UpdNoKey = 284;  // "Новая версия: файл %1 на странице %2"
}  // namespace

TFormDownLoadUpdate::TFormDownLoadUpdate(const vls::TextTable* texts, vls::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_prompt(prompt) {
  setObjectName(QStringLiteral("TFormDownLoadUpdate"));
  setModal(false);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(10);
  Label1->setFont(bold);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* root = new QVBoxLayout(this);
  root->addWidget(Label1);
  root->addWidget(Memo1, 1);
  root->addWidget(Label2);
  root->addWidget(ProgressBar1);
  root->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &TFormDownLoadUpdate::Button1Click);
  connect(Button2, &QPushButton::clicked, this, [this] {
    Button2->hide();
    m_cancel = true;
  });
  OpenLocation = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  resize(593, 290);
}

QString TFormDownLoadUpdate::text(int number, const char* russian) const { return SyncText(m_texts, number, russian); }

void TFormDownLoadUpdate::ShowUpdateOffer(const QString& digest, const QString& notes) {
  setWindowTitle(text(UpdCaption, "Обновление"));
  Button2->hide();
  Setup.expectedMd5 = digest;
  Memo1->setPlainText(notes);
  Button1->setText(text(UpdDownload, "Загрузить"));
  Button2->setText(text(UpdCancel, "Отмена"));
  Label1->setText(text(UpdHeadline, "Доступна новая версия программы"));
  Label2->setText(text(UpdProgress, "Процесс загрузки:"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  Button1->setEnabled(true);
  m_downloaded = false;
  m_saved.clear();
  show();
  raise();
}

void TFormDownLoadUpdate::Button1Click() {
  if (m_downloaded) {
    if (m_prompt.question(text(UpdText, "Информация"), text(UpdAsk, "Обновить версию?")) != PromptAnswer::Yes) return;
    // Shown, never started: the user installs it with the program closed.
    OpenLocation(QUrl::fromLocalFile(QFileInfo(m_saved).absolutePath()));
    m_prompt.information(
        text(UpdText, "Информация"),
        text(UpdHowToInstall, "Закройте программу и установите новую версию из файла %1").arg(m_saved));
    return;
  }
  if (Setup.publicKey.isEmpty()) {
    m_prompt.information(text(UpdText, "Информация"),
                         text(UpdNoKey, "Новая версия: файл %1 на странице %2").arg(Setup.fileName, Setup.url));
    return;
  }
  Button1->setEnabled(false);
  Button2->show();
  ProgressBar1->setValue(0);
  m_cancel = false;
  m_received = 0;
  m_expected = 0;
  // The share received so far, while the reply's length is known.
  QTimer work;
  work.setInterval(100);
  connect(&work, &QTimer::timeout, this, [this] {
    const qint64 expected = m_expected.load();
    if (expected < 1) return;
    const int percent = int(std::min<qint64>(m_received.load() * 100 / expected, 100));
    Label2->setText(text(UpdProgress, "Процесс загрузки:") + QLatin1Char(' ') + QString::number(percent) +
                    QLatin1Char('%'));
    ProgressBar1->setValue(percent);
  });
  work.start();
  SetupResult result;
  const SetupDownload setup = Setup;
  const HttpOptions options = Http;
  // "Отмена" stays usable while the transfer runs.
  RunOffMainThread(
      [&result, setup, options, this] {
        HttpClient http(options);
        http.setCancelFlag(&m_cancel);
        http.setProgressCounters(&m_received, &m_expected);
        result = DownloadSetup(http, setup);
      },
      QEventLoop::AllEvents, &m_cancel);
  work.stop();
  Button1->setEnabled(true);
  Button2->hide();
  if (!result.error.isEmpty()) qCWarning(lcUpdate).noquote() << "setup download:" << result.error;
  switch (result.outcome) {
    case SetupResult::Outcome::Cancelled:
      ProgressBar1->setValue(0);
      return;
    case SetupResult::Outcome::BadFile:
    case SetupResult::Outcome::Failed:
      ProgressBar1->setValue(0);
      m_prompt.warning(text(UpdText, "Информация"), text(UpdBadFile, "Ошибка файла, повторите загрузку!"));
      return;
    case SetupResult::Outcome::Saved:
      break;
  }
  ProgressBar1->setValue(100);
  m_saved = result.path;
  m_downloaded = true;
  Label2->setText(text(UpdSaved, "Обновление:") + QLatin1Char(' ') + QDir::toNativeSeparators(result.path));
  Button1->setText(text(UpdInstall, "Обновить"));
}

}  // namespace vls::sync::ui

#include "moc_updatewindow.cpp"
