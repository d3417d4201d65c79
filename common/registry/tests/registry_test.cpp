/*
 * Exercises the registry key class against the test registry that the platform's folder fixture
 * sets up. One group of tests opens, creates, lists and deletes keys and starts without any; the
 * other begins with an open test key and writes values, reads them back and compares the bytes
 * stored. Many checks look at the status after a call, so their order matters: a later operation
 * may overwrite it. Targets are filled with recognisable old contents to show whether a failed
 * read touched them.
 */
#include "common/registry/registry.h"

#include "platform/registry/tests/registry_test_folder.h"

#include <cstring>

namespace {

constexpr const char* Path = "Software\\ZOV\\Test";

using Bytes = std::vector<uint8_t>;

// A CRegistry with the test key created and open.
class CRegistryTest : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    // The base fixture goes first, as the key is to be created in the registry it prepares.
    RegistryFolderTest::SetUp();
    ASSERT_TRUE(reg.CreateKey(HKEY_LOCAL_MACHINE, Path));
  }

  // A failed read gives an empty result, so comparing with Bytes{} checks that ReadBinary refused
  // the value.
  Bytes stored_bytes(const char* name, size_t size) {
    Bytes bytes(size);
    return reg.ReadBinary(name, bytes.data(), size) ? bytes : Bytes{};
  }

  CRegistry reg;
};

TEST(CRegistryStatus, StartsAtZero) {
  const CRegistry fresh;
  EXPECT_EQ(fresh.LastError(), 0u);
  EXPECT_EQ(fresh.LastValueType(), 0);
  EXPECT_EQ(fresh.LastValueSize(), 0);
  EXPECT_EQ(fresh.CurrentKey(), HKEY_LOCAL_MACHINE);
}

class CRegistryKeys : public zov::test_support::RegistryFolderTest {};

TEST_F(CRegistryKeys, MissingKeyIsVerifiedCreatedAndOpened) {
  CRegistry reg(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg.VerifyKey(HKEY_LOCAL_MACHINE, Path), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_FILE_NOT_FOUND));
  // VerifyKey with a root closes the current key before its lookup, so the failure leaves none.
  EXPECT_EQ(reg.CurrentKey(), nullptr);

  ASSERT_EQ(reg.CreateKey(HKEY_LOCAL_MACHINE, Path), 1);
  EXPECT_NE(reg.CurrentKey(), nullptr);
  // Open stores the path, CreateKey does not.
  EXPECT_EQ(reg.KeyPath(), "");
  EXPECT_EQ(reg.Write("n", 5), 1);

  // The handle that wrote the value is closed here, so the read below finds it through a newly
  // opened key.
  ASSERT_EQ(reg.VerifyKey(HKEY_LOCAL_MACHINE, Path), 1);
  ASSERT_EQ(reg.Open(HKEY_LOCAL_MACHINE, Path), 1);
  EXPECT_EQ(reg.KeyPath(), Path);
  int n = 0;
  EXPECT_EQ(reg.Read("n", n), 1);
  EXPECT_EQ(n, 5);
}

TEST_F(CRegistryKeys, OpenOrCreateReachesTheKeyWhetherItExistsOrNot) {
  CRegistry reg;
  ASSERT_EQ(reg.OpenOrCreate(HKEY_LOCAL_MACHINE, Path), 1) << "made";
  EXPECT_EQ(reg.KeyPath(), Path);
  // The failed Open recorded an error first; 0 shows that the creation's outcome replaced it.
  EXPECT_EQ(reg.LastError(), 0u);
  ASSERT_EQ(reg.Write("n", 7), 1);

  CRegistry again;
  // Key names match whatever their case.
  ASSERT_EQ(again.OpenOrCreate(HKEY_LOCAL_MACHINE, "software\\zov\\TEST"), 1) << "found";
  int n = 0;
  EXPECT_EQ(again.Read("n", n), 1);
  EXPECT_EQ(n, 7);

  // A leading backslash makes a bad path for creation too. No key is left, because Open closed the
  // predefined root that again held.
  EXPECT_EQ(again.OpenOrCreate(HKEY_LOCAL_MACHINE, "\\No\\Name"), 0);
  EXPECT_EQ(again.CurrentKey(), nullptr);
  EXPECT_EQ(again.LastError(), uint32_t(zov::ERROR_BAD_PATHNAME));
}

TEST_F(CRegistryKeys, FailedOpenStillStoresThePathAndLeavesNoKey) {
  CRegistry reg;
  EXPECT_EQ(reg.Open(HKEY_LOCAL_MACHINE, "Software\\Missing"), 0);
  EXPECT_EQ(reg.KeyPath(), "Software\\Missing");
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_FILE_NOT_FOUND));
  int n = 0;
  // With no key open the read still goes to the registry layer, and its refusal of the null handle
  // is what gets recorded.
  EXPECT_EQ(reg.Read("n", n), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_INVALID_HANDLE));
}

TEST_F(CRegistryKeys, SubkeyIsOpenedBelowTheCurrentKeyOnlyWhenItExists) {
  CRegistry reg;
  ASSERT_TRUE(reg.CreateKey(HKEY_LOCAL_MACHINE, "Software\\ZOV\\Halvane\\Prefs"));
  ASSERT_TRUE(reg.VerifyKey(HKEY_LOCAL_MACHINE, "Software\\ZOV"));
  const HKEY zov = reg.CurrentKey();
  EXPECT_EQ(reg.VerifyKey("Missing"), 0);
  EXPECT_EQ(reg.CurrentKey(), zov);
  EXPECT_EQ(reg.VerifyKey("halvane\\prefs"), 1);
  // The comparison is sound because the new key is opened before the old one is closed, so the two
  // handles existed side by side.
  EXPECT_NE(reg.CurrentKey(), zov);
  // Unlike the overload with a root, this one records its success, clearing the error left by
  // "Missing".
  EXPECT_EQ(reg.LastError(), 0u);

  CRegistry root; // the predefined root serves as base
  EXPECT_EQ(root.VerifyKey("Software\\ZOV"), 1);
}

TEST_F(CRegistryKeys, SingleKeyDeleteAndLists) {
  CRegistry reg;
  ASSERT_TRUE(reg.CreateKey(HKEY_LOCAL_MACHINE, "Software\\ZOV\\A\\Deep"));
  ASSERT_TRUE(reg.CreateKey(HKEY_LOCAL_MACHINE, "Software\\ZOV\\b"));
  ASSERT_TRUE(reg.Write("one", 1));
  ASSERT_TRUE(reg.Write("two", "2"));
  ASSERT_TRUE(reg.VerifyKey(HKEY_LOCAL_MACHINE, "Software"));

  // The old entry must vanish: a successful listing replaces the contents instead of adding to
  // them.
  CStringArray names = {"old"};
  EXPECT_EQ(reg.ListKey("ZOV", names), 1);
  EXPECT_EQ(names, (CStringArray{"A", "b"}));
  EXPECT_EQ(reg.ListValues("ZOV\\B", names), 1);
  EXPECT_EQ(names, (CStringArray{"one", "two"}));
  EXPECT_EQ(reg.ListValues("Missing", names), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(names, (CStringArray{"one", "two"})) << "untouched after a failure";
  ASSERT_TRUE(reg.VerifyKey("ZOV\\b"));
  EXPECT_EQ(reg.ListValues("", names), 1) << "the current key itself";
  EXPECT_EQ(names.size(), 2u);

  // Deep still lies below A, so A cannot go yet; the deletes have to run from the bottom up.
  EXPECT_EQ(reg.DeleteValueKey(HKEY_LOCAL_MACHINE, "Software\\ZOV\\A"), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_ACCESS_DENIED));
  EXPECT_EQ(reg.DeleteValueKey(HKEY_LOCAL_MACHINE, "Software\\ZOV\\A\\Deep"), 1);
  EXPECT_EQ(reg.DeleteValueKey(HKEY_LOCAL_MACHINE, "Software\\ZOV\\A"), 1);
}

TEST_F(CRegistryTest, NumbersAndTheirStatus) {
  EXPECT_EQ(reg.Write("int", -2), 1);
  EXPECT_EQ(reg.LastError(), 0u);
  EXPECT_EQ(reg.LastValueType(), 4);
  EXPECT_EQ(reg.LastValueSize(), 4);
  EXPECT_EQ(stored_bytes("int", 4), Bytes{}) << "a REG_DWORD is no binary";

  // The unsigned long overload answers the result code itself and records nothing.
  ASSERT_TRUE(reg.Write("text", "abc"));
  EXPECT_EQ(reg.Write("ulong", 0x1234UL), 0);
  EXPECT_EQ(reg.LastValueType(), 1) << "status of the text write";
  unsigned long ulong = 0;
  EXPECT_EQ(reg.Read("ulong", ulong), 1);
  EXPECT_EQ(ulong, 0x1234UL);

  int value = 77;
  EXPECT_EQ(reg.Read("int", value), 1);
  EXPECT_EQ(value, -2);
  EXPECT_EQ(reg.Read("missing", value), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(value, -2);

  // Any value of at most 4 bytes reads, zero-extended; a larger one fails untouched.
  ASSERT_TRUE(reg.WriteBinary("two bytes", "\x01\x02", 2));
  EXPECT_EQ(reg.Read("two bytes", value), 1);
  EXPECT_EQ(value, 0x0201);
  EXPECT_EQ(reg.LastValueType(), 3);
  EXPECT_EQ(reg.LastValueSize(), 2);
  // The bytes 61 62 63 00, low byte first, make 0x00636261. The last check on value expects this
  // number again, to show that the five-byte read changed nothing.
  EXPECT_EQ(reg.Read("text", value), 1) << "\"abc\" and its zero are 4 bytes";
  ASSERT_TRUE(reg.WriteBinary("five bytes", "\x01\x02\x03\x04\x05", 5));
  EXPECT_EQ(reg.Read("five bytes", value), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_MORE_DATA));
  EXPECT_EQ(value, 0x00636261);

  CRegistry closed;
  // Closes the predefined root the constructor took, leaving a null handle. The write then answers
  // the error code itself instead of 0 or 1.
  closed.Close();
  EXPECT_EQ(closed.Write("ulong", 1UL), zov::ERROR_INVALID_HANDLE);
}

TEST_F(CRegistryTest, TextsOfAnyLengthRead) {
  // Length 0 stores the closing zero alone. 199 and 200 fit the first query's 256 bytes; 5000
  // needs 5001 and so a second query.
  for (const size_t length : {size_t(0), size_t(199), size_t(200), size_t(5000)}) {
    const std::string text(length, 't');
    ASSERT_EQ(reg.Write("text", text.c_str()), 1);
    EXPECT_EQ(reg.LastValueType(), 1);
    EXPECT_EQ(reg.LastValueSize(), int32_t(length + 1));
    CString read = "old";
    EXPECT_EQ(reg.Read("text", read), 1) << length;
    EXPECT_EQ(read, text);
    EXPECT_EQ(reg.LastValueSize(), int32_t(length + 1));
  }
  CString read = "old";
  EXPECT_EQ(reg.Read("missing", read), 0);
  EXPECT_EQ(read, "old");
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_FILE_NOT_FOUND));
}

TEST_F(CRegistryTest, RectangleAndPointAre22BytesAndReadBack) {
  const RECT rect = {-10, 20, 300, 400};
  ASSERT_EQ(reg.Write("rect", &rect), 1);
  EXPECT_EQ(reg.LastValueType(), 1);
  EXPECT_EQ(reg.LastValueSize(), 22);
  // After the count 5 come 20, then 144 + 256 = 400, then -10 as F6 FF FF FF, then 44 + 256 = 300,
  // and the padding zero.
  const Bytes expected = {5, 0, 20, 0, 0, 0, 144, 1, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF, 44, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(stored_bytes("rect", 22), expected) << "top, bottom, left, right, 0";

  RECT read{};
  // The overload takes a reference to a pointer, so it needs a named pointer variable; &read would
  // not bind.
  RECT* readPointer = &read;
  EXPECT_EQ(reg.Read("rect", readPointer), 1);
  EXPECT_EQ(reg.LastValueType(), 1);
  EXPECT_EQ(reg.LastValueSize(), 16);
  // Comparing raw memory works because RECT is four 32-bit numbers with no padding between them.
  EXPECT_EQ(std::memcmp(&read, &rect, sizeof rect), 0);

  POINT point = {-3, 4};
  POINT* pointPointer = &point;
  ASSERT_EQ(reg.Write("point", pointPointer), 1);
  EXPECT_EQ(reg.LastValueType(), 2);
  EXPECT_EQ(reg.LastValueSize(), 22);
  EXPECT_EQ(stored_bytes("point", 22).size(), 22u);
  POINT readPoint{};
  POINT* readPointPointer = &readPoint;
  EXPECT_EQ(reg.Read("point", readPointPointer), 1);
  EXPECT_EQ(reg.LastValueSize(), 8);
  EXPECT_EQ(readPoint.x, -3);
  EXPECT_EQ(readPoint.y, 4);

  // A value of another type: success, the target untouched.
  ASSERT_TRUE(reg.Write("number", 1));
  EXPECT_EQ(reg.Read("number", readPointPointer), 1);
  EXPECT_EQ(readPoint.x, -3);
}

TEST_F(CRegistryTest, ReadBinaryNeedsTheExactSize) {
  const Bytes stored = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(reg.WriteBinary("blob", stored.data(), stored.size()));
  // One size on each side of the stored 6: with 5 the query lacks room, with 7 it succeeds and the
  // size comparison refuses. The 0xEE filler must survive both.
  for (const size_t size : {size_t(5), size_t(7)}) {
    Bytes buffer(size, 0xEE);
    EXPECT_EQ(reg.ReadBinary("blob", buffer.data(), size), 0) << size;
    EXPECT_EQ(buffer, Bytes(size, 0xEE));
  }
  EXPECT_EQ(stored_bytes("blob", 6), stored);
  EXPECT_EQ(reg.ReadBinary("blob", nullptr, 6), 0);
  // With its closing zero this text also has 6 bytes, so the type alone makes the difference.
  ASSERT_TRUE(reg.Write("text", "12345"));
  EXPECT_EQ(stored_bytes("text", 6), Bytes{}) << "only REG_BINARY";
}

TEST_F(CRegistryTest, ArraysKeepTheirEntryCount) {
  ASSERT_EQ(reg.Write("dwords", CDWordArray{7, 8, 9}), 1);
  EXPECT_EQ(reg.LastValueType(), 3);
  // A count of 2 bytes and three numbers of 4.
  EXPECT_EQ(reg.LastValueSize(), 14);

  // The filler must not show in the result: loading replaces all five elements by three, and the
  // resize then appends zeros.
  CDWordArray five(5, 0xEE);
  EXPECT_EQ(reg.Read("dwords", five), 1);
  EXPECT_EQ(five, (CDWordArray{7, 8, 9, 0, 0}));
  // An array that is empty on entry drops all stored elements, yet the read succeeds.
  CDWordArray empty;
  EXPECT_EQ(reg.Read("dwords", empty), 1);
  EXPECT_TRUE(empty.empty());

  ASSERT_TRUE(reg.Write("strings", CStringArray{"a", "b", "c"}));
  CStringArray one(1);
  EXPECT_EQ(reg.Read("strings", one), 1);
  EXPECT_EQ(one, CStringArray{"a"});
  ASSERT_TRUE(reg.Write("bytes", CByteArray{1, 2}));
  ASSERT_TRUE(reg.Write("words", CWordArray{0xFFFF}));
  CByteArray bytes(3, 9);
  CWordArray words(1);
  EXPECT_EQ(reg.Read("bytes", bytes), 1);
  EXPECT_EQ(reg.Read("words", words), 1);
  EXPECT_EQ(bytes, (CByteArray{1, 2, 0}));
  EXPECT_EQ(words, CWordArray{0xFFFF});

  // The list takes every stored string.
  ASSERT_TRUE(reg.Write("list", CStringList{"x", "y"}));
  CStringList list = {"old"};
  EXPECT_EQ(reg.Read("list", list), 1);
  EXPECT_EQ(list, (CStringList{"x", "y"}));

  // A value of another type answers 1 and leaves the collection as it was.
  ASSERT_TRUE(reg.Write("number", 3));
  EXPECT_EQ(reg.Read("number", list), 1);
  EXPECT_EQ(list, (CStringList{"x", "y"}));
}

TEST_F(CRegistryTest, CollectionTooLargeToReadBackIsNotWritten) {
  const CByteArray fits(CRegistry::ImageLimit - 2, 1); // with its count: exactly the limit
  EXPECT_EQ(reg.Write("fits", fits), 1);
  CByteArray read(fits.size());
  EXPECT_EQ(reg.Read("fits", read), 1);
  EXPECT_EQ(read, fits);

  // Each string takes a length byte and 50 characters, so the image has 2 + 100 * 51 = 5102 bytes,
  // above the limit of 4096.
  const CStringList tooLarge(100, std::string(50, 'x'));
  EXPECT_EQ(reg.Write("too large", tooLarge), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_MORE_DATA));
  EXPECT_EQ(reg.LastValueType(), 3);
  EXPECT_EQ(reg.LastValueSize(), 2 + 100 * 51);
  // Comes last because VerifyValue overwrites the status checked above.
  EXPECT_EQ(reg.VerifyValue("too large"), 0);
}

TEST_F(CRegistryTest, DamagedImagesAreRefusedUntouched) {
  // Counts three strings but holds one.
  const Bytes tooFewStrings = {3, 0, 1, 'a'};
  ASSERT_TRUE(reg.WriteBinary("strings", tooFewStrings.data(), tooFewStrings.size()));
  CStringArray strings = {"kept"};
  EXPECT_EQ(reg.Read("strings", strings), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_INVALID_DATA));
  EXPECT_EQ(strings, CStringArray{"kept"});

  // A well-formed image, so loading succeeds; a rectangle refuses it for having fewer than four
  // numbers.
  const Bytes twoNumbers = {2, 0, 1, 0, 0, 0, 2, 0, 0, 0};
  ASSERT_TRUE(reg.WriteBinary("rect", twoNumbers.data(), twoNumbers.size()));
  RECT rect = {1, 1, 1, 1};
  RECT* rectPointer = &rect;
  EXPECT_EQ(reg.Read("rect", rectPointer), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_INVALID_DATA));
  // ReadCorners emptied its numbers, so no edge was assigned, not even the two that were present.
  EXPECT_EQ(rect.top, 1);
  POINT point = {};
  POINT* pointPointer = &point;
  EXPECT_EQ(reg.Read("rect", pointPointer), 1) << "two numbers make a point";
  EXPECT_EQ(point.y, 2);
}

TEST_F(CRegistryTest, ValuesAreVerifiedAndDeleted) {
  ASSERT_TRUE(reg.Write("v", 1));
  // Value names match whatever their case, as key names do.
  EXPECT_EQ(reg.VerifyValue("V"), 1);
  EXPECT_EQ(reg.DeleteValue("v"), 1);
  EXPECT_EQ(reg.VerifyValue("v"), 0);
  EXPECT_EQ(reg.LastError(), uint32_t(zov::ERROR_FILE_NOT_FOUND));
  // Deleting a value that is already gone counts as a failure.
  EXPECT_EQ(reg.DeleteValue("v"), 0);
}

} // namespace
