// The server database stops under the running main window with an order on
// its card and starts again, as in an office whose server restarts: the loss
// is told once in the interface language (no words of the database's), the
// card shows what the database holds rather than the keys it never received,
// the close warns of the edit that was not saved, and once the server is
// back the program reconnects by itself, says so, and the order list and
// the card show what the database holds. On a server of the test's own.
#include "orders/ui/ordercard.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/failuretext.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/privatepgserver.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vls::PromptAnswer;
using vls::ScriptedPrompt;
using vls::test::OrderSeed;
using vls::test::RunningMainWindow;

QStringList TextsOf(const ScriptedPrompt& prompt, ScriptedPrompt::Kind kind) {
  QStringList out;
  for (const auto& a : prompt.asked())
    if (a.kind == kind) out << a.text;
  return out;
}

TEST(ServerOutage, TheLossIsToldOnceAndTheProgramComesBackByItself) {
  vls::test::PrivatePgServer server;
  if (!server.isRunning()) {
    if (vls::test::pgServerRequired()) FAIL() << server.errorText().toStdString();
    GTEST_SKIP() << "no private PostgreSQL server: " << server.errorText().toStdString();
  }
  RunningMainWindow w(QLocale::Russian);
  w.inst.writeIni(QStringLiteral("mssql_conn=1\nserver=127.0.0.1:%1\ndatabase=postgres\n").arg(server.port()).toUtf8());
  {
    vls::SettingsStore store(w.inst.settingsPath());
    store.setValue(QStringLiteral("db_user"), QStringLiteral("postgres"));
    store.sync();
  }
  ASSERT_TRUE(w.Start({})) << w.prompt.texts().join(u'|').toStdString();
  const qint64 id = w.InsertOrder(OrderSeed{.number = 15, .more = {{"ndogovor", QStringLiteral("D-202")}}});
  ASSERT_TRUE(w.RefreshOrders(id));
  vls::orders::ui::TOrderCard* card = w.orders()->CardWidget();
  ASSERT_TRUE(card);
  ASSERT_EQ(card->EditContractNumber->text(), QStringLiteral("D-202"));
  const vls::TextTable& texts = w.window.State.TextTable;

  ASSERT_TRUE(server.stop());
  card->EditContractNumber->setFocus();
  card->EditContractNumber->end(false);
  vls::test::Type(card->EditContractNumber, QStringLiteral("XY"));
  // The database never received the keys: the card shows what it holds.
  EXPECT_EQ(card->EditContractNumber->text(), QStringLiteral("D-202"));
  w.RefreshOrders();  // "Обновить" while the server is down
  QTest::qWait(100);

  const QStringList warnings = TextsOf(w.prompt, ScriptedPrompt::Kind::Warning);
  const QStringList errors = TextsOf(w.prompt, ScriptedPrompt::Kind::Error);
  ASSERT_EQ(warnings.size(), 1) << warnings.join(u'|').toStdString();
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("потеряна"))) << warnings[0].toStdString();
  EXPECT_TRUE(errors.isEmpty()) << "the failed writes and the refresh tell nothing more: "
                                << errors.join(u'|').toStdString();
  for (const QString& said : w.prompt.texts()) {
    EXPECT_FALSE(said.contains(QStringLiteral("Statement"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("FATAL"))) << said.toStdString();
  }
  const auto* lostLine = w.window.StatusBarMain->findChild<QLabel*>(QStringLiteral("LabelLinkLost"));
  ASSERT_TRUE(lostLine);
  EXPECT_TRUE(lostLine->isVisible());
  EXPECT_EQ(lostLine->text(), texts.text(vls::shell::TextLinkLostStatus));

  // Closing now would lose the edit: the program says which, and stays.
  w.prompt.answer(PromptAnswer::No);
  EXPECT_FALSE(w.window.close());
  const QStringList questions = TextsOf(w.prompt, ScriptedPrompt::Kind::Question);
  ASSERT_FALSE(questions.isEmpty());
  EXPECT_TRUE(questions.last().contains(QStringLiteral("изменения заказа 15"))) << questions.last().toStdString();

  ASSERT_TRUE(server.start());
  ASSERT_TRUE(vls::test::SpinUntil([&] { return !w.db().linkLost() && !lostLine->isVisible(); }, 20000))
      << "the program did not reconnect by itself";
  const QStringList informations = TextsOf(w.prompt, ScriptedPrompt::Kind::Information);
  ASSERT_FALSE(informations.isEmpty());
  EXPECT_TRUE(informations.last().contains(QStringLiteral("восстановлена"))) << informations.last().toStdString();
  // The list emptied by the refresh came back, and the card shows the order as stored.
  EXPECT_EQ(w.orders()->Controller().CurrentOrderId(), id);
  EXPECT_EQ(card->EditContractNumber->text(), QStringLiteral("D-202"));

  // Edits reach the database again, and nothing is left to warn of.
  card->EditContractNumber->end(false);
  vls::test::Type(card->EditContractNumber, QStringLiteral("Z"));
  EXPECT_EQ(w.db().scalar(QStringLiteral("select ndogovor from zakaz where id_zakaz=?"), {id}).toString(),
            QStringLiteral("D-202Z"));
  EXPECT_TRUE(w.window.Core.EditsNotSaved.isEmpty());
}

}  // namespace
