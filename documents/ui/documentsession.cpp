/*
 * Wires the document engine's services to the main window and owns the objects those services
 * point to. The constructor puts raw pointers to the desktop, dialog and teller into the services,
 * so they are valid only while the session lives. Warnings go from the teller to the prompt, and
 * progress goes back to the session, which makes its window on first need. The template dialog is
 * built afresh for each question.
 */
#include "documents/ui/documentsession.h"

#include "calc/ui/dlgcalczagr.h"
#include "documents/russianwords.h"
#include "documents/templates/shippedtemplates.h"
#include "platform/prompt.h"
#include "shell/mainstate.h"
#include "documents/textids.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

namespace vls::documents::ui {

QtTemplateDialog::QtTemplateDialog(const shell::MainState& state, QWidget* parent) : m_state(state), m_parent(parent) {}

TemplateAnswer QtTemplateDialog::Ask(const TemplateQuestion& question) {
  calc::ui::TZagrCalc dialog(m_state.TextTable, m_parent);
  dialog.ComboBox->addItems(question.templates);
  // An empty list has no row to preselect, hence -1.
  dialog.ComboBox->setCurrentIndex(question.templates.isEmpty() ? -1 : 0);
  dialog.LabelPrompt->setText(question.label);
  if (question.documentExists) {
    dialog.ButtonLoad->setText(question.reopenCaption);
    dialog.ButtonNew->setVisible(true);
  } else {
    dialog.ButtonLoad->setText(QStringLiteral("OK"));
    dialog.ButtonNew->setVisible(false);
  }
  const int result = dialog.exec();
  TemplateAnswer answer;
  // With no templates the index is -1 and becomes 0, so `selected` alone does not prove that a
  // template exists.
  answer.selected = std::max(0, dialog.ComboBox->currentIndex());
  // The load button has two meanings: with an existing document it reopens that one, otherwise it
  // fills the chosen template. Any other way of closing the dialog ends as Cancel.
  if (result == calc::ui::TZagrCalc::Load)
    answer.choice = question.documentExists ? TemplateAnswer::Choice::Reopen : TemplateAnswer::Choice::Fill;
  else if (result == calc::ui::TZagrCalc::New && question.documentExists)
    answer.choice = TemplateAnswer::Choice::Fill;
  else
    answer.choice = TemplateAnswer::Choice::Cancel;
  return answer;
}

// A title 100 pixels wide gives the floor of 360, one of 250 gives 450.
void WidenForTitle(QProgressDialog& window) {
  // The margin holds the title bar's icon and buttons.
  window.setMinimumWidth(std::max(360, window.fontMetrics().horizontalAdvance(window.windowTitle()) + 200));
}

// What the documents of the session tell: warnings through the prompt, the
// offer of a document's folder when no program opened it, the progress window.
class DocumentSession::Teller final : public DocumentTeller {
 public:
  Teller(DocumentSession& session, Prompt& prompt) : m_session(session), m_prompt(prompt) {}
  void report(const QString& message) override { m_prompt.warning(QString(), message); }
  bool notOpened(const QString& path) override {
    OfferFolder([this](const QString& p) { return m_session.m_desktop->OpenDocument(p); }, m_prompt,
                m_session.m_services.text, path);
    return true;
  }
  void progress(int percent) override { m_session.ShowProgress(percent); }

 private:
  DocumentSession& m_session;
  Prompt& m_prompt;
};

// The teller receives `*this` before `m_services` is filled, which works because its constructor
// only stores the reference.
DocumentSession::DocumentSession(const shell::MainState& state, QWidget* parent, Prompt& prompt)
    : m_state(state),
      m_parent(parent),
      m_desktop(std::make_unique<SystemDocumentDesktop>()),
      m_dialog(std::make_unique<QtTemplateDialog>(state, parent)),
      m_teller(std::make_unique<Teller>(*this, prompt)) {
  m_services.desktop = m_desktop.get();
  m_services.dialog = m_dialog.get();
  m_services.teller = m_teller.get();
  // Captures `state` by reference, so it must outlive the services; texts are looked up at each
  // call, while the currency texts below are taken once, here.
  m_services.text = [&state](vls::TextId number) { return state.TextTable.text(number); };
  m_services.currency = vls::CurrencyText(state.Settings);
  m_services.kopeckCurrency = vls::KopeckCurrencyText(state.Settings);
  m_services.kopeckWord = state.Settings.currency1;
  m_services.shippedTemplates = ShippedTemplatesFolder();
  m_services.userTemplates = QDir(state.DataFolder).filePath(QStringLiteral("templates"));
}

// Defined here because `Teller` and `QProgressDialog` are incomplete types in the header, and
// `unique_ptr` needs them complete to delete them.
DocumentSession::~DocumentSession() = default;

void DocumentSession::ShowProgress(int percent) {
  constexpr TextId kTextDataProcessing = txt::DataProcessing;
  // Reaching 100 drops the window, so a later lower value starts a new one; 100 with no window
  // open does nothing.
  if (percent >= 100) {
    if (m_progress) m_progress->close();
    m_progress.reset();
    return;
  }
  if (!m_progress) {
    m_progress = std::make_unique<QProgressDialog>(m_parent);
    m_progress->setObjectName(QStringLiteral("FormInfo"));
    m_progress->setWindowTitle(m_state.TextTable.text(kTextDataProcessing));
    WidenForTitle(*m_progress);
    m_progress->setCancelButton(nullptr);
    m_progress->setRange(0, 100);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // For a modal dialog `setValue` would process pending events, letting user input in during the
    // writing.
    m_progress->setWindowModality(Qt::NonModal);
    m_progress->show();
  }
  // No event loop runs while the cells are written: the window is repainted here.
  m_progress->setValue(percent);
  m_progress->repaint();
}

QString DocumentSession::WorkingFolder() const { return m_state.DataFolder; }

QString DocumentSession::Folder(const QString& name) const {
  return DocumentFolder(m_state.DataFolder, name, m_services);
}

}  // namespace vls::documents::ui
