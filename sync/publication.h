#pragma once
// The mobile catalogue publication: the catalogue's textures, colours, their
// links and the component articles and works with their prices, the trimming
// terms, the service address and the dealer's e-mail as one text of records
// ("kind;field;...;<br>;"), posted to the publication script of the cloud
// data service, which the mobile application reads. The local database is
// only read, its tables in key order. A ";" inside a published text would
// end its field: it becomes "," and the run counts it.

#include "platform/httpclient.h"

#include <QString>

namespace vls {
class Database;
}

namespace vls::sync {

struct PublicationInputs {
  double sobr = 0;     // the unpaid trimming area, square metres
  double ksobr = 0;    // the paid share of trimming, a fraction
  QString serviceUrl;  // the cloud data service's address
};

struct PublicationText {
  QString text;
  int semicolonsReplaced = 0;
};
PublicationText BuildPublication(Database& db, const PublicationInputs& inputs);

struct PublicationAccount {
  QString loginNumber;  // `logus`
  QString checkValue;   // `test`
  QString user;
  QString password;  // secret
};
FormFields PublicationRequest(const PublicationAccount& account, const QString& text);

inline constexpr const char* PublicationScript = "/sintextures.pl";

// Whether the service stored the catalogue: its reply begins with a number of 1 or more.
bool PublicationStored(const QByteArray& reply);

}  // namespace vls::sync
