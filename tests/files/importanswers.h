#pragma once
// What the window tests of the file import share: the catalogue a file's
// texture is found in, and answers to the import dialogs.

#include "files/import/ui/importdialogs.h"
#include "platform/database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>

namespace vls::test {

// Texture 8 "Matt" (320, shrink 0.07) in its live colour 71 "Ivory".
inline void AddMattInIvory(vls::Database& db) {
  db.exec("insert into faktura (id_server,name,kpr,sfakt,status) values (8,'Matt',0.07,320,0)");
  db.exec("insert into mcolor (id_server,name) values (71,'Ivory')");
  db.exec("insert into faktwc (id_faktura,id_color,status) values (8,71,0)");
}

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
