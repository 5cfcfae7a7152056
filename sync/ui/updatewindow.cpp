/*
 * Offers a new version, downloads its setup file and then leads the user to the saved file, all
 * through one button whose meaning depends on m_downloaded. ShowUpdateOffer puts the window back
 * to the first state; a successful ButtonDownloadClick moves it to the second. The transfer works
 * on copies of Setup and Http and shares three atomics with the window: the cancel flag and the
 * two byte counters, which a timer turns into a percentage.
 */
#include "sync/ui/updatewindow.h"

#include "platform/prompt.h"
#include "sync/ui/exchangemessages.h"
#include "sync/ui/offthread.h"
#include "sync/ui/synctext.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "sync/textids.h"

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
constexpr TextId UpdText = txt::Information;                     // "Информация"
constexpr TextId UpdCaption = txt::Update;                       // "Обновление"
constexpr TextId UpdDownload = txt::Download;                    // "Загрузить"
constexpr TextId UpdHeadline = txt::NewVersionProgramAvailable;  // "Доступна новая версия программы"
constexpr TextId UpdSaved = txt::UpdatesFile;                    // "Обновление:"
constexpr TextId UpdInstall = txt::UpdateSync;                   // "Обновить"
constexpr TextId UpdProgress = txt::DownloadProcess;             // "Процесс загрузки:"
constexpr TextId UpdAsk = txt::UpdateVersion;                    // "Обновить версию?"
constexpr TextId UpdCancel = txt::Cancel;                        // "Отмена"
constexpr TextId UpdHowToInstall =
    txt::CloseProgramInstallNew;  // "Закройте программу и установите новую версию из файла %1"
constexpr TextId UpdNoKey = txt::NewVersionFilePage;  // "Новая версия: файл %1 на странице %2"
}  // namespace

TFormDownLoadUpdate::TFormDownLoadUpdate(const vls::TextTable* texts, vls::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_prompt(prompt) {
  setObjectName(QStringLiteral("TFormDownLoadUpdate"));
  setModal(false);
  LabelHeadline = new QLabel(this);
  LabelHeadline->setObjectName(QStringLiteral("Label1"));
  QFont bold = LabelHeadline->font();
  bold.setBold(true);
  bold.setPointSize(10);
  LabelHeadline->setFont(bold);
  MemoNotes = new QPlainTextEdit(this);
  MemoNotes->setObjectName(QStringLiteral("Memo1"));
  MemoNotes->setReadOnly(true);
  LabelProgress = new QLabel(this);
  LabelProgress->setObjectName(QStringLiteral("Label2"));
  LabelProgress->setAlignment(Qt::AlignCenter);
  LabelProgress->setWordWrap(true);
  ProgressBarDownload = new QProgressBar(this);
  ProgressBarDownload->setObjectName(QStringLiteral("ProgressBar1"));
  ButtonDownload = new QPushButton(this);
  ButtonDownload->setObjectName(QStringLiteral("Button1"));
  ButtonCancel = new QPushButton(this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonDownload);
  buttons->addWidget(ButtonCancel);
  auto* root = new QVBoxLayout(this);
  root->addWidget(LabelHeadline);
  root->addWidget(MemoNotes, 1);
  root->addWidget(LabelProgress);
  root->addWidget(ProgressBarDownload);
  root->addLayout(buttons);
  connect(ButtonDownload, &QPushButton::clicked, this, &TFormDownLoadUpdate::ButtonDownloadClick);
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    // Hidden at the first press, so a download can be cancelled once; the button comes back with
    // the next download.
    ButtonCancel->hide();
    m_cancel = true;
  });
  OpenLocation = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  resize(593, 290);
}

QString TFormDownLoadUpdate::text(vls::TextId number, const char* russian) const {
  return SyncText(m_texts, number, russian);
}

// Fills in just the digest of Setup; the address, folder, file name and key have to be set before
// the button is pressed. The digest must be in upper case, as ReadUpdateReply gives it, because
// CheckSetupFile compares the texts exactly. A file saved for an earlier offer is forgotten, so
// the button downloads again.
void TFormDownLoadUpdate::ShowUpdateOffer(const QString& digest, const QString& notes) {
  setWindowTitle(text(UpdCaption, "Обновление"));
  ButtonCancel->hide();
  Setup.expectedMd5 = digest;
  MemoNotes->setPlainText(notes);
  ButtonDownload->setText(text(UpdDownload, "Загрузить"));
  ButtonCancel->setText(text(UpdCancel, "Отмена"));
  LabelHeadline->setText(text(UpdHeadline, "Доступна новая версия программы"));
  LabelProgress->setText(text(UpdProgress, "Процесс загрузки:"));
  ProgressBarDownload->setRange(0, 100);
  ProgressBarDownload->setValue(0);
  ButtonDownload->setEnabled(true);
  m_downloaded = false;
  m_saved.clear();
  show();
  raise();
}

void TFormDownLoadUpdate::ButtonDownloadClick() {
  // In the second state the click leads to the saved file and leaves that state unchanged, so it
  // can be repeated.
  if (m_downloaded) {
    if (m_prompt.question(text(UpdText, "Информация"), text(UpdAsk, "Обновить версию?")) != PromptAnswer::Yes) return;
    // Shown, never started: the user installs it with the program closed.
    OpenLocation(QUrl::fromLocalFile(QFileInfo(m_saved).absolutePath()));
    m_prompt.information(
        text(UpdText, "Информация"),
        text(UpdHowToInstall, "Закройте программу и установите новую версию из файла %1").arg(m_saved));
    return;
  }
  // Without a key CheckSetupFile would refuse the file after the whole download, so the user is
  // told where it is instead.
  if (Setup.publicKey.isEmpty()) {
    m_prompt.information(text(UpdText, "Информация"),
                         text(UpdNoKey, "Новая версия: файл %1 на странице %2").arg(Setup.fileName, Setup.url));
    return;
  }
  // Events are still handled during the transfer, so an enabled button would let a second click
  // start another download inside this one.
  ButtonDownload->setEnabled(false);
  ButtonCancel->show();
  ProgressBarDownload->setValue(0);
  // Cleared before the worker starts: a flag left from an earlier cancel would stop the new
  // transfer, and old counters would show a false share.
  m_cancel = false;
  m_received = 0;
  m_expected = 0;
  // The share received so far, while the reply's length is known.
  QTimer work;
  work.setInterval(100);
  connect(&work, &QTimer::timeout, this, [this] {
    const qint64 expected = m_expected.load();
    // The counter stays at 0 until the length is known; leaving here keeps the bar as it is and
    // avoids a division by zero.
    if (expected < 1) return;
    // Multiplying before dividing keeps the share: 3,000,000 of 12,000,000 bytes gives 25, where
    // dividing first would give 0. The product is taken in 64 bits, as 100 times a file of 22 MB
    // already exceeds an int.
    const int percent = int(std::min<qint64>(m_received.load() * 100 / expected, 100));
    LabelProgress->setText(text(UpdProgress, "Процесс загрузки:") + QLatin1Char(' ') + QString::number(percent) +
                           QLatin1Char('%'));
    ProgressBarDownload->setValue(percent);
  });
  work.start();
  SetupResult result;
  // The worker reads these copies, since a new offer handled by the event loop meanwhile may write
  // to Setup.
  const SetupDownload setup = Setup;
  const HttpOptions options = Http;
  // "Отмена" stays usable while the transfer runs.
  RunOffMainThread(
      [&result, setup, options, this] {
        // The client is made, used and destroyed on the worker's thread. The outcome goes into a
        // local of the waiting method, which relies on RunOffMainThread returning only after this
        // work has ended.
        HttpClient http(options);
        http.setCancelFlag(&m_cancel);
        http.setProgressCounters(&m_received, &m_expected);
        result = DownloadSetup(http, setup);
      },
      QEventLoop::AllEvents, &m_cancel);
  // Stopped before the final texts are set, so that a late tick cannot write a percentage over
  // them.
  work.stop();
  ButtonDownload->setEnabled(true);
  ButtonCancel->hide();
  if (!result.error.isEmpty()) qCWarning(lcUpdate).noquote() << "setup download:" << result.error;
  if (result.outcome != SetupResult::Outcome::Saved) {
    // Nothing was kept: the bar and its caption start again from nothing,
    // never "100%" over an empty bar.
    ProgressBarDownload->setValue(0);
    LabelProgress->setText(text(UpdProgress, "Процесс загрузки:"));
    const vls::TextTable none;  // the built-in texts
    const QString why =
        SetupFailureText(result, setup.fileName, QDir::toNativeSeparators(setup.folder), m_texts ? *m_texts : none);
    if (!why.isEmpty()) m_prompt.warning(text(UpdText, "Информация"), why);
    return;
  }
  ProgressBarDownload->setValue(100);
  // From here on the button takes its other branch, which needs the path kept in m_saved.
  m_saved = result.path;
  m_downloaded = true;
  LabelProgress->setText(text(UpdSaved, "Обновление:") + QLatin1Char(' ') + QDir::toNativeSeparators(result.path));
  ButtonDownload->setText(text(UpdInstall, "Обновить"));
}

}  // namespace vls::sync::ui

#include "moc_updatewindow.cpp"
