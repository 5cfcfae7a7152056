#pragma once
// The database fixture of the exchange tests: a fresh database on each
// backend built by the start-up upgrade, the exchange settings that point at
// a fake service, and builders of the service's records.

#include "app/upgrade/startupupgrade.h"
#include "platform/codepage.h"
#include "platform/rowset.h"
#include "sync/download.h"
#include "sync/upload.h"
#include "tests/support/dbtest.h"
#include "tests/support/upgradedschema.h"
#include "tests/sync/fakecloud.h"

#include <QMap>

namespace synctest {

inline constexpr int kUser = 5;
inline constexpr int kGroup = 1;

// "^code&1&g&" + fields 3.. + "g&", the fields given from field 3 on.
inline QByteArray Record(int code, const QList<QByteArray>& fields, const QByteArray& guard = "g") {
  QByteArray r = "^" + QByteArray::number(code) + "&1&" + guard + "&";
  for (const QByteArray& f : fields) r += f + "&";
  return r + guard + "&";
}
// A row's fields as FakeCloud::addRow takes them, each ended by "&"; the
// second in Windows-1251, as the service writes its texts.
inline QByteArray Payload(const QList<QByteArray>& fields) { return fields.join("&") + "&"; }
inline QByteArray Cp1251Payload(const QList<QByteArray>& fields) {
  return vls::toCp1251(QString::fromUtf8(Payload(fields)));
}
inline QByteArray Summary(int code, int stamp, int count) {
  return "^" + QByteArray::number(code) + "&0&" + QByteArray::number(stamp) + "&" + QByteArray::number(count) + "&";
}
inline QByteArray CheckRecord() { return QByteArray("^0&1&") + vls::test::FakeCloud::Check + "&"; }

// Fields 3 to 8 of a colour.
inline QList<QByteArray> Colour(int id, const QByteArray& name = "'Red'") {
  return {QByteArray::number(id), name, "0", "255", "0", "1"};
}

// The 36 payload fields (3 to 38) of a component, with some replaced.
inline QList<QByteArray> Component(int id, int kind, int status, const QMap<int, QByteArray>& set = {}) {
  QList<QByteArray> f;
  for (int field = 3; field <= 38; ++field) f << QByteArray();
  f[0] = QByteArray::number(id);
  f[1] = QByteArray::number(kind);
  f[21 - 3] = QByteArray::number(status);
  f[22 - 3] = "'Profile'";
  for (auto it = set.begin(); it != set.end(); ++it) f[it.key() - 3] = it.value();
  return f;
}

// An order text of 109 values (or `count`), with the given ones set.
inline QByteArray OrderText(const QMap<int, QByteArray>& values, int count = 109) {
  QByteArray t;
  for (int i = 0; i < count; ++i) t += values.value(i) + "|";
  return t;
}

// The payload fields (3 to 36) of an order record.
inline QList<QByteArray> Order(int idServer, int idMan, const QByteArray& text, const QMap<int, QByteArray>& set = {}) {
  QList<QByteArray> f;
  for (int field = 3; field <= 36; ++field) f << QByteArray();
  f[0] = QByteArray::number(idServer);
  f[1] = QByteArray::number(idMan);
  f[2] = "1";
  f[3] = text;
  for (auto it = set.begin(); it != set.end(); ++it) f[it.key() - 3] = it.value();
  return f;
}

// The payload fields (3 to 35) of a client.
inline QList<QByteArray> Client(int idServer, const QByteArray& nik, int group, const QByteArray& prices,
                                const QMap<int, QByteArray>& set = {}) {
  QList<QByteArray> f;
  for (int field = 3; field <= 35; ++field) f << QByteArray();
  f[0] = QByteArray::number(idServer);
  f[5 - 3] = nik;
  f[18 - 3] = "0";
  f[22 - 3] = QByteArray::number(group);
  f[34 - 3] = prices;
  for (auto it = set.begin(); it != set.end(); ++it) f[it.key() - 3] = it.value();
  return f;
}

// The payload fields (3 to 19) of a user.
inline QList<QByteArray> User(int idMan, const QByteArray& hexName, const QByteArray& hexPassword,
                              const QMap<int, QByteArray>& set = {}) {
  QList<QByteArray> f;
  for (int field = 3; field <= 19; ++field) f << QByteArray();
  f[0] = QByteArray::number(idMan);
  f[1] = hexName;
  f[3] = hexPassword;
  f[10 - 3] = "1";
  for (auto it = set.begin(); it != set.end(); ++it) f[it.key() - 3] = it.value();
  return f;
}

class SyncDbTest : public vls::test::UpgradedDatabaseTest {
 protected:
  vls::sync::CloudConfig Config(const QString& url = QString()) const {
    vls::sync::CloudConfig c;
    c.serviceUrl = url;
    c.checkValue = QString::fromLatin1(vls::test::FakeCloud::Check);
    c.loginNumber = QStringLiteral("7654321");
    c.login = QStringLiteral("dealer");
    c.password = QStringLiteral("secret");
    c.dealerServerId = 77;
    c.dealerClientId = QStringLiteral("12");
    c.http.connectTimeoutSeconds = 5;
    c.http.stallSeconds = 10;
    return c;
  }
  // The upload's settings for the test service, the logged-in account's
  // client and the password as given.
  vls::sync::UploadConfig UploadTo(const QString& url, int userClientId,
                                   const QString& password = QStringLiteral("secret")) const {
    vls::sync::UploadConfig c;
    c.serviceUrl = url;
    c.checkValue = QString::fromLatin1(vls::test::FakeCloud::Check);
    c.loginNumber = QStringLiteral("7654321");
    c.login = QStringLiteral("dealer");
    c.password = password;
    c.dealerServerId = 77;
    c.userId = kUser;
    c.userFactory = 1;
    c.userClientId = userClientId;
    return c;
  }
  vls::sync::ApplyContext Context() const {
    vls::sync::ApplyContext ctx;
    ctx.userId = kUser;
    ctx.userGroup = kGroup;
    ctx.passwordCost = vls::PasswordCost::Minimal;
    return ctx;
  }
  // Applies one reply (the check record added) as a pass does.
  vls::sync::DownloadReport Apply(const QByteArray& records, int saveOnServer = 1) {
    vls::sync::CloudConfig c = Config();
    c.saveOnServer = saveOnServer;
    vls::sync::DataDownload download(db(), c, Context());
    vls::sync::DownloadReport report;
    EXPECT_TRUE(download.applyReply(records + CheckRecord(), report));
    return report;
  }
  QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
  int Count(const QString& sql, const QVariantList& params = {}) { return Value(sql, params).toInt(); }
  void SetStamps(const QString& assignments) { db().exec(QStringLiteral("update sdparam set ") + assignments); }
};

}  // namespace synctest
