// A subsystem's commands attached from its table: each row's function runs
// on the one environment the registration made, only while the row's test
// allows it, and a failure is reported under the row's command.
#include "shell/commandtable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {

using vls::shell::CommandId;
using vls::shell::CommandRegistry;
using vls::shell::CommandRow;

// No text becomes a command on its own: the registry takes the named
// constants only, so a misspelt id fails to compile instead of leaving a
// menu entry without its handler.
static_assert(!std::is_convertible_v<const char*, CommandId>);
static_assert(!std::is_convertible_v<QString, CommandId>);
static_assert(!std::is_constructible_v<CommandId, QString>);

struct Env {
  int saved = 0;
  int loaded = 0;
  bool mayLoad = false;
};

void Save(Env& env) { ++env.saved; }
void Load(Env& env) { ++env.loaded; }
bool MayLoad(Env& env) { return env.mayLoad; }
void Fail(Env&) { throw std::runtime_error("the file is locked"); }

const CommandRow<Env> Rows[] = {
    {vls::cmd::SaveOrderFile, &Save},
    {vls::cmd::LoadOrderFile, &Load, &MayLoad},
    {vls::cmd::MailOrder, &Fail},
};

TEST(CommandTable, RowsRunOnTheOneEnvironmentWhileTheirTestAllows) {
  CommandRegistry commands;
  auto env = std::make_shared<Env>();
  vls::shell::AttachCommands(commands, env, Rows);
  // The table's order is the order the handlers are attached in.
  EXPECT_EQ(commands.commandIds(),
            (QList<CommandId>{vls::cmd::SaveOrderFile, vls::cmd::LoadOrderFile, vls::cmd::MailOrder}));

  // A row without a test runs whenever asked; each run sees what the last one left.
  EXPECT_TRUE(commands.isEnabled(vls::cmd::SaveOrderFile));
  EXPECT_TRUE(commands.trigger(vls::cmd::SaveOrderFile));
  EXPECT_TRUE(commands.trigger(vls::cmd::SaveOrderFile));
  EXPECT_EQ(env->saved, 2);

  // A row whose test says no is refused and does not run; the test is asked each time.
  EXPECT_FALSE(commands.isEnabled(vls::cmd::LoadOrderFile));
  EXPECT_FALSE(commands.trigger(vls::cmd::LoadOrderFile));
  EXPECT_EQ(env->loaded, 0);
  env->mayLoad = true;
  EXPECT_TRUE(commands.trigger(vls::cmd::LoadOrderFile));
  EXPECT_EQ(env->loaded, 1);

  // The handlers keep the environment: it outlives the registration's copy.
  std::weak_ptr<Env> kept = env;
  env.reset();
  EXPECT_FALSE(kept.expired());
  EXPECT_TRUE(commands.trigger(vls::cmd::SaveOrderFile));
  EXPECT_EQ(kept.lock()->saved, 3);
}

TEST(CommandTable, AFailingRowIsReportedUnderItsCommand) {
  CommandRegistry commands;
  QList<CommandId> failed;
  QString told;
  commands.setFailureReporter([&](CommandId id, const std::exception* error) {
    failed << id;
    if (error) told = QString::fromUtf8(error->what());
  });
  vls::shell::AttachCommands(commands, std::make_shared<Env>(), Rows);
  EXPECT_TRUE(commands.trigger(vls::cmd::MailOrder));
  EXPECT_EQ(failed, QList<CommandId>{vls::cmd::MailOrder});
  EXPECT_EQ(told, QStringLiteral("the file is locked"));
  // The other rows go on working.
  EXPECT_TRUE(commands.trigger(vls::cmd::SaveOrderFile));
  EXPECT_EQ(failed.size(), 1);
}

}  // namespace
