/*
 * Drives the scripted prompt, which answers message boxes and dialogs from a queue filled
 * beforehand. Asks that need a reply take the next queued answer, while plain messages are only
 * recorded. The log of asks, the count of unscripted asks and the count of leftover answers show
 * whether a script and the code it serves agree. EscapeAnswer is checked beside it, as unscripted
 * questions here give the same replies.
 */
#include "platform/prompt.h"

#include <gtest/gtest.h>

namespace {

using vls::PromptAnswer;
using vls::PromptButtons;
using Kind = vls::ScriptedPrompt::Kind;

TEST(ScriptedPrompt, AnswersInOrderAndRecordsWhatWasAsked) {
  vls::ScriptedPrompt p;
  // The queue must match the order of the asks below; the messages at either end take nothing from
  // it.
  p.answer(PromptAnswer::Yes)
      .answer(PromptAnswer::Cancel)
      .answerText(QString("42"))
      .answerPath(QString("/tmp/a.vlq"), 2)
      .answerPath(std::nullopt);

  p.information("Информация", "saved");
  EXPECT_EQ(p.question("", "delete?"), PromptAnswer::Yes);
  EXPECT_EQ(p.question("", "save?", PromptButtons::YesNoCancel), PromptAnswer::Cancel);
  EXPECT_EQ(p.textInput("Count", "How many?", "1"), QString("42"));
  vls::FileDialogRequest save;
  save.title = "Save order";
  save.folder = "/home/u";
  save.filter = "Заказ|*.vlq|Все|*.*";
  const auto chosen = p.saveFile(save);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, "/tmp/a.vlq");
  EXPECT_EQ(chosen->filterIndex, 2);
  EXPECT_EQ(p.openFile({}), std::nullopt);  // the user cancelled
  p.error("", "failed");

  // File dialogs add no entry here, so seven asks leave five texts.
  EXPECT_EQ(p.texts(), (QList<QString>{"saved", "delete?", "save?", "How many?", "failed"}));
  ASSERT_EQ(p.asked().size(), 7);
  EXPECT_EQ(p.asked()[0].kind, Kind::Information);
  EXPECT_EQ(p.asked()[0].title, "Информация");
  EXPECT_EQ(p.asked()[2].buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(p.asked()[4].kind, Kind::SaveFile);
  EXPECT_EQ(p.asked()[4].file.filter, save.filter);
  EXPECT_EQ(p.asked()[6].kind, Kind::Error);
  EXPECT_EQ(p.unscripted(), 0);
  EXPECT_EQ(p.pending(), 0);
}

TEST(ScriptedPrompt, UnscriptedAsksAreCancelledAndCounted) {
  vls::ScriptedPrompt p;
  EXPECT_EQ(p.question("", "a", PromptButtons::YesNo), PromptAnswer::No);
  EXPECT_EQ(p.question("", "b", PromptButtons::YesNoCancel), PromptAnswer::Cancel);
  EXPECT_EQ(p.textInput("", "c"), std::nullopt);
  EXPECT_EQ(p.chooseFolder("", "/"), std::nullopt);
  p.warning("", "messages need no answer");
  // Two questions, one text input and one folder choice make four; the warning adds nothing.
  EXPECT_EQ(p.unscripted(), 4);

  p.answer(PromptAnswer::Yes);
  EXPECT_EQ(p.pending(), 1);  // queued but never asked
}

TEST(EscapeAnswer, IsWhatAClosedBoxGives) {
  EXPECT_EQ(vls::EscapeAnswer(PromptButtons::Ok), PromptAnswer::Ok);
  EXPECT_EQ(vls::EscapeAnswer(PromptButtons::OkCancel), PromptAnswer::Cancel);
  EXPECT_EQ(vls::EscapeAnswer(PromptButtons::YesNo), PromptAnswer::No);
  EXPECT_EQ(vls::EscapeAnswer(PromptButtons::YesNoCancel), PromptAnswer::Cancel);
}

}  // namespace
