/*
 * Checks the binary save format element by element: numbers, strings, lists, object headers and
 * references between objects. SAVE_FILE_SCOPE makes a stream current, the free read and write
 * functions work on that stream, and BYTES lays out input or expected bytes by hand. Loading takes
 * two steps: objects read their records and are entered by number, then update_pointers turns the
 * numbers read as references into pointers. The current stream and the tables of saved and loaded
 * objects are global, so one pass has to be closed or reset before another reuses the same objects
 * or numbers.
 */
#include "persistence/save_format.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <list>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

// The smallest persistent class: a header and one reference to its kind.
class PROBE : public TOSAVE {
 public:
  // The name goes into the header on saving and is compared with the header on loading.
  PROBE() { class_name = "PROBE"; }
  // The check comes first, so a second save in the same pass stops before it writes anything. The
  // record is 17 bytes: 4 + 5 for the name, 4 for the number, 4 for the reference, which is 0 for
  // null.
  uint32_t save() override {
    check_not_saved(*this);
    TOSAVE::save();
    write_reference(other);
    return UniqueNumber;
  }
  // Reads in the order save() writes. Afterwards other is still null; update_pointers fills it, so
  // the probe has to stay at the same address until then.
  bool load() override {
    TOSAVE::load();
    read_reference(other);
    return true;
  }
  PROBE* other = nullptr;
};

class SaveFormatTest : public PersistenceTest {
 protected:
  // The bytes the writer produces.
  template <typename Writer>
  static std::vector<uint8_t> written(Writer&& write) {
    // The callback writes into a stream of its own, and the scope puts the former one back on
    // return.
    SAVE_STREAM stream;
    SAVE_FILE_SCOPE scope(stream);
    write();
    return stream.bytes;
  }

  // Returns a copy, so reading advances the caller's position and leaves input at 0.
  SAVE_STREAM reading(const std::vector<uint8_t>& bytes) {
    input.bytes = bytes;
    input.position = 0;
    return input;
  }

  SAVE_STREAM input;
};

TEST_F(SaveFormatTest, SmallElementsHaveTheirExactBytes) {
  // Length 5 with the low byte first, the five letters, then a count of 0: 13 bytes even for an
  // empty list.
  EXPECT_EQ(written([] { save_list(std::list<TOSAVE*>{}); }),
            (std::vector<uint8_t>{5, 0, 0, 0, 'L', 'I', 'S', 'T', 'A', 0, 0, 0, 0}));
  EXPECT_EQ(written([] { write_string(""); }), (std::vector<uint8_t>{0, 0, 0, 0}));
  // Only the name is written; no number follows it, unlike an object header.
  EXPECT_EQ(written([] { write_null_object(); }), BYTES().str("NULL_OBJECT").bytes);
  EXPECT_EQ(written([] { write_int(-2); }), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(written([] { write_reference(nullptr); }), (std::vector<uint8_t>{0, 0, 0, 0}));
  PROBE probe;
  // A fixed number in place of the one given at construction makes the header predictable; it is
  // stored as 04 03 02 01.
  probe.UniqueNumber = 0x01020304;
  EXPECT_EQ(written([&] { probe.save(); }), BYTES().header("PROBE", 0x01020304).i32(0).bytes);
  // Closes the pass while the probe still exists, so saved_objects does not keep the address of a
  // dead object.
  end_save_pass();
}

TEST_F(SaveFormatTest, PrimitivesReadBackWhatWasWritten) {
  SAVE_STREAM stream;
  {
    SAVE_FILE_SCOPE scope(stream);
    write_int(INT32_MIN);
    write_uint(UINT32_MAX);
    // 0xF0 is 240 unsigned; read into an int8_t it becomes 240 - 256 = -16. The 2 below must read
    // back as true, as any nonzero byte does.
    write_byte(0xF0);
    write_byte(2);
    // 999 is the longest length accepted; the error table shows 1000 being refused.
    write_string(std::string(999, 'x'));
  }
  SAVE_FILE_SCOPE scope(stream);
  int32_t i = 0;
  uint32_t u = 0;
  int8_t colour = 0;
  bool flag = false;
  std::string text;
  read_int(i);
  read_int(u);
  read_byte(colour);
  read_byte(flag);
  read_string(text);
  EXPECT_EQ(i, INT32_MIN);
  EXPECT_EQ(u, UINT32_MAX);
  EXPECT_EQ(colour, -16);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, std::string(999, 'x'));
  // Every byte is used up: 4 + 4 + 1 + 1 + 4 + 999 = 1013.
  EXPECT_EQ(stream.position, stream.bytes.size());
}

TEST_F(SaveFormatTest, AStringEndsAtItsFirstZeroByte) {
  // The length of 4 covers the zero byte and the two letters behind it. All four bytes are
  // consumed although only "a" is kept, so the next read finds the 9.
  SAVE_STREAM stream = reading(BYTES().i32(4).byte('a').byte(0).byte('b').byte('c').i32(9).bytes);
  SAVE_FILE_SCOPE scope(stream);
  std::string text;
  int32_t after = 0;
  read_string(text);
  read_int(after);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(after, 9);
}

TEST_F(SaveFormatTest, TheScopeRestoresTheStreamItFound) {
  SAVE_STREAM outer, inner;
  SAVE_FILE_SCOPE first(outer);
  {
    SAVE_FILE_SCOPE second(inner);
    EXPECT_EQ(save_file, &inner);
  }
  EXPECT_EQ(save_file, &outer);
}

TEST_F(SaveFormatTest, ReferencesResolveAfterTheFixUpPass) {
  PROBE a, b;
  // A forward reference: b comes after a in the stream, so its address cannot be known while a is
  // being read.
  a.other = &b;
  SAVE_STREAM stream;
  {
    SAVE_FILE_SCOPE scope(stream);
    save_list(std::list<PROBE*>{&a, &b});
    end_save_pass();
  }
  EXPECT_FALSE(a.saved);
  EXPECT_TRUE(saved_objects.empty());

  PROBE a2, b2;
  SAVE_FILE_SCOPE scope(stream);
  EXPECT_EQ(read_list_head(), 2);
  a2.load();
  b2.load();
  EXPECT_EQ(a2.other, nullptr);  // filled by the pass, not by the read
  update_pointers();
  update_pointers();  // a second pass changes nothing
  EXPECT_EQ(a2.other, &b2);
  EXPECT_EQ(b2.other, nullptr);
  // The number from the file replaces the one a2 received when it was constructed.
  EXPECT_EQ(a2.UniqueNumber, a.UniqueNumber);
  EXPECT_EQ(loaded_objects.at(b.UniqueNumber), &b2);
}

TEST_F(SaveFormatTest, AReferenceToAnObjectOfAnotherClassIsUnresolved) {
  // A probe pointing at number 500, which a gas cloud holds.
  GAZ* cloud = new GAZ;
  level.gases.push_back(cloud);
  // Number 500 is therefore present in the table, but under an object that is not a PROBE. The
  // failure is reported just as if the number were missing.
  loaded_objects[500] = cloud;
  SAVE_STREAM stream = reading(BYTES().header("PROBE", 300).i32(500).bytes);
  SAVE_FILE_SCOPE scope(stream);
  PROBE probe;
  probe.load();
  const FatalReport report = expect_fatal([] { update_pointers(); });
  EXPECT_EQ(report.code, exit_code::unresolved_reference);
  EXPECT_EQ(report.message, "BLAD UPDATE POINT: Nie znaleziono adresu dla 500\n");
}

TEST_F(SaveFormatTest, NumbersReadKeepTheCounterAboveThem) {
  SAVE_STREAM stream = reading(BYTES().header("PROBE", 4000).i32(9000).bytes);
  SAVE_FILE_SCOPE scope(stream);
  PROBE probe;
  probe.load();
  // References count as well as headers: the highest number read is the reference 9000, not the
  // header's 4000, so the counter moves to 9001.
  EXPECT_EQ(unique_counter, 9001u);
  TOSAVE next;
  EXPECT_GT(next.UniqueNumber, 9000u);
}

TEST_F(SaveFormatTest, TheFactoryLooksAheadAndTheObjectReadsItsOwnHeader) {
  SAVE_STREAM stream = reading(BYTES().header("GAZ", 321).bytes);
  SAVE_FILE_SCOPE scope(stream);
  TOSAVE* made = create_object_by_class_name(OBJECT_FAMILY::GAS);
  ASSERT_NE(dynamic_cast<GAZ*>(made), nullptr);
  // The name was only peeked at; load() still needs the whole header to check the class and take
  // the number.
  EXPECT_EQ(stream.position, 0u);
  // The cloud belongs to the test and is freed here, whereas the bomb below is already in the
  // level's list and must not be deleted.
  delete made;

  SAVE_STREAM items = reading(BYTES().header("GRANAT", 322).bytes);
  SAVE_FILE_SCOPE item_scope(items);
  TOSAVE* bomb = create_object_by_class_name(OBJECT_FAMILY::ITEM);
  ASSERT_NE(dynamic_cast<GRANAT*>(bomb), nullptr);
  EXPECT_EQ(level.all_items.back(), bomb);  // the level owns it from the start
}

TEST_F(SaveFormatTest, NullObjectIsConsumedAndMakesNothing) {
  SAVE_STREAM stream = reading(BYTES().str("NULL_OBJECT").bytes);
  SAVE_FILE_SCOPE scope(stream);
  EXPECT_EQ(create_object_by_class_name(OBJECT_FAMILY::PROCESSOR), nullptr);
  // 4 length bytes plus 11 letters. The name is not left for later, because no object will come to
  // read it.
  EXPECT_EQ(stream.position, 15u);
}

struct FormatErrorCase {
  const char* what;
  std::vector<uint8_t> bytes;
  // Runs with bytes as the current stream and has to end in the fatal error described by code and
  // message.
  std::function<void()> read;
  int code;
  std::string message;
};

TEST_F(SaveFormatTest, ErrorTable) {
  const auto read_probe = [] {
    PROBE probe;
    probe.load();
  };
  const auto read_text = [] {
    std::string text;
    read_string(text);
  };
  const auto read_items = [] {
    std::list<TOSAVE*> list;
    load_list(list, OBJECT_FAMILY::ITEM);
  };
  // Some rows rest on arithmetic. A negative length gets the same error as one that is too long. A
  // list claiming 1000000 elements with none behind it stops at the first missing byte. In the
  // last row the reference -1 is the largest unsigned number, so no counter value fits above it.
  const std::vector<FormatErrorCase> cases = {
      {"string of 1000", BYTES().str(std::string(1000, 'a')).bytes, read_text, 222,
       "BLAD ODCZYTU: rozmiar stringa >1000\n"},
      {"negative length", BYTES().i32(-1).bytes, read_text, 222, "BLAD ODCZYTU: rozmiar stringa >1000\n"},
      {"string cut short", BYTES().i32(10).byte('a').bytes, read_text, 223,
       "BLAD ODCZYTU: Nieoczekiwany koniec pliku\n"},
      {"int cut short", {1, 2}, [] { int32_t v; read_int(v); }, 223,
       "BLAD ODCZYTU: Nieoczekiwany koniec pliku\n"},
      {"not a list", BYTES().str("LIST").i32(0).bytes, read_items, 215,
       "BLAD ODCZYTU: Oczekiwany string LISTA a nie LIST\n"},
      {"unknown class", BYTES().str("LISTA").i32(1).header("KOT", 200).bytes, read_items, 199,
       "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: KOT\n"},
      {"class of another family", BYTES().str("LISTA").i32(1).header("ZWIERZAK", 200).bytes, read_items,
       199, "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: ZWIERZAK\n"},
      {"hero in a creature list", BYTES().str("LISTA").i32(1).header("BOHATER", 5).bytes,
       [] {
         std::list<TOSAVE*> list;
         load_list(list, OBJECT_FAMILY::CREATURE);
       },
       199, "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: BOHATER\n"},
      {"null list element", BYTES().str("LISTA").i32(1).str("NULL_OBJECT").bytes, read_items, 200,
       "BLAD ODCZYTU: Nie udane stworzenie obiektu NULL_OBJECT\n"},
      {"list cut short", BYTES().str("LISTA").i32(1000000).bytes, read_items, 223,
       "BLAD ODCZYTU: Nieoczekiwany koniec pliku\n"},
      {"header of another class", BYTES().header("GAZ", 200).i32(0).bytes, read_probe, 215,
       "BLAD ODCZYTU: Oczekiwany string PROBE a nie GAZ\n"},
      {"number twice", BYTES().header("PROBE", 200).i32(0).header("PROBE", 200).i32(0).bytes,
       [&] {
         // The first read succeeds and enters number 200; the second finds it taken.
         read_probe();
         read_probe();
       },
       234, "BLAD: Mapa ma przypisany adres dla 200\n"},
      {"unresolved reference", BYTES().header("PROBE", 200).i32(777).bytes,
       [&] {
         // Reading accepts the unknown number 777; only the fix-up pass can tell that nobody holds
         // it.
         read_probe();
         update_pointers();
       },
       231, "BLAD UPDATE POINT: Nie znaleziono adresu dla 777\n"},
      {"a fixed number taken", BYTES().header("PROBE", 6).i32(0).bytes, read_probe, 224,
       "BLAD ODCZYTU: Niepoprawne dane w pliku\n"},
      {"number 0", BYTES().header("PROBE", 0).i32(0).bytes, read_probe, 224,
       "BLAD ODCZYTU: Niepoprawne dane w pliku\n"},
      {"the last number", BYTES().header("PROBE", 200).i32(-1).bytes, read_probe, 3,
       "Wow, the universe has been destroyed! Contact the author!\n\n"},
  };
  for (const FormatErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Many rows use number 200. Without the reset, the row after "number twice" would stop with
    // 234 for a duplicate instead of reaching its own 231.
    reset_load_tables();
    SAVE_STREAM stream = reading(c.bytes);
    SAVE_FILE_SCOPE scope(stream);
    const FatalReport report = expect_fatal(c.read);
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_TRUE(report.waited);
  }
}

TEST_F(SaveFormatTest, AnObjectWrittenTwiceInOnePassStops) {
  PROBE probe;
  SAVE_STREAM stream;
  SAVE_FILE_SCOPE scope(stream);
  probe.save();
  const FatalReport report = expect_fatal([&] { probe.save(); });
  EXPECT_EQ(report.code, exit_code::saved_twice);
  // The message names the base class, not PROBE.
  EXPECT_EQ(report.message, "BLAD ZAPISU:  TOSAVE juz zapisany\n");
  // Clears the saved mark, which is what lets the same probe be written again.
  end_save_pass();
  probe.save();  // a new pass may write it again
  end_save_pass();
}

TEST_F(SaveFormatTest, NestingDeeperThanTheGameDoesIsRefused) {
  const FatalReport report = expect_fatal([] {
    // Holding the guards in a vector keeps them alive together, so the depth really grows; a local
    // guard in the loop would be released on each turn.
    std::vector<std::unique_ptr<LOAD_DEPTH>> levels;
    for (int i = 0; i < 65; ++i) levels.push_back(std::make_unique<LOAD_DEPTH>());
  });
  EXPECT_EQ(report.code, exit_code::save_file_invalid);
  // The guards were unwound: the next read starts from the top again.
  LOAD_DEPTH one;
}

TEST_F(SaveFormatTest, RangeChecksRefuseValuesOutsideTheirTable) {
  // Both bounds are inclusive: 0 and 11 pass, 12 does not. With a lower bound of -1, the first
  // refused value below is -2.
  check_range(0, 0, 11);
  check_range(11, 0, 11);
  EXPECT_EQ(expect_fatal([] { check_range(12, 0, 11); }).code, exit_code::save_file_invalid);
  EXPECT_EQ(expect_fatal([] { check_range(-2, -1, 39); }).code, exit_code::save_file_invalid);
}

}  // namespace
