#pragma once

#include "platform/rowset.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

// False until the staged start-up has finished its main block; the
// single-instance hand-over and the automation server test it.
extern bool StartupComplete;

namespace vls::shell {

// An identifier with two texts (users of the manager box, stores, ...).
struct Clientdata {
  int id = 0;
  QString name;
  QString text2;
};

// A form of payment: its text and code.
struct PaymentForm {
  QString text;
  int code = 0;
};

// The state of the running program that the main window owns and the
// subsystems read: the settings (one field per setting, named by its key;
// LangIndex, SqlServerMode, NetDealerMode, UserId and OrderGridLayout among
// them), the interface texts, program and data folders, the current session
// and the version. Members carry the names by which the whole system knows them.
struct MainState {
  vls::Settings Settings;
  vls::TextTable TextTable;

  // Program and folders
  QString ProgramPath;      // path of the running program
  QString ProgramFolder;    // folder of the read-only resources shipped with the program
  QString DataFolder;       // folder of the local database and of everything written
  QString PendingOpenFile;  // path handed over by a second start before start-up ended

  // The server database's user; a connection reads the password from the
  // protected store when it opens, and nothing holds it afterwards
  QString DbUser;

  // Current session (the user itself is Settings.UserId)
  QString UserName;  // of the account logged in (networked mode), as the status bar shows it
  QString UserLogin;
  int UserGroup = 1;
  int StoreId = 1;
  int FactoryId = 0;
  QList<int> StoreIds;
  int DealerCode = 0;
  QList<Clientdata> ManagerList;
  QList<PaymentForm> PaymentForms;

  // Version
  QString VersionText = QStringLiteral("3.7.6");
  QString VersionDate = QStringLiteral("от 22.01.25");
  int BuildNumber = 21;

  // Addresses of the About box and the help menu (settings of the installation)
  QString SiteAddress;
  QString HelpAddress;
  QString VideoAddress;
  QString SupportMail;

  // Cloud service and pictures
  QString CloudAddress;
  QString PictureTableName = QStringLiteral("vlnimage");

  // Settings-stage values read across subsystems
  int DimensionPrecision = 16;
  vls::LocateOptions LocateOptions = vls::LocateOption::CaseInsensitive;  // key searches in row sets
  int MultiParentOrderId = 0;
  QList<int> NumberingKinds{0, 6, 7};

  // Candidate offsets of drawing and point labels (units of the label's size).
  QList<QPointF> LabelPlaceOffsets{{-1.2, -0.1}, {-1.2, -0.9}, {0.2, -0.9}, {0.2, -0.1},
                                   {-1.2, 0.1},  {-1.2, -1.1}, {0.2, -1.1}, {0.2, 0.1}};
  QList<QPointF> PointLabelPlaceOffsets{{-1.0, 0.0}, {-1.0, -1.0}, {0.0, 0.0}, {0.0, -1.0}, {-1.0, -0.5}, {0.0, -0.5}};
};

// Opens an order file through the file import; set by the import subsystem.
using OrderFileOpener = std::function<void(const QString& path)>;

// A second start handed over `path`. Once start-up is complete and the file
// import exists it opens the file at once; otherwise the path waits in
// `PendingOpenFile` (a later path replaces an earlier one).
void AcceptHandedOverPath(MainState& state, const QString& path, const OrderFileOpener& open);

// End of start-up: opens the waiting path, if any, and empties it. Without a
// file import the path keeps waiting.
void OpenPendingFile(MainState& state, const OrderFileOpener& open);

}  // namespace vls::shell
