#pragma once
// The update window "Обновление": the release notes of a newer version,
// "Загрузить" to download and verify its setup file on a worker thread
// ("Отмена" stops the transfer), then "Обновить", which shows the verified
// file in the desktop's file manager with a note on installing it. The
// program never starts the setup itself.

#include "sync/update.h"
#include "texts/textid.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QUrl;

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::sync::ui {

class TFormDownLoadUpdate : public QDialog {
  Q_OBJECT
 public:
  TFormDownLoadUpdate(const vls::TextTable* texts, vls::Prompt& prompt, QWidget* parent = nullptr);

  // Where the setup comes from; with no key the offer names the file and
  // its page and downloads nothing.
  SetupDownload Setup;
  HttpOptions Http;
  // Opens a folder in the desktop's file manager (the process-launch
  // interface; tests give their own).
  std::function<bool(const QUrl&)> OpenLocation;

  // Fills and shows the window for an offered version.
  void ShowUpdateOffer(const QString& digest, const QString& notes);
  void ButtonDownloadClick();
  bool Downloaded() const { return m_downloaded; }
  QString SavedPath() const { return m_saved; }

  QLabel* LabelHeadline;
  QPlainTextEdit* MemoNotes;
  QLabel* LabelProgress;
  QProgressBar* ProgressBarDownload;
  QPushButton* ButtonDownload;
  QPushButton* ButtonCancel;

 private:
  QString text(vls::TextId id, const char* russian) const;
  const vls::TextTable* m_texts;
  vls::Prompt& m_prompt;
  std::atomic_bool m_cancel{false};
  // Bytes of the transfer under way, kept by the transfer's thread.
  std::atomic<qint64> m_received{0};
  std::atomic<qint64> m_expected{0};
  bool m_downloaded = false;
  QString m_saved;
};

}  // namespace vls::sync::ui
