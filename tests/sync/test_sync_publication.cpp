// The mobile catalogue publication on SQLite and PostgreSQL: the published
// text byte for byte, and its post to a fake service on 127.0.0.1.

#include "sync/publication.h"
#include "tests/support/qstring_print.h"
#include "tests/sync/synctestutil.h"

namespace synctest {
namespace {

using SyncPublicationTest = SyncDbTest;

// Fills the catalogue tables, builds the publication text from them and posts it as a form,
// checking both the text and the reading of the reply. BuildPublication ends its records with <br>
// and opens each with a number for its kind: 1 to 4 for faktura, mcolor, faktwc and components,
// then 9 to 12 for the closing records, which are written even when the tables are empty.
TEST_P(SyncPublicationTest, TheCatalogueIsPublishedRecordByRecordInKeyOrder) {
  db().exec(
      "insert into faktura (id_server, name, kpr, sfakt, status, vfakt, price, priced) values (7, ' Сатин ', 12.34567, "
      "320, 0, null, 450, 400)");
  db().exec("insert into faktura (id_server, name, status) values (8, '   ', 0)");  // no name: left out
  db().exec(
      "insert into faktura (id_server, name, kpr, sfakt, status, vfakt, price, priced) values (9, 'Old', 1, 200, 1, 1, "
      "0, 0)");
  db().exec("insert into mcolor (id_server, name, status) values (15, 'Белый', 0)");
  // A semicolon parts the fields, so the one in this name must be published as a comma; it is the
  // single replacement counted below.
  db().exec("insert into mcolor (id_server, name, status) values (16, 'A&B;C', 0)");
  db().exec("insert into faktwc (id_server, id_faktura, id_color, status) values (30, 7, 15, 0)");
  db().exec(
      "insert into components (id_comp, typecomp, status, namecomp, sprice, edizmer, numord) values (5, 3, 5, "
      "'Profile', 12.5, '', null)");
  // Row 5 shares this typecomp and row 7 this status, and both are published, so neither value
  // alone leaves a row out.
  db().exec(
      "insert into components (id_comp, typecomp, status, namecomp, sprice) values (6, 3, 0, 'Batch', 3)");  // a batch:
                                                                                                             // left out
  db().exec(
      "insert into components (id_comp, typecomp, status, namecomp, sprice, edizmer, numord) values (7, 9, 0, "
      "'Mounting', 100, 'm', 'A-1')");
  const vls::sync::PublicationText p =
      vls::sync::BuildPublication(db(), {1.5, 0.5, QStringLiteral("https://cloud.example/cgi-bin/vls")});
  // A null vfakt leaves its field empty, while an empty edizmer, a null numord and a missing email
  // each become one space. The address gains a closing slash.
  EXPECT_EQ(p.text, QStringLiteral("1;7;Сатин;12.3457;320.000;0;;450;400;<br>;"
                                   "1;9;Old;1;200.000;1;1;0;0;<br>;"
                                   "2;15;Белый;0;<br>;"
                                   "2;16;A&B,C;0;<br>;"
                                   "3;30;7;15;0;<br>;"
                                   "4;5;Profile; ;3;12.5;5; ;<br>;"
                                   "4;7;Mounting;m;9;100;0;A-1;<br>;"
                                   "9;1.5;0.5;<br>;"
                                   "10;https://cloud.example/cgi-bin/vls/;<br>;"
                                   "11;1;<br>;"
                                   "12; ;<br>;"));
  EXPECT_EQ(p.semicolonsReplaced, 1);

  // The dealer's own client row (made with the database) carries the address.
  db().exec("update client set email='dealer@example.ru' where id_server=1");
  // Takes what follows the terms record, so the catalogue rows before it do not matter here.
  const QString tail = vls::sync::BuildPublication(db(), {}).text.section(QStringLiteral("9;0;0;<br>;"), 1);
  EXPECT_EQ(tail, QStringLiteral("10;http:///;<br>;11;1;<br>;12;dealer@example.ru;<br>;"));
}

TEST_P(SyncPublicationTest, AnEmptyCatalogueStillPostsItsTermsAndTheReplyDecides) {
  vls::test::FakeCloud cloud;
  const QString url = QStringLiteral("http://127.0.0.1:%1/cgi-bin/vls_db27").arg(QUrl(cloud.url()).port());
  const vls::sync::PublicationText p = vls::sync::BuildPublication(db(), {0, 0, QString()});
  vls::HttpClient http;
  const vls::HttpResult r =
      http.postForm(url + vls::sync::PublicationScript,
                    vls::sync::PublicationRequest({"7654321", "1234567890", "dealerusr", "p&ss=1+2"}, p.text));
  ASSERT_TRUE(r.ok);
  const vls::test::FakeCloud::Form sent = cloud.publicationRequests().value(0);
  EXPECT_EQ(sent.value("data"), QStringLiteral("9;0;0;<br>;10;http:///;<br>;11;1;<br>;12; ;<br>;"));
  // Unescaped, the "&" would end the field early and the "+" would arrive as a space, so an equal
  // value shows that the form was encoded.
  EXPECT_EQ(sent.value("userpass"), "p&ss=1+2");
  EXPECT_EQ(sent.value("status"), "0");
  struct Case {
    const char* reply;
    // The number at the head of the reply decides: " 12x" reads as 12 and counts as stored, while
    // zero, a negative number or no number does not.
    bool stored;
  } cases[] = {{"1", true}, {" 12x", true}, {"0", false}, {"-3", false}, {"", false}, {"OK", false}};
  for (const Case& c : cases) EXPECT_EQ(vls::sync::PublicationStored(c.reply), c.stored) << c.reply;
}

VLS_INSTANTIATE_BACKEND_TEST(SyncPublicationTest);

}  // namespace
}  // namespace synctest
