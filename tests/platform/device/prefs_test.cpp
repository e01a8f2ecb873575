/*
 * Exercises Prefs, a typed key-value store kept in an SQLite file, mostly by writing, closing and
 * opening it again in a temporary folder. Reads are answered with the newest value even while
 * another connection's lock keeps it out of the file; such changes stay pending until flush or
 * retryPending lands them. A second SQLite connection plays the rival lock holder or inspects what
 * was really committed. Other tests put damaged, foreign or unusable things in the store's place,
 * and the last kills a writing process. A folder admits one open store at a time, so each reopen
 * must follow the close of the previous store.
 */
#include "platform/device/prefs.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/base/log.h"

namespace leap {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be read gives an empty string, not a failure.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of this statement, so the bytes are written out
  // before the function returns.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads through a connection of its own, so it sees what is committed in the file and not what a
// Prefs still holds in memory. It returns the first column of the first row as text. On failure it
// returns SQLite's message instead, which then shows up in the failed comparison. The queried
// value must not be NULL.
std::string sqlAnswer(const fs::path& db, const char* sql) {
  sqlite3* h = nullptr;
  std::string out = "cannot open";
  if (sqlite3_open(db.c_str(), &h) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      // Copied into out here because the text belongs to the statement and is gone once that is
      // finalized.
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
      out = sqlite3_errmsg(h);
    }
    // Must come before the close, which SQLite refuses while a statement is open. After a failed
    // prepare st is null, and finalizing null does nothing.
    sqlite3_finalize(st);
  }
  // Needed after a failed open as well, since SQLite usually hands out a handle even then.
  sqlite3_close(h);
  return out;
}

void makeDatabase(const fs::path& f, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(f.c_str(), &h), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(h);
}

// Gives each test its own temporary root and a log shared by the stores it opens. Stores are
// locals of the test body, so they are closed before TearDown deletes the folder and before log_,
// which they were given a pointer to, is destroyed.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "leapling-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so tmpl holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    folder_ = (root_ / "data" / "leapling").string();  // parents must be created too
  }
  void TearDown() override { fs::remove_all(root_); }

  // A failed open is recorded but does not end the test, so the result can be null. Tests that
  // expect a refusal call Prefs::open directly instead.
  std::unique_ptr<Prefs> open() {
    std::string error;
    auto p = Prefs::open(folder_, &log_, &error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  fs::path file() const { return fs::path(folder_) / Prefs::kFileName; }
  // Lists the databases that were moved aside. Their -wal and -shm companions are skipped, so one
  // damaged store counts once.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-") &&
          !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm")) {
        out.push_back(e.path());
      }
    }
    return out;
  }
  // Both texts must occur in the same error line; an empty b matches any line.
  bool logged(const std::string& a, const std::string& b = "") const {
    for (const auto& l : log_.lines()) {
      if (l.starts_with("error: ") && l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    }
    return false;
  }

  fs::path root_;
  std::string folder_;
  Log log_;
};

TEST_F(PrefsTest, ValuesOfEachTypeSurviveReopen) {
  // The length is given because the text contains a zero byte: without it the string would end
  // after 35 characters and lose the tail. The quotes and the SQL check that keys and values are
  // stored as plain data.
  const std::string awkward = std::string("it's \"quoted\"; DROP TABLE prefs; --\0tail", 40);
  {
    auto p = open();
    ASSERT_TRUE(p);
    p->setInt("COINS", 125);
    p->setInt("neg", INT_MIN);
    p->setInt("max", INT_MAX);
    p->setFloat("volume", 0.1f);
    p->setFloat("big", std::numeric_limits<float>::infinity());
    p->setFloat("nan", std::numeric_limits<float>::quiet_NaN());  // refused, must not block later saves
    p->setString("PLAYER_STATE", "2;7");
    p->setString("empty", "");
    p->setString("awkward", awkward);
    p->setString(awkward, "key too");
    // The last write to a key wins, in memory and after reopening.
    p->setInt("COINS", 130);  // overwrite
  }
  auto p = open();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getInt("COINS"), 130);
  EXPECT_EQ(p->getInt("neg"), INT_MIN);
  EXPECT_EQ(p->getInt("max"), INT_MAX);
  EXPECT_EQ(p->getFloat("volume"), 0.1f);
  EXPECT_EQ(p->getFloat("big"), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(p->hasKey("nan"));
  EXPECT_TRUE(logged("nan"));
  EXPECT_EQ(p->getString("PLAYER_STATE"), "2;7");
  EXPECT_TRUE(p->hasKey("empty"));
  EXPECT_EQ(p->getString("empty", "def"), "");
  EXPECT_EQ(p->getString("awkward"), awkward);
  EXPECT_EQ(p->getString(awkward), "key too");
  // Eleven sets leave nine entries: the NaN was refused and COINS was written twice.
  EXPECT_EQ(p->all().size(), 9u);
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsDefault) {
  auto p = open();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getInt("POINTS12"), 0);
  EXPECT_EQ(p->getString("PLAYER_STATE"), "");
  EXPECT_EQ(p->getFloat("nothing"), 0.0f);
  EXPECT_EQ(p->getInt("POINTS12", 7), 7);
  EXPECT_FALSE(p->hasKey("POINTS12"));

  p->setInt("k", 5);
  // Values are not converted between types: an int 5 read as a string or float gives the caller's
  // default.
  EXPECT_EQ(p->getString("k", "def"), "def");
  EXPECT_EQ(p->getFloat("k", -1.0f), -1.0f);
  // A set of another type replaces the value and its type.
  p->setString("k", "5");
  EXPECT_EQ(p->getInt("k", -1), -1);
  EXPECT_EQ(p->getString("k"), "5");
  // The old store must be closed first. Assigning open() straight to p would open the second store
  // while the first still holds the folder.
  p.reset();
  p = open();
  EXPECT_EQ(p->getInt("k", -1), -1);
  EXPECT_EQ(p->getString("k"), "5");
}

TEST_F(PrefsTest, DeletesSurviveReopen) {
  {
    auto p = open();
    p->setInt("a", 1);
    p->setInt("b", 2);
    p->setString("c", "three");
    p->deleteKey("b");
    // Deleting a key that does not exist must do no harm to the others.
    p->deleteKey("never-there");
    EXPECT_FALSE(p->hasKey("b"));
  }
  {
    auto p = open();
    EXPECT_EQ(p->all(), (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"c", "three"}}));
    p->deleteAll();
    EXPECT_TRUE(p->all().empty());
    // Written after deleteAll, so it must outlive the clearing when both are read back from the
    // file.
    p->setInt("after", 1);
  }
  auto p = open();
  EXPECT_EQ(p->all(), (std::vector<std::pair<std::string, std::string>>{{"after", "1"}}));
}

TEST_F(PrefsTest, AllIsSortedAndRendersValuesAsText) {
  auto p = open();
  p->setString("b", "text");
  p->setFloat("a", 0.25f);
  p->setInt("STARS10", 3);
  p->setInt("STARS2", -4);
  // Keys sort by character code, not by number or alphabet: STARS10 comes before STARS2 because 1
  // is less than 2, and capitals come before small letters.
  EXPECT_EQ(p->all(), (std::vector<std::pair<std::string, std::string>>{
                          {"STARS10", "3"}, {"STARS2", "-4"}, {"a", "0.25"}, {"b", "text"}}));
}

TEST_F(PrefsTest, FlushPutsEverythingInTheDatabaseFile) {
  auto p = open();
  p->setInt("COINS", 42);
  ASSERT_TRUE(p->flush());
  // After the checkpoint the main file alone holds the data: copy it without its journal.
  fs::copy_file(file(), root_ / "copy.sqlite3");
  EXPECT_EQ(sqlAnswer(root_ / "copy.sqlite3", "SELECT value FROM prefs WHERE key = 'COINS'"), "42");
}

TEST_F(PrefsTest, WriteFailureIsLoggedKeptAndSavedLater) {
  auto p = open();
  p->setInt("COINS", 1);
  // Another connection holds the write lock, so our write cannot commit.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  p->setInt("COINS", 2);
  p->setString("PLAYER_STATE", "3;4");
  // The error has to name both the file and the key that could not be saved.
  EXPECT_TRUE(logged(file().string(), "COINS"));
  EXPECT_EQ(p->getInt("COINS"), 2);
  // flush reports failure while the lock is held but keeps the changes, so the same call succeeds
  // once the lock is released.
  EXPECT_FALSE(p->flush());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(p->flush());
  p.reset();
  p = open();
  EXPECT_EQ(p->getInt("COINS"), 2);
  EXPECT_EQ(p->getString("PLAYER_STATE"), "3;4");
}

// Another process holding the write lock: nothing waits for it, nothing is lost while the game runs, and the
// changes land on the next try once the lock is gone.
TEST_F(PrefsTest, ALockHeldElsewhereDefersWritesUntilARetryLandsThem) {
  auto p = open();
  p->setInt("COINS", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  p->setInt("COINS", 2);
  EXPECT_TRUE(p->pending());
  EXPECT_EQ(p->getInt("COINS"), 2);
  // The caller supplies the time in seconds. This failed try at 10 starts the wait, so 10.1 is
  // turned away even though the lock is gone by then, and 10 + kRetrySeconds goes through.
  EXPECT_FALSE(p->retryPending(10)) << "still locked";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(p->retryPending(10.1)) << "retries are spaced out";
  EXPECT_TRUE(p->retryPending(10 + Prefs::kRetrySeconds));
  EXPECT_FALSE(p->pending());
  EXPECT_EQ(sqlAnswer(file(), "SELECT value FROM prefs WHERE key = 'COINS'"), "2");
}

TEST_F(PrefsTest, ChangesStillLockedAtCloseAreReportedAsLost) {
  auto p = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // With no busy timeout, the BEGIN below fails at once if the lock is taken, instead of waiting.
  sqlite3_busy_timeout(other, 0);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  p->setInt("COINS", 5);
  // Clears the error from the failed write above, so the match below can only come from closing
  // the store.
  log_.clear();
  p.reset();
  EXPECT_TRUE(logged(file().string(), "lost"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

// The changes of one batch reach the file together or not at all, and reads inside it see them at once.
TEST_F(PrefsTest, ABatchIsWrittenAsOneTransaction) {
  auto p = open();
  p->setInt("POINTS1", 100);
  p->setString("GONE", "x");
  {
    Prefs::Batch outer(p.get());
    p->setInt("POINTS1", 800);
    {
      // Batches nest, and the end of the inner one writes nothing: STARS1 is readable through p
      // but still absent from the file until outer ends.
      Prefs::Batch inner(p.get());
      p->setInt("STARS1", 2);
    }
    p->deleteKey("GONE");
    EXPECT_EQ(p->getInt("STARS1"), 2);
    EXPECT_EQ(sqlAnswer(file(), "SELECT count(*) FROM prefs WHERE key = 'STARS1'"), "0") << "written at the end";
    EXPECT_EQ(sqlAnswer(file(), "SELECT value FROM prefs WHERE key = 'POINTS1'"), "100");
  }
  EXPECT_EQ(sqlAnswer(file(), "SELECT value FROM prefs WHERE key = 'POINTS1'"), "800");
  EXPECT_EQ(sqlAnswer(file(), "SELECT value FROM prefs WHERE key = 'STARS1'"), "2");
  EXPECT_EQ(sqlAnswer(file(), "SELECT count(*) FROM prefs WHERE key = 'GONE'"), "0");

  // A batch that meets a lock leaves the file as it was, then lands whole.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    // The batch ends while the lock is still held, so its write fails as a whole. Releasing the
    // lock does not write the rows by itself; they appear together once retryPending runs.
    Prefs::Batch b(p.get());
    p->setInt("POINTS2", 1);
    p->setInt("STARS2", 3);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(sqlAnswer(file(), "SELECT count(*) FROM prefs WHERE key IN ('POINTS2', 'STARS2')"), "0");
  EXPECT_TRUE(p->retryPending(100));
  EXPECT_EQ(sqlAnswer(file(), "SELECT count(*) FROM prefs WHERE key IN ('POINTS2', 'STARS2')"), "2");
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // Damaged covers more than broken bytes: a sound SQLite database whose tables are not laid out
  // as the store expects is also set aside.
  const Case cases[] = {
      {"text file", [](const fs::path& f) { writeBytes(f, "COINS=100\nthis is no database\n"); }},
      {"sqlite header then junk",
       [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); }},
      {"table of that name laid out otherwise",
       [](const fs::path& f) { makeDatabase(f, "CREATE TABLE prefs (name TEXT)"); }},
      {"someone else's database", [](const fs::path& f) { makeDatabase(f, "CREATE TABLE scores (n INTEGER)"); }},
      {"our table without its primary key",
       [](const fs::path& f) { makeDatabase(f, "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES('COINS', 3)"); }},
      {"scribbled pages",
       [this](const fs::path& f) {
         {
           // The block closes this store before its file is read and overwritten.
           auto p = open();
           // 200 values of 100 bytes make 20,000 bytes, enough to pass the 12,288 that the size
           // check below asks for.
           for (int i = 0; i < 200; ++i) p->setString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone, so the file still
         // starts with a valid SQLite header and the damage lies further in.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
         writeBytes(f, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, so the single aside file expected below belongs to
    // this case. The folder is made again by hand because damage writes into it before any store
    // is opened.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    c.damage(file());
    const std::string before = readBytes(file());

    auto p = open();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->all().empty());
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Compared with == so that a mismatch prints the message and not the raw bytes.
    EXPECT_TRUE(readBytes(aside[0]) == before) << "the damaged file was changed";
    EXPECT_TRUE(logged(file().string(), aside[0].filename().string()));

    p->setInt("COINS", 9);
    p.reset();
    // Opening once more shows that the replacement store is accepted as sound and keeps its data,
    // with no second file set aside.
    p = open();
    EXPECT_EQ(p->getInt("COINS"), 9);
    EXPECT_EQ(asideFiles().size(), 1u) << "the fresh store was taken for damaged";
  }
}

TEST_F(PrefsTest, OneStorePerFolderAtATime) {
  auto first = open();
  first->setInt("COINS", 7);
  std::string error;
  // The refusal must leave the first store working, which the read below confirms.
  EXPECT_EQ(Prefs::open(folder_, &log_, &error), nullptr);
  EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
  EXPECT_NE(error.find(folder_), std::string::npos) << error;
  EXPECT_EQ(first->getInt("COINS"), 7);
  first.reset();
  auto again = open();
  ASSERT_TRUE(again) << "the folder is free once the first store closed";
  EXPECT_EQ(again->getInt("COINS"), 7);
}

// Trouble in the store's place that is not a damaged database: the store either opens with what was saved or
// refuses with the path named, and never changes or deletes what it does not own.
TEST_F(PrefsTest, OddThingsInTheStoresPlaceAreNamedAndLeftAlone) {
  {
    auto p = open();
    p->setInt("COINS", 12);
    p->setString("BIG", std::string(20 << 20, 'v'));  // a huge value is kept whole
  }
  // Read after the store has closed, when the main file alone holds the data. The truncated and
  // read-only cases below are built from these bytes.
  const std::string saved = readBytes(file());

  {  // the whole store comes back, the huge value too
    auto p = open();
    EXPECT_EQ(p->getInt("COINS"), 12);
    EXPECT_EQ(p->getString("BIG").size(), size_t{20} << 20);
  }

  {  // truncated to its first page, or to half: taken for damaged and kept aside byte for byte
    for (std::size_t keep : {std::size_t{100}, saved.size() / 2}) {
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      writeBytes(file(), saved.substr(0, keep));
      auto p = open();
      ASSERT_TRUE(p) << keep;
      auto aside = asideFiles();
      ASSERT_EQ(aside.size(), 1u) << keep;
      EXPECT_TRUE(readBytes(aside[0]) == saved.substr(0, keep));
    }
  }

  {  // a folder in its place: refused with the path, the folder left as it is
    fs::remove_all(folder_);
    // Creates a folder under the store's own file name, with something inside that must survive
    // the refusal.
    fs::create_directories(file() / "inside");
    std::string error;
    EXPECT_EQ(Prefs::open(folder_, &log_, &error), nullptr);
    EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
  }

  {  // a link to someone else's database: the link is moved aside, what it points at is untouched
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path foreign = root_ / "theirs.db";
    makeDatabase(foreign, "CREATE TABLE scores (n INTEGER); INSERT INTO scores VALUES (7)");
    const std::string theirs = readBytes(foreign);
    fs::create_symlink(foreign, file());
    auto p = open();
    ASSERT_TRUE(p);
    EXPECT_TRUE(readBytes(foreign) == theirs);
    EXPECT_FALSE(fs::is_symlink(file()));
    // Goes to the fresh store that replaced the link. Had the link stayed in place, this write
    // would have reached the other database.
    p->setInt("COINS", 1);
    EXPECT_TRUE(readBytes(foreign) == theirs);
  }

  if (::geteuid() != 0) {  // a read-only store (root writes anyway): what was saved reads back, writes wait
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    writeBytes(file(), saved);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    // Either outcome is accepted here: a store that reads the saved value and keeps the new one in
    // memory, or a refusal naming the file. In both cases the file's bytes must not change.
    auto p = Prefs::open(folder_, &log_, &error);
    if (p) {
      EXPECT_EQ(p->getInt("COINS"), 12);
      p->setInt("COINS", 13);
      EXPECT_EQ(p->getInt("COINS"), 13);
    } else {
      EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    }
    EXPECT_TRUE(readBytes(file()) == saved) << "a read-only store was changed";
    fs::permissions(file(), fs::perms::owner_all);
  }
}

TEST_F(PrefsTest, FolderThatCannotBeUsedGivesNullAndNamesThePath) {
  writeBytes(root_ / "plain-file", "x");
  // The first path is a plain file, the second a folder below one. Neither can be created even by
  // root, so the test does not depend on permissions.
  const std::string folders[] = {(root_ / "plain-file").string(), (root_ / "plain-file" / "sub").string()};
  for (const auto& folder : folders) {
    std::string error;
    Log log;
    EXPECT_EQ(Prefs::open(folder, &log, &error), nullptr) << folder;
    EXPECT_NE(error.find(folder), std::string::npos) << error;
    ASSERT_FALSE(log.lines().empty());
  }
  EXPECT_EQ(readBytes(root_ / "plain-file"), "x");
}

TEST(PrefsFolder, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied before the first setenv, which may invalidate pointers returned by getenv. The pointers
  // themselves are afterwards used only to tell a variable that was unset from one that was empty.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/tester", 1);
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(Prefs::defaultFolder(), "/xdg/data/leapling");
  setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored: it must be absolute
  EXPECT_EQ(Prefs::defaultFolder(), "/home/tester/.local/share/leapling");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::defaultFolder(), "/home/tester/.local/share/leapling");

  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// A writer killed at a random moment loses nothing it had committed and leaves a sound database.
TEST_F(PrefsTest, KilledWriterKeepsEveryCommittedValue) {
  constexpr int kReportsBeforeKill = 300;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // No store is open at this point, because an SQLite connection must not be carried across a
  // fork. The child opens its own, and the parent opens one only after the child is dead.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    auto p = Prefs::open(folder_, nullptr, nullptr);
    // _exit ends the child without unwinding the test, so it never runs TearDown, which would
    // delete the folder the parent is about to inspect.
    if (!p) ::_exit(2);
    for (int i = 0; i < 1000000; ++i) {
      const std::string n = std::to_string(i);
      // The remainder picks the type, so all three are being written when the kill comes: i = 4
      // leaves 1 and stores f4 as 4.5. The parent rebuilds the same keys and values when checking.
      if (i % 3 == 0) p->setInt("i" + n, i);
      if (i % 3 == 1) p->setFloat("f" + n, static_cast<float>(i) + 0.5f);
      if (i % 3 == 2) p->setString("s" + n, "v" + n);
      p->setInt("last", i);
      // setX has returned: the value is committed. Only now tell the parent.
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent's write end is closed by now; otherwise the reading loop after the kill would never
  // see the end of the pipe. last changes only after a complete read, so it ends as the highest
  // number reported.
  int last = -1, v = 0;
  while (last < kReportsBeforeKill && ::read(pipeFds[0], &v, sizeof v) == sizeof v) last = v;
  ::kill(child, SIGKILL);
  // Reports still in the pipe were committed before the kill, too.
  while (::read(pipeFds[0], &v, sizeof v) == sizeof v) last = v;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that left through _exit would show its code here, 2 for a failed open or 3 for a
  // failed report, and the checks below would prove nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  ASSERT_GE(last, kReportsBeforeKill);

  EXPECT_EQ(sqlAnswer(file(), "PRAGMA integrity_check"), "ok");
  auto p = open();
  ASSERT_TRUE(p);
  // May be higher than last: the child can commit a round and be killed before reporting it.
  EXPECT_GE(p->getInt("last"), last);
  for (int i = 0; i <= last; ++i) {
    const std::string n = std::to_string(i);
    if (i % 3 == 0) {
      ASSERT_EQ(p->getInt("i" + n, -1), i) << i;
    } else if (i % 3 == 1) {
      // Exact comparison holds because a float represents every half below 2^23 exactly, and i
      // stays under 1,000,000.
      ASSERT_EQ(p->getFloat("f" + n, -1.0f), static_cast<float>(i) + 0.5f) << i;
    } else {
      ASSERT_EQ(p->getString("s" + n), "v" + n) << i;
    }
  }
  // What the kill left behind must be opened as the same store, not mistaken for a damaged one and
  // set aside.
  EXPECT_TRUE(asideFiles().empty());
}

}  // namespace
}  // namespace leap
