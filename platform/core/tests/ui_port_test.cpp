/*
 * Checks the default answers of message boxes and the scripted port that replaces the user. A
 * ScopedUiPort routes the free functions and ui_port() to a ScriptedUiPort for the length of a
 * scope, after which the recorded calls are compared with what was asked.
 */
#include "platform/core/tests/scripted_ui_port.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

TEST(DefaultBoxResult, FollowsButtonSetAndDefaultButton) {
  struct Case { unsigned flags; int expected; };
  // The expected button follows from the set and the default position: YesNo alone gives the
  // first, Yes, and with DefButton2 the second, No. The icon bit in the YesNoCancel case must not
  // change the outcome.
  const Case cases[] = {
      {mb::Ok, IdOk},
      {mb::OkCancel | mb::DefButton2, IdCancel},
      {mb::YesNo, IdYes},
      {mb::YesNo | mb::DefButton2, IdNo},
      {mb::YesNoCancel | mb::DefButton3 | mb::IconQuestion, IdCancel},
      {mb::AbortRetryIgnore | mb::DefButton2, IdRetry},
      {mb::RetryCancel, IdRetry},
      {0xE, IdOk}, // unknown button set
  };
  for (const Case& c : cases)
    EXPECT_EQ(default_box_result(c.flags), c.expected) << "flags " << std::hex << c.flags;
}

TEST(ScriptedUiPort, RecordsBoxesAndAnswersFromScript) {
  ScriptedUiPort port;
  ScopedUiPort scope(port);
  port.answer_box(IdNo);

  EXPECT_EQ(message_box("Save changes?", "Halvane", mb::YesNo | mb::IconQuestion), IdNo);
  EXPECT_EQ(message_box("Done"), IdOk); // script used up: default button

  // An assertion, because the lines below index into the list and must not run on a shorter one.
  ASSERT_EQ(port.boxes().size(), 2u);
  EXPECT_EQ(port.boxes()[0].text, "Save changes?");
  EXPECT_EQ(port.boxes()[0].caption, "Halvane");
  EXPECT_EQ(port.boxes()[0].flags, mb::YesNo | mb::IconQuestion);
}

TEST(ScriptedUiPort, FileChoicesAnswerOrCancel) {
  ScriptedUiPort port;
  ScopedUiPort scope(port);
  port.answer_path("/tmp/a.kuv");

  FileChoice choice;
  choice.title = "Open";
  EXPECT_EQ(ui_port().choose_open_file(choice), std::optional<std::string>("/tmp/a.kuv"));
  // The one scripted path went to the open choice, so this one finds the queue empty and is
  // cancelled.
  EXPECT_EQ(ui_port().choose_folder("Folder", "/home"), std::nullopt);
  ASSERT_EQ(port.calls().size(), 2u);
  EXPECT_EQ(port.calls()[1].kind, ScriptedUiPort::Kind::Folder);
  EXPECT_TRUE(port.boxes().empty());
}

TEST(ScopedUiPort, RestoresThePreviousPort) {
  ScriptedUiPort outer, inner;
  ScopedUiPort a(outer);
  {
    ScopedUiPort b(inner);
    message_box("inner");
  }
  // Shown after b has ended, so this box must reach outer; one box in each port proves both the
  // switch and the return.
  message_box("outer");
  EXPECT_EQ(inner.boxes().size(), 1u);
  EXPECT_EQ(outer.boxes().size(), 1u);
}

} // namespace
} // namespace zov
