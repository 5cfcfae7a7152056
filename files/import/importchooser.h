#pragma once

// Every choice the import asks of the user goes through one interface: the
// windows implement it with the texture, colour and client dialogs, tests
// script it. A choice that returns nothing ends the import with no order and
// no message.

#include "platform/numtext.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vls::files::import {

// The replacement dialogs of a texture or a colour the database lacks.
struct ReplacementRequest {
  QString caption;    // the dialog's title
  QString heading;    // LabelHeading: what the file names (empty: the line stays)
  QString named;      // Label: the texture or colour of the file
  QString replace;    // LabelReplace: "Заменить на" (empty: the line stays)
  QStringList items;  // one per candidate row, in the rows' order
};

class ImportClientList;

// One client of the client list, with the texts that find it again and that
// an order for it carries. `found` is false for a client deleted since the
// list read its key: it is shown empty and cannot be chosen.
struct ImportClientRow {
  int id_client = 0;
  int id_server = 0;
  QString nik;
  QString company;
  QString name;
  QString tel;
  QString ulica;
  QString gorod;
  QString email;
  bool found = true;
};

// The client an order file names: its key (the order's `id_client`, the
// client's `id_server` in the database that wrote the file) and its texts.
struct FileClient {
  int key = 0;
  QString nik, name, company, tel, ulica;
};

// What a new client is typed as on the client dialog's second page; an empty
// field stands for no value.
struct ImportClientTexts {
  QString nik;      // EditNik
  QString name;     // Editfio
  QString company;  // Editcomp
  QString gorod;    // Editgorod
  QString ulica;    // Editulica
  QString tel;      // Edittel
  QString email;    // Editemail
};

struct ClientRequest {
  enum class Page { FromBase = 0, NewClient = 1 };
  QString heading;  // LabelHeading: the client the file names, by its one name
  // Every live client that is not a store, by the name lists show
  // (importclients.h); the dialog searches it, and so changes what it lists.
  ImportClientList* clients = nullptr;
  Page page = Page::FromBase;  // the page shown first
  int currentRow = -1;         // the client the file names, a row of the whole list (-1: none)
  ImportClientTexts typed;     // the second page's edits as the file fills them
};

struct ClientChoice {
  ClientRequest::Page page = ClientRequest::Page::FromBase;
  int row = -1;             // FromBase: the chosen row of the request's list as the choice leaves it
  ImportClientTexts typed;  // NewClient: the edits as confirmed
};

// A texture of the texture list: its name and, in brackets, its roll width
// as the column gives it ("Matt (320)"); a texture without a width shows
// nothing between the brackets ("Gloss ()").
inline QString TextureListItem(const QString& name, const QVariant& width) {
  return name + QStringLiteral(" (") + (width.isNull() ? QString() : vls::FloatToSqlText(width.toDouble())) + u')';
}

class ImportChooser {
 public:
  virtual ~ImportChooser() = default;
  // The chosen item's position in `items`; nothing when the user gave none.
  virtual std::optional<int> ChooseTexture(const ReplacementRequest& request) = 0;
  virtual std::optional<int> ChooseColour(const ReplacementRequest& request) = 0;
  virtual std::optional<ClientChoice> ChooseClient(const ClientRequest& request) = 0;
  // A new client's nick is already in the client base: true uses that client.
  virtual bool UseExistingClient(const QString& title, const QString& question) = 0;
};

}  // namespace vls::files::import
