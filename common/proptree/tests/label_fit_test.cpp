// Shortening labels to their room.
#include "common/proptree/label_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace proptree {
namespace {

// Every character (not byte) 6 pixels wide.
int six_per_character(const std::string& text) {
  int characters = 0;
  for (unsigned char c : text)
    characters += (c & 0xC0) != 0x80;
  return characters * 6;
}

TEST(LabelFit, ShortensFromTheEndAndKeepsTheFirstCharacter) {
  struct Case {
    std::string label;
    int room;
    std::string drawn;
  };
  for (const Case& c : {Case{"Comment", 43, "Comment"},   // 42 + 1 fits exactly
                        Case{"Comment", 42, "Com..."},    // "Comm..." would need 43
                        Case{"Comment", 10, "C..."},      // never less than the first character
                        Case{"", 0, ""}, Case{"Größen", 31, "Gr..."}, Case{"Größen", 30, "G..."}, Case{"äöü", 19, "äöü"},
                        Case{"äöü", 18, "ä..."}}) {
    EXPECT_EQ(fit_label(c.label, c.room, six_per_character), c.drawn) << c.label << " in " << c.room;
  }
}

TEST(LabelFit, LongLabelsAreShortenedWhole) {
  // Far beyond any fixed buffer: the result still fits and keeps the label's beginning.
  const std::string label = std::string(1000, 'x') + std::string(300, 'y');
  const std::string drawn = fit_label(label, 601, six_per_character);
  EXPECT_EQ(drawn, std::string(97, 'x') + "...");
  EXPECT_EQ(fit_label(label, 100000, six_per_character), label);
}

} // namespace
} // namespace proptree
