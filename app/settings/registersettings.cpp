#include "app/settings/registersettings.h"

#include "images/picturestore.h"
#include "images/ui/dbimagesdialog.h"
#include "files/accounting/textids.h"
#include "sync/textids.h"
#include "app/textids.h"

#include "app/settings/languagenames.h"
#include "app/settings/owncompany.h"
#include "app/settings/paramdialogmodel.h"
#include "app/settings/tfparamdlg.h"
#include "app/shell/formmain.h"
#include "orders/currentorder.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolButton>
#include <QDialog>
#include <QPointer>

namespace vls::settings {

namespace {

constexpr TextId TextSettings = txt::Settings;
constexpr TextId TextWriteError = txt::ConnectionsError;
constexpr TextId TextChooseFolder = txt::SelectDatabasePath;

// The settings command of one main window and the dialog it keeps. The dialog
// has no parent: the main window's language pass finds its controls by name
// and must not reach the dialog's.
class SettingsCommand : public QObject {
 public:
  explicit SettingsCommand(vls::shell::ShellParts& parts)
      : QObject(parts.mainWindow),
        m_shell(parts.shell),
        m_windows(parts.windows),
        m_main(parts.mainWindow),
        m_prompt(parts.prompt),
        m_current(*parts.currentOrder) {}
  ~SettingsCommand() override { delete m_dialog.data(); }

  bool Enabled() const { return m_shell.Store != nullptr; }
  void Run();
  // What the dialog asks for while it is shown.
  std::optional<QString> ChooseFolder(const QString& current);
  std::optional<vls::images::PictureListRow> ChooseLogo(vls::Database& db, QWidget* owner);

 private:
  TFparamDlg* Dialog();
  vls::Database* OrderDatabase() const { return m_shell.DatabaseOpen() ? m_shell.ADOConnection.get() : nullptr; }
  void PickLanguage(int index);
  void SetLanguage(int slot);

  void RequeryOrders(bool conditionChanged);

  vls::shell::Shell& m_shell;
  const vls::shell::WindowRegistry& m_windows;
  QWidget* m_main;
  std::function<vls::Prompt&()> m_prompt;
  vls::orders::CurrentOrder& m_current;
  QPointer<TFparamDlg> m_dialog;
  QList<QPair<vls::shell::SettingsPage, QWidget*>> m_extra;  // the added pages as made
};

TFparamDlg* SettingsCommand::Dialog() {
  if (!m_dialog) {
    m_dialog = new TFparamDlg;
    m_dialog->setWindowModality(Qt::ApplicationModal);
    connect(m_dialog, &TFparamDlg::languagePicked, this, [this](int index) { PickLanguage(index); });
    m_extra.clear();
    for (const vls::shell::SettingsPage& page : m_windows.settingsPages()) {
      QWidget* widget = page.make(m_dialog->PageControlSettings);
      m_dialog->PageControlSettings->addTab(widget, m_shell.State.TextTable.text(page.captionText));
      m_extra.append({page, widget});
    }
  }
  return m_dialog;
}

void SettingsCommand::SetLanguage(int slot) {
  m_shell.State.TextTable.setSlot(slot);
  m_shell.State.Settings.LangIndex = m_shell.State.TextTable.slot();
  if (auto* ui = dynamic_cast<vls::shell::ShellUi*>(m_main)) ui->applyMainWindowTexts();
  if (m_dialog) m_dialog->ApplyTexts(m_shell.State.TextTable);
  if (vls::Database* db = OrderDatabase()) {
    try {
      WriteLanguageNames(*db, m_shell.State.TextTable);
    } catch (const vls::DatabaseError& e) {
      m_prompt().failure(e);
    }
  }
}

void SettingsCommand::PickLanguage(int index) {
  // A pick shows at once, in the dialog too; no pick re-applies the current slot.
  SetLanguage(index >= 0 && m_dialog && m_dialog->isVisible() ? index : m_shell.State.TextTable.slot());
}

// What the dialog asks while this run shows it: the numbering of the model it
// was filled from, the folder dialog and the logos of the picture window.
class SettingsDialogHost final : public ParamDialogHost {
 public:
  SettingsDialogHost(SettingsCommand& command, ParamDialogModel& model, vls::Database* db, TFparamDlg& dialog,
                     std::optional<QString>& chosenLogo)
      : m_command(command), m_model(model), m_db(db), m_dialog(dialog), m_chosenLogo(chosenLogo) {}

  void numberingKindPicked(ParamForm& form, int entry) override { m_model.PickNumberingKind(form, entry); }
  std::optional<QString> chooseFolder(const QString& current) override { return m_command.ChooseFolder(current); }
  void chooseLogo() override {
    if (!m_db) return;
    const std::optional<vls::images::PictureListRow> current = m_command.ChooseLogo(*m_db, &m_dialog);
    if (!current) return;
    m_chosenLogo = QString::number(current->id_server) + QStringLiteral(".jpg");
    m_dialog.ShowLogo(vls::images::PictureStore(*m_db).Load(vls::images::PictureTable::Logo, current->id_image));
  }

 private:
  SettingsCommand& m_command;
  ParamDialogModel& m_model;
  vls::Database* m_db;
  TFparamDlg& m_dialog;
  std::optional<QString>& m_chosenLogo;
};

std::optional<QString> SettingsCommand::ChooseFolder(const QString& current) {
  return m_prompt().chooseFolder(m_shell.State.TextTable.text(TextChooseFolder), current);
}

std::optional<vls::images::PictureListRow> SettingsCommand::ChooseLogo(vls::Database& db, QWidget* owner) {
  vls::images::ui::TFormDBImages window(db, m_shell.State.TextTable, m_prompt(), vls::images::PictureTable::Logo,
                                        m_shell.State.Settings.id_imageorder, owner);
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Current();
}

void SettingsCommand::Run() {
  vls::shell::MainState& state = m_shell.State;
  vls::Database* db = OrderDatabase();
  TFparamDlg* dialog = Dialog();
  dialog->ApplyTexts(state.TextTable);

  ParamDialogModel model({state.Settings, *m_shell.Store, db, state.DataFolder});
  std::optional<OwnCompanyRow> own;
  try {
    dialog->Fill(model.Open(), state.Settings.xml_export == 1);
    if (db) own = OwnCompany(*db).Read();
  } catch (const vls::DatabaseError& e) {
    m_prompt().failure(e);
    return;
  }
  QImage logo;
  if (own) logo = OwnCompany::LoadLogo(*db, state.Settings.SqlServerMode == 1, state.DataFolder, own->datalogo);
  dialog->FillCompany(own ? std::optional(own->fields) : std::nullopt, logo);
  // Logos are chosen in the picture window on the logo table.
  std::optional<QString> chosenLogo;
  dialog->SetLogoChooserAvailable(db != nullptr && own.has_value());
  SettingsDialogHost host(*this, model, db, *dialog, chosenLogo);
  dialog->SetHost(&host);

  for (const auto& [page, widget] : m_extra) {
    dialog->PageControlSettings->setTabText(dialog->PageControlSettings->indexOf(widget),
                                            state.TextTable.text(page.captionText));
    page.load(widget);
  }
  const int slot = state.TextTable.slot();
  const int result = dialog->exec();
  dialog->SetHost(nullptr);
  if (result != QDialog::Accepted) {
    // Cancel: nothing is kept, the language of the opening included.
    if (state.TextTable.slot() != slot) SetLanguage(slot);
    return;
  }

  ParamCloseResult closed;
  try {
    if (own) {
      vls::Transaction tx(*db);
      OwnCompany company(*db);
      company.WriteChanges(*own, dialog->CompanyFields());
      if (dialog->LogoRemoved())
        company.RemoveLogo();
      else if (chosenLogo)
        company.SetLogo(*chosenLogo);
      tx.commit();
      if (const std::optional<OwnCompanyRow> now = company.Read())
        state.Settings.nikdealer = now->fields.value(QStringLiteral("nik"));
    }
    closed = model.Close(dialog->Form());
  } catch (const vls::DatabaseError& e) {
    m_prompt().failure(e);
    return;
  }
  for (const auto& [page, widget] : m_extra)
    if (const QString failed = page.save(widget); !failed.isEmpty()) closed.storeError += failed;
  if (!closed.storeError.isEmpty())
    m_prompt().warning(state.TextTable.text(TextSettings),
                       state.TextTable.text(TextWriteError) + QLatin1Char('\n') + closed.storeError);
  // The views follow the grid switched here.
  if (closed.gridChanged)
    for (const auto& follow : m_shell.GridChosen) follow(state.Settings.Setka);
  RequeryOrders(closed.listChanged);
}

void SettingsCommand::RequeryOrders(bool conditionChanged) {
  try {
    // A changed list condition is built anew; otherwise the list keeps its place.
    if (conditionChanged)
      m_current.ApplyListMode();
    else
      m_current.ReloadList();
  } catch (const vls::DatabaseError& e) {
    m_prompt().failure(e);
  }
  if (auto* main = qobject_cast<TFormMain*>(m_main)) main->PageControlMainChange();
}

// A command that shows a window of another subsystem once it is registered.
// The owner of the window may attach a handler of its own: that one stays.
void WindowCommand(vls::shell::ShellParts& parts, vls::shell::CommandId id, const QString& window) {
  vls::shell::CommandRegistry& commands = parts.shell.Commands;
  if (commands.hasHandler(id)) return;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  commands.setHandler(
      id,
      [&windows, main, window] {
        QWidget* w = windows.window(window, main);
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
          dialog->exec();
        } else if (w) {
          w->setWindowModality(Qt::ApplicationModal);
          w->show();
        }
      },
      [&windows, window] { return windows.hasWindow(window); });
}

}  // namespace

void RegisterSettings(vls::shell::ShellParts& parts) {
  auto* command = new SettingsCommand(parts);
  parts.shell.Commands.setHandler(
      cmd::Settings, [command] { command->Run(); }, [command] { return command->Enabled(); });

  // The status and group names follow the language of each start.
  vls::shell::Shell& shell = parts.shell;
  shell.SessionSetUp.append([&shell] {
    if (!shell.DatabaseOpen()) return;
    try {
      WriteLanguageNames(*shell.ADOConnection, shell.State.TextTable);
    } catch (const vls::DatabaseError& e) {
      // The lists then show the names of the last language written; the start goes on.
      qWarning("status and group names not written: %s", e.what());
    }
  });

  WindowCommand(parts, cmd::Warehouse, QStringLiteral("TFormComp"));
  WindowCommand(parts, cmd::PlanProduction, QStringLiteral("TFormPlan"));
}

}  // namespace vls::settings
