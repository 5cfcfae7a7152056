// What a failure tells the user: the interface language, what happened and
// what to do, the database's words as the reason and never its statement.
#include "platform/databaseerror.h"
#include "platform/programlog.h"
#include "shell/failuretext.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <new>
#include <stdexcept>

namespace {

using namespace vls::shell;

// Builds a new table from the built-in texts and selects its language by slot; the tests use 0 for
// Russian and 1 for a second language.
vls::TextTable Texts(int slot) {
  vls::TextTable t;
  vls::FillLanguageTable(t, vls::BuiltInTexts::Embedded(), {});
  t.setSlot(slot);
  return t;
}

TEST(FailureText, EachKindOfFailureInTheInterfaceLanguage) {
  const vls::TextTable ru = Texts(0);
  // The statement follows the database's message on a line of its own. The checks on this error
  // further down expect the message to be told and the statement to be left out.
  const vls::DatabaseError refused(
      QStringLiteral("ERROR:  value too long for type character varying(20)\n"
                     "Statement: update zakaz set \"ndogovor\"=? where id_zakaz=?"));
  // Both errors are a lost link; the outcome they carry, not their wording, decides whether the
  // user is told that nothing was stored or that something may have been.
  const vls::LinkLost lost(QStringLiteral("The link was lost\nStatement: update zakaz set x=?"),
                           vls::LinkLost::Outcome::NothingStored);
  const vls::LinkLost unsure(QStringLiteral("The link was lost"), vls::LinkLost::Outcome::MayBeStored);
  const std::bad_alloc memory;
  const std::runtime_error own("Файл не прочитан");
  const struct {
    // Held as pointers to the base class, so the text has to be chosen by the exception's type at
    // run time.
    const std::exception* error;
    vls::TextId text;
  } cases[] = {{&lost, TextLinkLostNothingStored}, {&unsure, TextLinkLostMayBeStored}, {&memory, TextOutOfMemory}};
  for (const auto& c : cases) EXPECT_EQ(FailureText(ru, c.error), ru.text(c.text));

  // A full disk, as SQLite (its result code 13) and PostgreSQL (disk_full)
  // report it: what happened and what to do, not the database's words. The
  // server's disk is freed by its administrator, not at this computer.
  const struct {
    vls::DatabaseError full;
    vls::TextId told;
  } fullDisks[] = {
      {vls::DatabaseError(
           QStringLiteral("database or disk is full\nStatement: INSERT INTO mcolor (id_server) VALUES (?)"),
           QStringLiteral("13")),
       TextDiskFull},
      {vls::DatabaseError(QStringLiteral("ERROR:  could not extend file: No space left on device\n"
                                         "Statement: INSERT INTO mcolor (id_server) VALUES (?)"),
                          QStringLiteral("53100")),
       TextServerDiskFull},
  };
  for (const auto& [full, expected] : fullDisks) {
    // Detection goes by the whole code: 13 is a full disk, but 13000 in the list further down is
    // not.
    EXPECT_TRUE(full.diskFull()) << full.sqlState().toStdString();
    for (int slot : {0, 1}) {
      // Comparing with the complete text in both languages also shows that nothing of the
      // database's message is appended.
      const QString told = FailureText(Texts(slot), &full);
      EXPECT_EQ(told, Texts(slot).text(expected)) << told.toStdString();
      EXPECT_FALSE(told.contains(QStringLiteral("INSERT"))) << told.toStdString();
    }
  }
  // Other codes of either database are no full disk.
  for (const char* state : {"19", "2067", "23505", "57014", "13000", ""})
    EXPECT_FALSE(vls::DatabaseError(QStringLiteral("refused"), QString::fromLatin1(state)).diskFull()) << state;

  // An ordinary refusal keeps the database's message as the reason, after an introduction in the
  // interface language.
  const QString said = FailureText(ru, &refused);
  EXPECT_TRUE(said.startsWith(QStringLiteral("База данных не выполнила действие: ERROR:  value too long")))
      << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("Statement"))) << said.toStdString();
  // No placeholder may be left unfilled in what the user reads.
  EXPECT_FALSE(said.contains(QStringLiteral("%2")));
  EXPECT_EQ(FailureText(ru, &own), QStringLiteral("Файл не прочитан")) << "the program's own words stay as they are";
  // The same exception object gives the other language's text: the language comes from the table
  // passed in, not from the error.
  EXPECT_EQ(FailureText(Texts(1), &lost), Texts(1).text(TextLinkLostNothingStored));
}

TEST(FailureText, NamesTheLogOnceOneIsWritten) {
  const vls::TextTable ru = Texts(0);
  const vls::DatabaseError refused(QStringLiteral("ERROR: disk full\nStatement: VACUUM INTO ?"));
  // Has to be asked before Start: with no log being written there is no place to point the user
  // to, and the text is empty.
  EXPECT_TRUE(DetailsInLogText(ru).isEmpty());
  QTemporaryDir dir;
  ASSERT_TRUE(vls::ProgramLog::Start(dir.path()));
  // The message is made while the log is running, since that is when it can name the file. Stop
  // follows at once, ahead of the checks, so the log is not left running for later tests or when
  // the temporary folder is removed.
  const QString said = FailureText(ru, &refused);
  vls::ProgramLog::Stop();
  // The full path is expected, folder included, so the user can find the file; naming the log does
  // not bring the statement back into the message.
  EXPECT_TRUE(said.contains(dir.filePath(vls::ProgramLog::FileName()))) << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("VACUUM")));
}

}  // namespace
