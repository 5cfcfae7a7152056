#pragma once
// What the window tests of the file import share: the catalogue a file's
// texture is found in, the files loaded through the menu, and answers to
// the import dialogs.

#include "app/shell/formmain.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "shell/commandids.h"
#include "tests/files/wholefile.h"
#include "tests/support/mainwindowtest.h"

#include <QAction>
#include <QMenuBar>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTemporaryDir>

namespace vls::test {

// Texture 8 "Matt" (320, shrink 0.07) in its live colour 71 "Ivory".
inline void AddMattInIvory(vls::Database& db) {
  db.exec("insert into faktura (id_server,name,kpr,sfakt,status) values (8,'Matt',0.07,320,0)");
  db.exec("insert into mcolor (id_server,name) values (71,'Ivory')");
  db.exec("insert into faktwc (id_faktura,id_color,status) values (8,71,0)");
}

// Matt in Ivory in the catalogue the orders tab's pickers read; the tab,
// null without one.
inline vls::orders::ui::OrdersTab* CatalogueWithMattInIvory(TFormMain& window) {
  AddMattInIvory(*window.Core.ADOConnection);
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(window.parts());
  if (tab) tab->ReloadCatalog();
  return tab;
}

// "Загрузить заказ из файла" of the main menu, its file dialog answered with
// `path`; false when the menu lacks the command or it is disabled.
inline bool LoadFromMenu(RunningMainWindow& run, const QString& path) {
  QAction* load = run.window.menuBar()->findChild<QAction*>(vls::cmd::LoadOrderFile.toString());
  if (!load || !load->isEnabled()) return false;
  run.prompt.answerPath(path);
  load->trigger();
  return true;
}

// The folder of a test's own that holds the files it loads.
struct FilesToLoad {
  // `bytes` written whole as `name`; its path, empty when it cannot be written.
  QString Write(const QString& name, const QByteArray& bytes) const {
    const QString path = dir.filePath(name);
    return WriteWholeFile(path, bytes) ? path : QString();
  }
  QTemporaryDir dir;
};

// `bytes` written as `name` into `files` and loaded from the main menu;
// false when the file cannot be written or the command is not there to run.
inline bool LoadFileFromMenu(RunningMainWindow& run, const FilesToLoad& files, const QString& name,
                             const QByteArray& bytes) {
  const QString path = files.Write(name, bytes);
  return !path.isEmpty() && LoadFromMenu(run, path);
}

// The program with the file import and Matt in Ivory in its catalogue: the
// start of a test that loads a file through the main window.
struct ImportProgram : RunningMainWindow {
  bool Start() {
    if (!RunningMainWindow::Start({vls::files::import::ui::RegisterFileImport})) return false;
    tab = CatalogueWithMattInIvory(window);
    return tab != nullptr;
  }
  // `bytes` loaded from the menu as the file `name` of the test's folder.
  bool Load(const QString& name, const QByteArray& bytes) { return LoadFileFromMenu(*this, files, name, bytes); }
  int Orders() { return db().scalar("select count(*) from zakaz").toInt(); }
  // The key of the order made last.
  int NewestOrder() { return db().scalar("select max(id_zakaz) from zakaz").toInt(); }

  vls::orders::ui::OrdersTab* tab = nullptr;
  FilesToLoad files;
};

// A texture or colour the file names that the catalogue lacks: the first one offered instead.
inline void TakeFirstItem(vls::files::import::ui::TFormZagrColor* replace) {
  replace->ComboBox->setCurrentIndex(0);
  replace->ButtonOk->click();
}

// The client dialog answered with a new client of this nick.
inline void NewClientNamed(vls::files::import::ui::TGetClientZ* client, const QString& nick) {
  client->PageControlClient->setCurrentIndex(1);
  client->EditNik->setText(nick);
  client->OKBtn->click();
}

}  // namespace vls::test
