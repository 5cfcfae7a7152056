// The order file on both backends: the 111 lines of a full order against a
// byte-exact golden file, the client block with and without the replacement
// client, the catalogue names, the part records and child order texts, the
// pictures, the positions copy and the scrambled save.

#include "files/orderfile.h"
#include "files/orderfilecodec.h"
#include "tests/orders/ordertestutil.h"

#include <QFile>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::files;

namespace {

// The file is opened without text mode, so its CRLF pairs arrive as stored and the comparison
// stays byte for byte. When it can't be opened, the expectation records a failure but doesn't stop
// the test; an empty array comes back and the comparison fails too.
QByteArray GoldenFile(const char* name) {
  QFile f(qEnvironmentVariable("VLS_TEST_DATA") + "/files/" + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

class OrderFileTest : public OrdersDbTest {
 protected:
  // An order with most of its columns set, its client, texture, colour and manager.
  int FullOrder() {
    // The order refers to these rows by id_server (31, 5) and id_man (12), so the numbers here and
    // in AddOrder below must stay equal.
    Insert(db(), "faktura", "id_faktura", {{"id_server", 31}, {"name", "Mat white"}, {"kpr", 0.07}, {"sfakt", 320}});
    Insert(db(), "mcolor", "id_color", {{"id_server", 5}, {"name", QString::fromUtf8("Белый")}});
    Insert(db(), "movusers", "id_index", {{"id_man", 12}, {"name", "Petrov"}, {"status", 0}});
    return AddOrder({{"numzak", 15},
                     {"id_client", 4},
                     {"id_faktura", 31},
                     {"id_color", 5},
                     {"id_garpun", 2},
                     {"zakdate", 45366.4375},
                     {"numschet", "S-1"},
                     {"nsatzak", 1},
                     {"bform", "Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;"},
                     {"steps", 31},
                     {"status", 0},
                     {"kusad", 0.07},
                     {"kusady", 0.065},
                     {"prim", QString::fromUtf8("Кухня, O'Neil\r\nвторая строка")},
                     {"id_man", 12},
                     {"company", "Roga"},
                     {"nik", "IVN"},
                     {"cod", 17},
                     {"ulica", QString::fromUtf8("Ленина")},
                     {"name", "Ivanov"},
                     {"dkoord", "0;0;400;0;400;300;0;300;"},
                     {"spayk", 0},
                     {"shovshift", 1.5},
                     {"allprice", 12345.678},
                     {"fmirror", 1},
                     {"partm", 0},
                     {"numzaks", "IVN-15"},
                     {"id_group", 3},
                     {"primmont", "floor 3"},
                     {"id_manmont", 7},
                     {"datedogovor", 45000},
                     {"zakulica", "Main st."}});
  }
  OrderFileOptions options{0, " ", 1.25, 0.3, false};
};

TEST_P(OrderFileTest, FullOrderMatchesGoldenFile) {
  const int id = FullOrder();
  OrderFileWriter writer(db(), options);
  const QByteArray text = writer.OrderText(id, "0");
  const QStringList lines = SplitOrderFileLines(text);
  ASSERT_EQ(lines.size(), OrderFileLineCount);
  EXPECT_EQ(text.count("\r\n"), 111);
  // The same count as for CRLF means there is no bare line feed, and 111 in total means the break
  // inside the remark was encoded instead of splitting its line.
  EXPECT_EQ(text.count('\n'), 111);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[108], "null");
  EXPECT_EQ(lines[109], "0");
  EXPECT_EQ(DecodeFieldText(lines[19]), QString::fromUtf8("Кухня, O'Neil\r\nвторая строка"));
  EXPECT_EQ(HexToText(lines[56]), QString::fromUtf8("Кухня, O'Neil\r\nвторая строка"));
  // The order row holds the manager's number 12; the name comes from movusers.
  EXPECT_EQ(lines[47], "'Petrov'");
  EXPECT_EQ(lines[93], "True");
  EXPECT_EQ(lines[94], "False");
  EXPECT_EQ(lines[91], "1.25");
  EXPECT_EQ(lines[92], "30");
  const QByteArray golden = GoldenFile("order_full.txt");
  EXPECT_EQ(text, golden);
  // The saved file is the same text scrambled with the key byte.
  EXPECT_EQ(writer.SaveBytes(id), ScrambleOrderFile(golden));
}

// Regression guard: a turned drawing was saved without its turn and loaded
// back unturned. Line 109 carries it; an unturned drawing keeps "null" there.
TEST_P(OrderFileTest, LineOneHundredNineCarriesTheDrawingsTurn) {
  // Null and zero both count as unturned. Other angles keep 15 significant digits, so
  // 1.5707963267948966 ends in ...7949 once the trailing zero is dropped. The last angle is a full
  // turn and a quarter, and it is not reduced to the quarter.
  const struct {
    QVariant turn;
    const char* line;
  } cases[] = {{QVariant(), "null"},
               {0.0, "null"},
               {1.5707963267948966, "1.5707963267949"},
               {7.853981633974483, "7.85398163397448"}};
  for (const auto& c : cases) {
    const int id = AddOrder({{"numzak", 3}, {"drawturn", c.turn}, {"dom", "12"}});
    const QStringList l = OrderFileWriter(db(), options).OrderTextLines(id, "0");
    ASSERT_EQ(l.size(), OrderFileLineCount);
    EXPECT_EQ(l[108], c.line) << c.turn.toString().toStdString();
    EXPECT_EQ(DecodeFieldText(l[25]), "12") << "the house stays the house";
  }
}

TEST_P(OrderFileTest, ClientBlockAndCatalogueNames) {
  // The replacement client is looked up by id_server, so this row must be gone for the first
  // replacement case below.
  db().exec("delete from client where id_server=1");  // no replacement client yet
  const int id = AddOrder({{"numzak", 1},
                           {"id_faktura", 99},
                           {"id_color", 5},
                           {"company", "Own"},
                           {"nik", "own"},
                           {"name", "Own name"},
                           {"primcl", "note"},
                           {"fmirror", QVariant()}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 5}, {"name", "Red"}});
  {
    const QStringList l = OrderFileWriter(db(), options).OrderTextLines(id, "0");
    EXPECT_EQ(l[21], "'Own'");
    EXPECT_EQ(DecodeFieldText(l[33]), "note");
    // the texture is not in the catalogue: no names, zero shrink and width
    EXPECT_EQ((QStringList{l[36], l[37], l[38], l[40]}), (QStringList{"null", "0", "0", "null"}));
    EXPECT_EQ(l[97], "'Own name'");
    EXPECT_EQ(l[93], "null");  // fmirror null
  }
  OrderFileOptions replace = options;
  replace.replaceClient = 1;
  {
    const QStringList l = OrderFileWriter(db(), replace).OrderTextLines(id, "0");
    // With replacement asked for but no such client, the order's own company and nick are not
    // used: both become a quoted space, and the remaining client lines become null.
    EXPECT_EQ(l[21], "' '");
    EXPECT_EQ(l[22], "' '");
    for (int i = 23; i <= 33; ++i) EXPECT_EQ(l[i], "null") << i + 1;
    EXPECT_EQ(l[97], "null");
  }
  AddClient({{"id_server", 1}, {"company", "Dealer Ltd"}, {"nik", "dl"}, {"name", "Dealer"}, {"gorod", "Tver"}});
  {
    const QStringList l = OrderFileWriter(db(), replace).OrderTextLines(id, "0");
    EXPECT_EQ(l[21], "'Dealer Ltd'");
    EXPECT_EQ(DecodeFieldText(l[26]), "Tver");
    // The order's own "note" must not show through when the replacement client has no remark.
    EXPECT_EQ(l[33], "null");
    EXPECT_EQ(l[97], "'Dealer'");
  }
  // An unknown order gives an empty list, not 111 lines of nulls.
  EXPECT_TRUE(OrderFileWriter(db(), options).OrderTextLines(id + 1000, "0").isEmpty());
}

TEST_P(OrderFileTest, PartRecordsAndChildOrders) {
  const int child = AddOrder({{"numzak", 2}, {"id_server", 900}, {"status", 0}, {"name", "Child"}});
  OrderFileWriter writer(db(), options);
  // In a full record, coordinates lose their fraction (10.7 becomes 10), the sixth value, an
  // order's local key, becomes 0, and the seventh, the shared key, stays. In the older-looking
  // semicolon form the child's local key becomes 0 and its shared key 900 fills the next place. A
  // Form3 with seven values passes unchanged, and a tail without a complete record, such as "x",
  // is dropped.
  const struct {
    QString fpoint;
    QString line;
  } cases[] = {
      {"Form3(2,10.7,20.2,1.5,2.5,77,88,1,2,3);", "'Form3(2,10,20,1.5,2.5,0,88,1,2,3);'"},
      {"Form3(2,1,2,3,4,5,6);Form4(7,1.5);x", "'Form3(2,1,2,3,4,5,6);Form4(7,1.5);'"},
      {QString("a1;2;3;4;%1;0;").arg(child), "'a1;2;3;4;0;900;'"},
      {"p;q;r;s;t;u;a1;2;3;4;5;6;b", "'p;q;r;s;t;u;a1;2;3;4;0;6;b'"},
      {"Form", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(writer.PartRecordsLine(c.fpoint), c.line) << c.fpoint.toStdString();

  // Form1 names the child by its local key in the sixth value, Form2 by the shared key 900 in the
  // seventh, and the short Form3 names none, so two children are expected.
  const int parent =
      AddOrder({{"numzak", 1},
                {"spayk", 1},
                {"fpoint", QString("Form1(2,0,0,0,0,%1,0,1);Form2(2,0,0,0,0,0,900,1);Form3(5,1);").arg(child)}});
  const QStringList l = writer.OrderTextLines(parent, writer.FormPointsToText(parent));
  EXPECT_EQ(l[52], "1");
  // A child is a complete 111-line order text in hex, which has no semicolons, so the separator
  // can't occur inside it.
  const QStringList children = l[109].split(';', Qt::SkipEmptyParts);
  ASSERT_EQ(children.size(), 2);
  EXPECT_TRUE(l[109].endsWith(';'));
  const QStringList childLines = SplitOrderFileLines(BytesOfHexText(children[0].toLatin1()));
  ASSERT_EQ(childLines.size(), OrderFileLineCount);
  EXPECT_EQ(childLines[97], "'Child'");
  EXPECT_EQ(childLines[109], "0");
  EXPECT_EQ(children[0], children[1]);  // by own key and by shared key

  const int single = AddOrder({{"numzak", 3}, {"spayk", 1}, {"fpoint", "abc"}});
  EXPECT_EQ(writer.FormPointsToText(single), "0");
  const QStringList s = writer.OrderTextLines(single, "0");
  EXPECT_EQ((QStringList{s[52], s[53]}), (QStringList{"1", "null"}));
  const QStringList none = writer.OrderTextLines(child, "0");
  EXPECT_EQ((QStringList{none[52], none[53]}), (QStringList{"0", "null"}));
}

TEST_P(OrderFileTest, PictureElements) {
  const int withData = Insert(
      db(), "vlnimage", "id_image",
      {{"filname", "sky.jpg"}, {"md5", "AB12"}, {"id_server", 44}, {"status", 0}, {"data", QByteArray("\x01\xff", 2)}});
  // Without stored data the record ends after the md5: neither hex nor the shared key 45 is
  // written.
  const int withoutData =
      Insert(db(), "vlnimage", "id_image", {{"filname", "gone.jpg"}, {"md5", "CD"}, {"id_server", 45}, {"status", 0}});
  OrderFileOptions fromData = options;
  fromData.picturesFromData = true;
  OrderFileWriter writer(db(), fromData);
  // The tenth value is the picture's key. Form7 names a key with no row and Form8 starts with 3
  // instead of 16, so neither yields a record. "Last=4" takes the first place, which is skipped.
  const QString bform = QString(
                            "Last=4;Form5(16,1,2,3,4,5,6,7,8,%1);Form6(16,1,2,3,4,5,6,7,8,%2);"
                            " Form7(16,1,2,3,4,5,6,7,8,999);Form8(3,1,2,3,4,5,6,7,8,%1)")
                            .arg(withData)
                            .arg(withoutData);
  EXPECT_EQ(writer.PictureText(bform),
            QString("5,%1,sky.jpg,AB12,01FF,44;6,%2,gone.jpg,CD,;").arg(withData).arg(withoutData));
  EXPECT_EQ(writer.PictureText("Form5(16,1,2,3,4,5,6,7,8,1);"), "");  // the first record never counts
  const int order = AddOrder({{"numzak", 1}});
  EXPECT_EQ(writer.OrderTextLines(order, "0")[101], "0");
}

TEST_P(OrderFileTest, PositionsCopyAndScrambledSave) {
  const int id = AddOrder({{"numzak", 1}, {"spayk", 0}});
  OrderFileWriter writer(db(), options);
  const QByteArray empty = writer.SaveBytes(id);
  EXPECT_EQ(OrderValue(id, "compdata").toString(), "");
  EXPECT_EQ(SplitOrderFileLines(ScrambleOrderFile(empty))[83], "null");

  Insert(db(), "speccomp", "id_index",
         {{"id_zakaz", id},
          {"id_spec", 2},
          {"id_comp", 7},
          {"typecomp", 1},
          {"edizm", "m'2"},
          {"Lrezerv", 1.5},
          {"sprice", 100},
          {"status", 0},
          {"datespis", 45000.5}});
  // Inserted second but with the lower id_spec, so it must come first in the copy.
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", id}, {"id_spec", 1}, {"id_comp", 3}, {"status", 0}});
  const QByteArray saved = writer.SaveBytes(id);
  const QString compdata = OrderValue(id, "compdata").toString();
  // Fields end with a semicolon and records with "]". Unset amounts become 0 and unset texts stay
  // empty; the quote in m'2 is stored as it is.
  EXPECT_EQ(compdata, "1;3;;;0;0;0;0;0;0;0;0;0;;;;0;]2;7;1;m'2;1.5;0;0;100;0;0;0;0;0;;;;45000.5;]");
  const QStringList lines = SplitOrderFileLines(ScrambleOrderFile(saved));
  ASSERT_EQ(lines.size(), OrderFileLineCount);
  // The file must carry the copy just renewed, not the empty one left by the first save.
  EXPECT_EQ(DecodeFieldText(lines[83]), compdata);
  EXPECT_EQ(lines[109], "0");
}

// Supplies the backend parameter; without it the TEST_P bodies above would not run.
VLS_INSTANTIATE_BACKEND_TEST(OrderFileTest);

}  // namespace
