// The server database stops under the running main window and starts again,
// as in an office whose server restarts: twice while the user types on the
// card and once while the window stands idle; then its processes stop where
// they stand (a hung machine), once while the user types and once while the
// window stands idle, and go on again. Every loss is told the same
// way, once (a box in the interface language without the database's words,
// and a line on the status bar while it lasts), the idle window's within the
// time the program asks the server; text typed into the card meanwhile stays
// in its field, the close warns of it, and once the server is back the
// program reconnects by itself, stores the text, says so, and the list and
// the card show what the database holds. The statements that went with the
// link leave no word of Qt's driver on the console. On a server of the
// test's own.
#include "app/shell/linknotice.h"
#include "platform/answerwatch.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/failuretext.h"
#include "tests/support/dbtest.h"
#include "tests/support/heardmessages.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/privatepgserver.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <utility>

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

TEST(ServerOutage, EveryLossIsToldAlikeAndTextTypedMeanwhileIsStoredOnceTheServerIsBack) {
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
  // What the program's messages say from here on (in place of its log).
  vls::test::HeardMessages heard;
  const qint64 id = w.InsertOrder(
      OrderSeed{.number = 15, .more = {{"ndogovor", QStringLiteral("D-202")}, {"prim", QStringLiteral("Кухня")}}});
  w.InsertOrder(OrderSeed{.number = 16});
  ASSERT_TRUE(w.RefreshOrders(id));
  vls::orders::ui::OrdersTab* tab = w.orders();
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_TRUE(card);
  ASSERT_EQ(card->DBMemoPrim->toPlainText(), QStringLiteral("Кухня"));
  const vls::TextTable& texts = w.window.State.TextTable;
  const auto* lostLine = w.window.StatusBarMain->findChild<QLabel*>(QStringLiteral("LabelLinkLost"));
  ASSERT_TRUE(lostLine);
  const auto stored = [&] {
    return w.db().scalar(QStringLiteral("select prim from zakaz where id_zakaz=?"), {id}).toString();
  };
  const auto typeIntoNote = [&](const QString& keys) {
    card->DBMemoPrim->setFocus();
    card->DBMemoPrim->moveCursor(QTextCursor::End);
    vls::test::Type(card->DBMemoPrim, keys);
  };

  const struct {
    const char* what;
    bool idle;   // nothing is done until the loss is told
    bool hangs;  // its processes stop where they stand: nothing answers, nothing says farewell
    const char* keys;
  } outages[] = {
      {"the server stops while the user types", false, false, " у окна"},
      {"it stops again while the user types", false, false, ", 12 м2"},
      {"it stops while the window stands idle", true, false, " (замер)"},
      {"it stops answering while the user types", false, true, " 3 шт."},
      {"it stops answering while the window stands idle", true, true, " срочно"},
  };
  // A key that gets no answer waits for it, and for the server's question,
  // no longer than this (with room for a busy test machine); an idle window
  // asks the server after a quiet spell.
  constexpr qint64 kKeyGivenUpWithinMs = vls::detail::AnswerWaitMs + vls::detail::AskServerSeconds * 1000 + 2500;
  constexpr qint64 kIdleFoundWithinMs = 2 * vls::shell::LinkNotice::ProbeIntervalMs + vls::detail::AnswerWaitMs + 1500;
  QString note = QStringLiteral("Кухня");
  QString lossTold;
  for (const auto& outage : outages) {
    SCOPED_TRACE(outage.what);
    const qsizetype warningsBefore = TextsOf(w.prompt, ScriptedPrompt::Kind::Warning).size();
    const qsizetype errorsBefore = TextsOf(w.prompt, ScriptedPrompt::Kind::Error).size();
    const qsizetype informationBefore = TextsOf(w.prompt, ScriptedPrompt::Kind::Information).size();
    const auto warnings = [&] { return TextsOf(w.prompt, ScriptedPrompt::Kind::Warning).mid(warningsBefore); };
    ASSERT_TRUE(outage.hangs ? server.freeze() : server.stop());
    if (outage.idle) {
      // No key, no click: the program finds the loss itself within the time
      // it asks the server.
      const qint64 within = outage.hangs ? kIdleFoundWithinMs : 2 * vls::shell::LinkNotice::ProbeIntervalMs;
      QElapsedTimer waited;
      waited.start();
      ASSERT_TRUE(vls::test::SpinUntil([&] { return !warnings().isEmpty(); }, 2 * within))
          << "an idle window did not tell the loss";
      EXPECT_LE(waited.elapsed(), within);
    }
    QElapsedTimer keys;
    keys.start();
    const QString typed = QString::fromUtf8(outage.keys);
    typeIntoNote(typed.left(1));
    if (outage.hangs && !outage.idle) {
      // The first key waited for the server, and was given up in time; the
      // window takes the next keys at once.
      EXPECT_LE(keys.elapsed(), kKeyGivenUpWithinMs);
      keys.restart();
    }
    typeIntoNote(typed.mid(1));
    EXPECT_LE(keys.elapsed(), 1000) << "the window waits for a server that does not answer";
    note += typed;
    QTest::qWait(50);
    EXPECT_EQ(card->DBMemoPrim->toPlainText(), note) << "the field keeps what was typed";
    // "Обновить" while the server is down leaves the list and the card as they are.
    w.RefreshOrders();
    QTest::qWait(50);
    EXPECT_EQ(tab->Controller().CurrentOrderId(), id);
    EXPECT_EQ(card->DBMemoPrim->toPlainText(), note);

    // Told once, and every time alike; nothing more is told as a box.
    ASSERT_EQ(warnings().size(), 1) << warnings().join(u'|').toStdString();
    EXPECT_TRUE(warnings()[0].contains(QStringLiteral("потеряна"))) << warnings()[0].toStdString();
    if (lossTold.isEmpty()) lossTold = warnings()[0];
    EXPECT_EQ(warnings()[0], lossTold) << "every loss is told the same way";
    EXPECT_EQ(TextsOf(w.prompt, ScriptedPrompt::Kind::Error).size(), errorsBefore)
        << TextsOf(w.prompt, ScriptedPrompt::Kind::Error).join(u'|').toStdString();
    for (const QString& said : w.prompt.texts()) {
      EXPECT_FALSE(said.contains(QStringLiteral("Statement"))) << said.toStdString();
      EXPECT_FALSE(said.contains(QStringLiteral("FATAL"))) << said.toStdString();
    }
    EXPECT_TRUE(lostLine->isVisible());
    EXPECT_EQ(lostLine->text(), texts.text(vls::shell::TextLinkLostStatus));

    // Closing now would lose the text: the program says which, and stays.
    w.prompt.answer(PromptAnswer::No);
    EXPECT_FALSE(w.window.close());
    const QStringList questions = TextsOf(w.prompt, ScriptedPrompt::Kind::Question);
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions.last().contains(QStringLiteral("изменения заказа 15"))) << questions.last().toStdString();

    ASSERT_TRUE(outage.hangs ? server.thaw() : server.start());
    // Back within about two seconds of the server answering again.
    QElapsedTimer reconnected;
    reconnected.start();
    ASSERT_TRUE(vls::test::SpinUntil([&] { return !w.db().linkLost() && !lostLine->isVisible(); }, 20000))
        << "the program did not reconnect by itself";
    EXPECT_LE(reconnected.elapsed(), 2000 + 1000);
    const QStringList informations = TextsOf(w.prompt, ScriptedPrompt::Kind::Information).mid(informationBefore);
    ASSERT_EQ(informations.size(), 1) << informations.join(u'|').toStdString();
    EXPECT_TRUE(informations[0].contains(QStringLiteral("восстановлена"))) << informations[0].toStdString();
    EXPECT_TRUE(informations[0].contains(QStringLiteral("изменения заказа 15"))) << "what was stored is named";
    // The text reached the database, the card shows it as stored, and
    // nothing is left to warn of.
    EXPECT_EQ(stored(), note);
    EXPECT_EQ(tab->Controller().CurrentOrderId(), id);
    EXPECT_EQ(card->DBMemoPrim->toPlainText(), note);
    EXPECT_TRUE(w.window.Core.EditsNotSaved.isEmpty());
  }

  // Keys reach the database at once again.
  typeIntoNote(QStringLiteral("!"));
  EXPECT_EQ(stored(), note + QStringLiteral("!"));
  const QStringList driverWords = heard.containing(QStringLiteral("free statement"));
  EXPECT_TRUE(driverWords.isEmpty()) << driverWords.size() << " lines: " << driverWords.value(0).toStdString();
  EXPECT_EQ(heard.containing(QStringLiteral("the link to the server is lost")).size(), std::size(outages))
      << "the log notes each loss once";
  const QStringList perKey = heard.containing(QStringLiteral("The link to the database server"));
  EXPECT_TRUE(perKey.isEmpty()) << "a line for each key typed meanwhile: " << perKey.value(0).toStdString();
}

// Regression: with no one at the window, every loss and return of the link
// stacked a box over the last. While the box of a loss stands, the server
// comes back, goes again and comes back again: the box closed, the latest
// word follows alone, one box at a time, and the status bar says how it is.
TEST(ServerOutage, BoxesOfTheLinkComeOneAtATime) {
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
  const auto* lostLine = w.window.StatusBarMain->findChild<QLabel*>(QStringLiteral("LabelLinkLost"));
  ASSERT_TRUE(lostLine);
  QList<int> nested;  // how many boxes stood at once, for each box
  int standing = 0;
  bool away = true;
  w.prompt.whileShown = [&](const ScriptedPrompt::Asked&) {
    ++standing;
    nested << standing;
    if (std::exchange(away, false)) {
      // Nobody closes the first box while the link comes and goes.
      const auto lost = [&] { return w.db().linkLost(); };
      ASSERT_TRUE(server.start());
      ASSERT_TRUE(vls::test::SpinUntil([&] { return !lost(); }, 20000));
      ASSERT_TRUE(server.stop());
      ASSERT_TRUE(vls::test::SpinUntil(lost, 20000));
      ASSERT_TRUE(server.start());
      ASSERT_TRUE(vls::test::SpinUntil([&] { return !lost() && !lostLine->isVisible(); }, 20000));
    }
    --standing;
  };
  ASSERT_TRUE(server.stop());
  ASSERT_TRUE(vls::test::SpinUntil([&] { return nested.size() >= 2; }, 30000))
      << w.prompt.texts().join(u'|').toStdString();
  QTest::qWait(200);
  w.prompt.whileShown = nullptr;
  EXPECT_EQ(nested, (QList<int>{1, 1})) << "a box over another";
  ASSERT_EQ(w.prompt.asked().size(), 2) << w.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(w.prompt.asked()[0].kind, ScriptedPrompt::Kind::Warning);
  EXPECT_EQ(w.prompt.asked()[1].kind, ScriptedPrompt::Kind::Information) << "the latest word: the link is back";
  EXPECT_FALSE(lostLine->isVisible());
}

}  // namespace
