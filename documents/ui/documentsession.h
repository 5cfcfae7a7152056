#pragma once
// What a document printer's command needs from the running program: the
// engine's services wired to the main window (the template dialog `TZagrCalc`,
// the desktop's spreadsheet program, the text table, the currency texts of
// the installation, the shipped templates and the user's own in
// <data folder>/templates, which replace a shipped one of the same name), and
// the folders documents and working copies go to (the user's data folder).

#include "documents/spreadsheet/documentservices.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace vls {
class Prompt;
}
namespace vls::shell {
struct MainState;
}

namespace vls::documents::ui {

// The template dialog as the window `TZagrCalc` shows it.
class QtTemplateDialog : public TemplateDialog {
 public:
  QtTemplateDialog(const shell::MainState& state, QWidget* parent);
  TemplateAnswer Ask(const TemplateQuestion& question) override;

 private:
  const shell::MainState& m_state;
  QWidget* m_parent;
};

// A progress window made wide enough for the window manager to show its
// whole title (its label alone would size it narrower).
void WidenForTitle(QProgressDialog& window);

class DocumentSession {
 public:
  // Failures the engine survives are shown as warnings through `prompt`.
  DocumentSession(const shell::MainState& state, QWidget* parent, Prompt& prompt);
  ~DocumentSession();

  const DocumentServices& Services() const { return m_services; }
  // The user's data folder: working copies of reports go there.
  QString WorkingFolder() const;
  // The document folder `name` in the data folder, made when missing
  // (DocumentError with text 254 otherwise).
  QString Folder(const QString& name) const;

 private:
  // The progress window of the cell writing: shown at 0, moved and
  // repainted as the cells go in, closed at 100.
  void ShowProgress(int percent);
  class Teller;

  const shell::MainState& m_state;
  QWidget* m_parent;
  std::unique_ptr<QProgressDialog> m_progress;
  std::unique_ptr<SystemDocumentDesktop> m_desktop;
  std::unique_ptr<QtTemplateDialog> m_dialog;
  std::unique_ptr<Teller> m_teller;
  DocumentServices m_services;
};

}  // namespace vls::documents::ui
