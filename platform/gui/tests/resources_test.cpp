// The current-resource scope and the fallback of lookups along the chain.

#include "platform/gui/raw_image.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/texts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zov::gui;

namespace {

struct Chain : ::testing::Test {
  Chain() {
    program.add(61219, "Programm");
    program.add(57344, "Halvane Soft");
    plugin.add(20005, "Messwerte");
    plugin.add(61219, "Programm (plug-in)");
    english.add(61219, "Program");
    english.add(20005, "Measured values");
    ResourceChain::add(&program);
    ResourceChain::add(&plugin);
  }
  ~Chain() override {
    ResourceChain::remove(&program);
    ResourceChain::remove(&plugin);
    ResourceChain::remove(&english);
    ResourceChain::set_current(nullptr);
  }
  StringTable program{"program"};
  StringTable plugin{"plugin"};
  StringTable english{"english"};
};

TEST_F(Chain, LookupAsksTheCurrentProviderThenTheChainInOrder) {
  EXPECT_EQ(ResourceChain::load_string(61219), "Programm");   // first in the chain
  EXPECT_EQ(ResourceChain::load_string(20005), "Messwerte");  // falls back to the plug-in
  EXPECT_FALSE(ResourceChain::find_string(1).has_value());
  EXPECT_EQ(ResourceChain::load_string(1), "");
  ResourceChain::set_current(&english);
  EXPECT_EQ(ResourceChain::load_string(61219), "Program");
  EXPECT_EQ(ResourceChain::load_string(57344), "Halvane Soft"); // not in the language table
}

// A program's two built-in tables: the one in use is in the chain, once, after the others.
TEST_F(Chain, OneOfTwoBuiltInTablesIsInTheChain) {
  StringTable german{"german"};
  german.add(61219, "Programm (deutsch)");
  ResourceChain::remove(&program);
  ResourceChain::use_one_of(&german, &english);
  EXPECT_EQ(ResourceChain::load_string(61219), "Programm (plug-in)"); // the plug-in stands before
  ResourceChain::remove(&plugin);
  EXPECT_EQ(ResourceChain::load_string(61219), "Programm (deutsch)");
  ResourceChain::use_one_of(&english, &german);
  ResourceChain::use_one_of(&english, &german);
  const std::vector<ResourceProvider*> chain = ResourceChain::chain();
  EXPECT_EQ(std::count(chain.begin(), chain.end(), &english), 1);
  EXPECT_EQ(std::count(chain.begin(), chain.end(), &german), 0);
  EXPECT_EQ(ResourceChain::load_string(61219), "Program");
}

// The one text helper: the table of the language in use, a module's own table first while its
// scope lasts, the same text for Qt and for code without Qt, and UTF-8 kept whole.
TEST_F(Chain, TextComesFromTheLanguageInUseAndAModulesScopeFirst) {
  StringTable german{"german"};
  german.add(30001, "Gerätedaten");
  english.add(30001, "Device data");
  use_texts(text_language::german, german, english);
  EXPECT_EQ(text(30001), QStringLiteral("Gerätedaten"));
  EXPECT_EQ(zov::load_string(30001), "Gerätedaten");
  use_texts(text_language::english, german, english);
  EXPECT_EQ(text(30001), QStringLiteral("Device data"));
  EXPECT_EQ(text(61219), QStringLiteral("Programm")); // the program's table still answers the rest
  {
    ResourceScope module(&plugin);
    EXPECT_EQ(text(61219), QStringLiteral("Programm (plug-in)"));
  }
  EXPECT_EQ(text(61219), QStringLiteral("Programm"));
  EXPECT_TRUE(text(1).isEmpty());
  ResourceChain::remove(&german);
}

TEST_F(Chain, NestedScopesRestoreExactlyWhatWasCurrent) {
  ResourceChain::set_current(&plugin);
  {
    ResourceScope language(&english);
    EXPECT_EQ(ResourceChain::current(), &english);
    {
      ResourceScope own(&program);
      EXPECT_EQ(ResourceChain::load_string(61219), "Programm");
    }
    EXPECT_EQ(ResourceChain::current(), &english);
    EXPECT_EQ(ResourceChain::load_string(20005), "Measured values");
  }
  EXPECT_EQ(ResourceChain::current(), &plugin);
}

TEST_F(Chain, ANullScopeKeepsTheCurrentProvider) {
  ResourceChain::set_current(&english);
  {
    ResourceScope none(nullptr); // a module without a language library
    EXPECT_EQ(ResourceChain::current(), &english);
  }
  EXPECT_EQ(ResourceChain::current(), &english);
}

TEST_F(Chain, ARemovedProviderIsNeitherAskedNorCurrent) {
  ResourceChain::set_current(&plugin);
  ResourceChain::remove(&plugin);
  EXPECT_EQ(ResourceChain::current(), nullptr);
  EXPECT_FALSE(ResourceChain::find_string(20005).has_value());
  ResourceChain::add(&program); // adding twice keeps one place
  EXPECT_EQ(ResourceChain::chain().size(), 1u);
}

TEST_F(Chain, BitmapsAreFoundByName) {
  plugin.add_bitmap("IDB_LED_ON", "bytes");
  EXPECT_EQ(ResourceChain::find_bitmap("IDB_LED_ON"), std::optional<std::string>("bytes"));
  EXPECT_FALSE(ResourceChain::find_bitmap("IDB_LED_OFF").has_value());
}

} // namespace

namespace {

// Three by two pixels: transparent, one opaque red and one half-transparent blue.
QImage small_picture() {
  QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(2, 1, qPremultiply(qRgba(0, 0, 255, 128)));
  return picture;
}

TEST(RawImage, APictureComesBackPixelForPixelAndDamagedBytesGiveNone) {
  const QImage picture = small_picture();
  const QByteArray bytes = zov::gui::raw_image_bytes(picture);
  EXPECT_EQ(zov::gui::raw_image(bytes), picture);

  QByteArray wrong_mark = bytes;
  wrong_mark[0] = 'X';
  QByteArray huge = bytes;
  huge[8] = char(0xFF); // width far over the limit
  huge[9] = char(0xFF);
  const QByteArray damaged[] = {QByteArray(), bytes.left(15), bytes.left(bytes.size() - 1), bytes + "x", wrong_mark, huge};
  for (const QByteArray& d : damaged)
    EXPECT_TRUE(zov::gui::raw_image(d).isNull()) << d.size();
  // A picture the program does not hold: no image, and an icon without pictures.
  EXPECT_TRUE(zov::gui::built_in_raw_image(QStringLiteral(":/no_such/picture.argb")).isNull());
  EXPECT_TRUE(zov::gui::built_in_raw_icon(QStringLiteral(":/no_such/picture_%1.argb"), {16, 32}).availableSizes().isEmpty());
}

// A built-in picture is shown where its bytes lie when its pixels are on 32-bit boundaries,
// and copied when they are not; either way pixel for pixel, and damaged bytes give none.
TEST(RawImage, APictureInPlaceUsesItsBytesWhereTheyAreAlignedAndCopiesThemElsewhere) {
  const QImage picture = small_picture();
  const QByteArray bytes = zov::gui::raw_image_bytes(picture);
  const qsizetype header = bytes.size() - 3 * 2 * 4;

  alignas(16) char aligned[128] = {};
  char* misaligned = aligned + 1;
  for (char* at : {aligned, misaligned}) {
    std::copy(bytes.begin(), bytes.end(), at);
    const QImage shown = zov::gui::raw_image_in_place(at, bytes.size());
    EXPECT_EQ(shown, picture);
    const bool in_place = reinterpret_cast<const char*>(shown.constBits()) == at + header;
    EXPECT_EQ(in_place, at == aligned);
  }
  EXPECT_TRUE(zov::gui::raw_image_in_place(aligned, bytes.size() - 1).isNull());
  EXPECT_TRUE(zov::gui::raw_image_in_place(nullptr, 0).isNull());
  aligned[0] = 'X';
  EXPECT_TRUE(zov::gui::raw_image_in_place(aligned, bytes.size()).isNull());
}

} // namespace

