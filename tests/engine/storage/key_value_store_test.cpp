// The persistent key-value store: values, persistence, kills, damaged files and fallbacks.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/test_support.h"

namespace {

// "text" + number, built by appending: GCC 12 at -O2 wrongly reports -Wrestrict for "text" + std::to_string(n).
inline std::string Numbered(std::string_view text, long long n) {
  std::string s(text);
  s += std::to_string(n);
  return s;
}

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogLevel;

using LogCapture = testsupport::LogCapture;

// Gives each test an empty folder and keeps track of what was write-protected in it, so that the
// folder can be removed afterwards.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    // A slash in the name would otherwise be taken as a folder separator in the path built below.
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised tests are named "Test/Case"
    m_dir = fs::temp_directory_path() / (Numbered("screwfall_kv_", getpid()) + "_" + name);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // An immutable file or folder cannot be deleted, so the attribute has to be lifted before the
    // removal.
    for (const fs::path& p : m_immutable) SetImmutable(p, false);
    fs::remove_all(m_dir);
  }

  // Write-protects a file or folder even for root (the immutable attribute). False when the file
  // system or the process's capabilities do not allow it.
  bool SetImmutable(const fs::path& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    // The present flags are read first and only one bit is changed, so the other attributes of the
    // file are kept.
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    // Only a successful protection is recorded. Lifting one adds nothing, which matters because
    // TearDown walks this list while it calls the function.
    if (ok && on) m_immutable.push_back(path);
    return ok;
  }

  fs::path File(const std::string& name = "prefs.sqlite3") const { return m_dir / name; }

  // Files in the test folder whose name starts with `prefix`.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
      // Searching backwards from position 0 can only match at the start of the name, so this is a
      // test for a prefix.
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  fs::path m_dir;
  std::vector<fs::path> m_immutable;
};

// Returns the bytes unchanged, so that whole files can be compared before and after. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream closes on return, so a store may open the file
// straight afterwards.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST_F(KeyValueStoreTest, RoundTrips) {
  KeyValueStore store(File());
  ASSERT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.Path(), File());
  EXPECT_FALSE(store.HasKey("Data"));
  // For a key that is absent the caller's fallback comes back, whatever its type.
  EXPECT_EQ(store.GetString("Data", "none"), "none");
  EXPECT_EQ(store.GetInt("OpenGameCount", 42), 42);

  EXPECT_TRUE(store.SetString("Data", "{\"level\":3}"));
  EXPECT_TRUE(store.SetInt("OpenGameCount", 7));
  EXPECT_TRUE(store.HasKey("Data"));
  EXPECT_EQ(store.GetString("Data"), "{\"level\":3}");
  EXPECT_EQ(store.GetInt("OpenGameCount"), 7);

  // A second write to the same key replaces the value.
  EXPECT_TRUE(store.SetString("Data", "second"));
  EXPECT_TRUE(store.SetInt("OpenGameCount", 8));
  EXPECT_EQ(store.GetString("Data"), "second");
  EXPECT_EQ(store.GetInt("OpenGameCount"), 8);

  EXPECT_TRUE(store.DeleteKey("Data"));
  EXPECT_FALSE(store.HasKey("Data"));
  EXPECT_TRUE(store.DeleteKey("Data"));  // deleting an absent key is fine
  EXPECT_TRUE(store.HasKey("OpenGameCount"));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("OpenGameCount"));
  EXPECT_TRUE(store.Flush());
}

// Key and value are std::string, not char pointers, so a case may contain NUL bytes.
struct StringCase {
  const char* name;
  std::string key;
  std::string value;
};

// CTest names parameterised cases after the printed parameter, so each case prints as its name.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class KeyValueStoreStrings : public KeyValueStoreTest, public ::testing::WithParamInterface<StringCase> {};

// Reads the value back twice: from the store that wrote it, and from a new one after the first has
// closed, which has to take it from the file.
TEST_P(KeyValueStoreStrings, StoredExactlyAndSurviveReopen) {
  const StringCase& c = GetParam();
  {
    KeyValueStore store(File());
    ASSERT_TRUE(store.SetString(c.key, c.value));
    EXPECT_TRUE(store.HasKey(c.key));
    EXPECT_EQ(store.GetString(c.key, "default"), c.value);
  }
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetString(c.key, "default"), c.value);
  // This holds for the text "12345" too: the stored type decides, and digits are not converted.
  EXPECT_EQ(reopened.GetInt(c.key, -5), -5);  // a string key read as an integer
}

// The text with NULs is given a length of 4, since it would otherwise end after "a". The SQL cases
// would break if keys or values were pasted into a statement. The large value is 2 MiB of one
// letter with "end" behind it, so a cut at the tail would show.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyValueStoreStrings,
    ::testing::Values(StringCase{"EmptyKey", "", "value of the empty key"},
                      StringCase{"EmptyValue", "blank", ""},
                      StringCase{"UnicodeValue", "lang", "Tháng mới — 月の 🎉 ключ"},
                      StringCase{"UnicodeKey", "ключ_月", "v"},
                      StringCase{"NumericText", "looks_like_int", "12345"},
                      StringCase{"EmbeddedNul", "nul", std::string("a\0b\0", 4)},
                      StringCase{"SqlInKey", "x'); DROP TABLE prefs; --", "still here"},
                      StringCase{"SqlInValue", "sql", "'); DELETE FROM prefs; --"},
                      StringCase{"Spaces", "  key with spaces  ", "  spaced  "},
                      StringCase{"LargeValue", "Data", std::string(2 * 1024 * 1024, 'x') + "end"}));

TEST_F(KeyValueStoreTest, IntegerExtremes) {
  KeyValueStore store(File());
  // The fallback of 99 is not among the values, so a failed read cannot pass for a stored one.
  for (int value : {0, -1, 1, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(store.SetInt("n", value));
    EXPECT_EQ(store.GetInt("n", 99), value);
  }
}

// A key holds one value of one type. Writing the other type replaces it, and reading with the
// wrong type gives the fallback as if the key were absent.
TEST_F(KeyValueStoreTest, StringAndIntegerShareOneKey) {
  KeyValueStore store(File());
  ASSERT_TRUE(store.SetString("k", "5"));
  EXPECT_EQ(store.GetInt("k", -1), -1);  // text "5" is not an integer value
  ASSERT_TRUE(store.SetInt("k", 7));     // replaces the string
  EXPECT_EQ(store.GetString("k", "gone"), "gone");
  EXPECT_EQ(store.GetInt("k", -1), 7);
  ASSERT_TRUE(store.SetString("k", "back"));
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "back");
}

TEST_F(KeyValueStoreTest, ReopenKeepsLastValues) {
  {
    KeyValueStore store(File());
    // Keys repeat, so only the last round counts: i3 is written last by i = 43, which is 40 + 3,
    // and s3 by i = 48, which is 45 + 3. The key s0 is deleted after its last write and must stay
    // away.
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(store.SetInt(Numbered("i", i % 10), i));
      ASSERT_TRUE(store.SetString(Numbered("s", i % 5), Numbered("v", i)));
    }
    ASSERT_TRUE(store.DeleteKey("s0"));
  }
  KeyValueStore store(File());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(store.GetInt(Numbered("i", i)), 40 + i);
  EXPECT_FALSE(store.HasKey("s0"));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(store.GetString(Numbered("s", i)), Numbered("v", 45 + i));
}

TEST_F(KeyValueStoreTest, CreatesMissingFolders) {
  // None of the three folders exists yet, so the store has to create the whole chain.
  const fs::path deep = m_dir / "a" / "b" / "c" / "prefs.sqlite3";
  KeyValueStore store(deep);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.SetInt("x", 1));
  EXPECT_TRUE(fs::exists(deep));
}

TEST_F(KeyValueStoreTest, UsesWriteAheadLog) {
  KeyValueStore store(File());
  ASSERT_TRUE(store.SetString("k", "v"));
  // Checked while the store is open, because SQLite removes this file when the last connection
  // closes cleanly.
  EXPECT_TRUE(fs::exists(File().string() + "-wal"));
}

// ---- kill test ----

constexpr int kKillKeys = 16;

// Keys are used in rotation, so the writer overwrites old values all the time: n = 3 and n = 19
// both use key_3.
std::string KillKey(int n) { return Numbered("key_", n % kKillKeys); }

// Long enough to span several database pages, so a torn write would show.
std::string KillValue(int n) {
  // The value follows from n alone, so the parent can work out what the child wrote. For n = 20
  // the middle is 7780 % 6000 = 1780 letters 'u'. The count at both ends shows whether the
  // beginning and the end belong to the same write.
  const std::string count = std::to_string(n);
  return "begin=" + count + ";" + std::string(static_cast<std::size_t>((n * 389) % 6000), char('a' + n % 26)) +
         ";end=" + count;
}

// The child writes key_i = value(n), then counter = n, then reports n on the pipe, until killed.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
  // The child inherits the parent's log sink, so it is replaced by one that discards everything.
  engine::Log::SetSink([](LogLevel, std::string_view) {});
  KeyValueStore store(file);
  // _exit ends the forked child without running the exit handlers or the test framework's cleanup
  // inherited from the parent. Each failure has its own status, which the parent prints.
  if (!store.IsPersistent()) _exit(3);
  for (int n = 0; n < 1000000; ++n) {
    if (!store.SetString(KillKey(n), KillValue(n))) _exit(4);
    if (!store.SetInt("counter", n)) _exit(5);
    // The report follows both writes, so a number that reaches the parent stands for an iteration
    // whose value and counter were accepted by the store.
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(6);
  }
  _exit(0);
}

// Kills a writing process at five points and checks the file against the last iteration it
// reported. Each round uses its own file, so damage in one cannot carry over to the next.
TEST_F(KeyValueStoreTest, KilledWriterLeavesEveryKeyCommitted) {
  // Kill at several points of the burst, with a little jitter so the kill lands mid-write.
  const int killAfter[] = {2, 25, 80, 200, 400};
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(Numbered("round ", round));
    const fs::path file = File(Numbered("kill", round) + ".sqlite3");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each side closes the end of the pipe it does not use. If the parent kept the write end
      // open, its last read loop would never see the end of the data after the child's death.
      close(fds[0]);
      RunWriter(file, fds[1]);
    }
    close(fds[1]);
    int last = -1;
    int n = 0;
    while (last < killAfter[round] && read(fds[0], &n, sizeof n) == sizeof n) last = n;
    // The pause grows from 0 to 800 microseconds over the rounds, while the child keeps writing.
    usleep(static_cast<useconds_t>(200 * round));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    while (read(fds[0], &n, sizeof n) == sizeof n) last = n;  // reports written before death
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A normal exit means that the writer gave up or finished before the kill, so the round would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with status " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GE(last, killAfter[round]);

    KeyValueStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    // Everything reported was committed; at most the next iteration's writes got in as well.
    const int counter = store.GetInt("counter", -1);
    // The counter is written before the report, so it cannot be behind the last report. It may be
    // one ahead, if the child died between storing the counter and reporting it.
    ASSERT_GE(counter, last);
    ASSERT_LE(counter, last + 1);
    for (int k = 0; k < kKillKeys; ++k) {
      const std::string key = Numbered("key_", k);
      // The double modulo keeps the distance within 0 to 15 even when counter - k is negative.
      // With counter 20 and k 7 the distance is 13 and the latest n is 7. With counter 2 and k 7
      // it is 11, giving -9: the key has not been written yet.
      int latest = counter - ((counter - k) % kKillKeys + kKillKeys) % kKillKeys;  // last n <= counter with n % K == k
      // The child stores the value before the counter, so the key of iteration counter + 1 may
      // already hold its new value.
      const bool nextMayBeIn = (counter + 1) % kKillKeys == k;
      if (!store.HasKey(key)) {
        // A missing key is right only if no iteration up to the counter used it.
        EXPECT_LT(latest, 0) << key << " lost its committed value";
        continue;
      }
      const std::string value = store.GetString(key, "<missing>");
      // Only the complete value of the next iteration is accepted here; anything else falls
      // through to the comparison with the latest committed one.
      if (nextMayBeIn && value == KillValue(counter + 1)) continue;
      ASSERT_GE(latest, 0) << key << " holds " << value.substr(0, 20);
      EXPECT_EQ(value, KillValue(latest)) << key;
    }
    // The store works on after the kill, and keeps what it is given.
    ASSERT_TRUE(store.SetString("after", "ok"));
    ASSERT_TRUE(store.SetInt("counter", -7));
    // This second store opens the file while the first is still open, so it sees what was
    // committed and not what the first one holds in memory.
    KeyValueStore again(file);
    EXPECT_EQ(again.GetString("after"), "ok");
    EXPECT_EQ(again.GetInt("counter"), -7);
  }
}

// ---- damaged files and fallbacks ----

TEST_F(KeyValueStoreTest, GarbageFileIsMovedAsideAndReplaced) {
  // The seed is fixed, so every run uses the same bytes.
  std::mt19937 random(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  WriteFile(File(), garbage);

  LogCapture log;
  KeyValueStore store(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.SetString("Data", "fresh"));
  EXPECT_EQ(store.GetString("Data"), "fresh");
  const auto aside = FilesStartingWith("prefs.sqlite3.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);  // kept byte for byte, never deleted
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
  // The message must name the new location, so that the damaged file can be found.
  EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));
}

TEST_F(KeyValueStoreTest, SecondDamagedFileGetsItsOwnName) {
  for (int i = 0; i < 2; ++i) {
    // In the second round this overwrites the good database that the first round's store left, so
    // the same path is damaged again while the first file set aside still exists.
    WriteFile(File(), Numbered("definitely not a database ", i) + std::string(600, '#'));
    KeyValueStore store(File());
    EXPECT_TRUE(store.IsPersistent());
  }
  EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-").size(), 2u);
}

TEST_F(KeyValueStoreTest, TruncatedFileIsMovedAside) {
  {
    KeyValueStore store(File());
    // 40 values of 4000 bytes make 160000 bytes, enough for the size check below and for the cut
    // to remove whole pages.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(store.SetString(Numbered("k", i), std::string(4000, 'v')));
  }
  ASSERT_FALSE(fs::exists(File().string() + "-wal"));  // closed cleanly: everything is in the main file
  const auto size = fs::file_size(File());
  ASSERT_GT(size, 100000u);
  // The header at the start of the file stays intact, so the damage lies in what is missing behind
  // it.
  fs::resize_file(File(), size / 2);

  LogCapture log;
  KeyValueStore store(File());
  EXPECT_TRUE(store.IsPersistent());
  // Even the first key is gone, because the file is moved aside as a whole and the store begins
  // empty.
  EXPECT_FALSE(store.HasKey("k0"));
  EXPECT_TRUE(store.SetInt("x", 1));
  EXPECT_EQ(store.GetInt("x"), 1);
  EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-").size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
}

// The file is a sound SQLite database, but its prefs table has other columns than the store uses.
// It is treated like a damaged one: kept under another name and replaced.
TEST_F(KeyValueStoreTest, ForeignTableIsMovedAside) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  KeyValueStore store(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.SetInt("n", 4));
  EXPECT_EQ(store.GetInt("n"), 4);
  EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-").size(), 1u);
}

// Saved values stay readable for the run when the file cannot be written; the file is untouched.
TEST_F(KeyValueStoreTest, WriteProtectedFileIsReadIntoMemory) {
  {
    KeyValueStore store(File());
    ASSERT_TRUE(store.SetString("Data", "{\"level\":12}"));
    ASSERT_TRUE(store.SetInt("OpenGameCount", 5));
  }
  const std::string before = ReadFile(File());
  // Protection is set after the first store has closed and the bytes were read. Where it is not
  // possible the test is skipped, since an ordinary writable file would prove nothing.
  if (!SetImmutable(File(), true)) GTEST_SKIP() << "cannot write-protect files here";

  LogCapture log;
  KeyValueStore store(File());
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "read-only"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "read 2 saved values"));
  EXPECT_EQ(store.GetString("Data"), "{\"level\":12}");
  EXPECT_EQ(store.GetInt("OpenGameCount"), 5);
  EXPECT_TRUE(store.SetInt("OpenGameCount", 6));  // kept in memory
  EXPECT_EQ(store.GetInt("OpenGameCount"), 6);
  // The change made above lives in memory only, so the file must still match byte for byte.
  EXPECT_EQ(ReadFile(File()), before);
  EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
}

// Here the folder is protected and not the file: nothing can be created beside the database, which
// rules out the log file that SQLite needs for writing. The saved value must still be readable,
// and changes last for the run.
TEST_F(KeyValueStoreTest, WriteProtectedFolderIsReadIntoMemory) {
  const fs::path folder = m_dir / "locked";
  const fs::path file = folder / "prefs.sqlite3";
  {
    KeyValueStore store(file);
    ASSERT_TRUE(store.SetString("Data", "saved"));
  }
  // The saved value must be in the main file before the folder is locked, with no log left over
  // that still has to be merged.
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
  if (!SetImmutable(folder, true)) GTEST_SKIP() << "cannot write-protect folders here";

  LogCapture log;
  KeyValueStore store(file);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.GetString("Data"), "saved");
  EXPECT_TRUE(store.SetString("Data", "this run only"));
  EXPECT_EQ(store.GetString("Data"), "this run only");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "read 1 saved values"));
}

TEST_F(KeyValueStoreTest, EmptyFileNameFallsBackToMemory) {
  LogCapture log;
  // Braces are needed: with parentheses this line would declare a function.
  KeyValueStore store{fs::path()};
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.SetInt("n", 2));
  EXPECT_EQ(store.GetInt("n"), 2);
}

TEST_F(KeyValueStoreTest, UnwritableLocationFallsBackToMemory) {
  // A plain file stands where a folder would be needed, so creating the path fails whatever rights
  // the process has.
  WriteFile(m_dir / "not_a_folder", "x");
  LogCapture log;
  KeyValueStore store(m_dir / "not_a_folder" / "sub" / "prefs.sqlite3");
  EXPECT_FALSE(store.IsPersistent());
  // A store in memory reports an empty path, not the one that was asked for.
  EXPECT_TRUE(store.Path().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
  EXPECT_TRUE(store.SetString("Data", "kept for this run"));
  EXPECT_EQ(store.GetString("Data"), "kept for this run");
  EXPECT_TRUE(store.SetInt("n", 3));
  EXPECT_EQ(store.GetInt("n"), 3);
}

TEST_F(KeyValueStoreTest, FolderInPlaceOfFileFallsBackToMemory) {
  // The path exists but is a folder. Unlike a damaged file it must not be moved aside.
  fs::create_directories(File());
  KeyValueStore store(File());
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(fs::is_directory(File()));  // nothing was moved or removed
  EXPECT_TRUE(store.SetInt("n", 1));
  EXPECT_EQ(store.GetInt("n"), 1);
}

TEST_F(KeyValueStoreTest, InMemoryStoreWorks) {
  KeyValueStore store;
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.SetString("a", "b"));
  EXPECT_EQ(store.GetString("a"), "b");
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("a"));
}

// Opening another file on a live store switches to it completely. The value 1 is not visible in
// the second file, and it is back, not overwritten by 2, once the first is opened again.
TEST_F(KeyValueStoreTest, ReopeningSwitchesFiles) {
  KeyValueStore store(File("one.sqlite3"));
  ASSERT_TRUE(store.SetInt("which", 1));
  ASSERT_TRUE(store.Open(File("two.sqlite3")));
  EXPECT_FALSE(store.HasKey("which"));
  ASSERT_TRUE(store.SetInt("which", 2));
  ASSERT_TRUE(store.Open(File("one.sqlite3")));
  EXPECT_EQ(store.GetInt("which"), 1);
}

// A null pointer stands for a variable that is not set, as opposed to one that is set but empty.
struct EnvCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* expected;
};

void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

class KeyValueStoreDataDir : public ::testing::TestWithParam<EnvCase> {};

TEST_P(KeyValueStoreDataDir, FromEnvironment) {
  const EnvCase& c = GetParam();
  // The values are passed in as arguments, so the test neither reads nor changes the real
  // environment.
  EXPECT_EQ(KeyValueStore::DataDirFromEnvironment(c.xdg, c.home), fs::path(c.expected));
}

// Only an absolute XDG path counts; a missing, empty or relative one falls back to the home
// folder. With no usable home either, the result is a folder name relative to the working
// directory.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyValueStoreDataDir,
    ::testing::Values(EnvCase{"XdgDataHome", "/data", "/home/p", "/data/screwfall"},
                      EnvCase{"NoXdgUsesHome", nullptr, "/home/p", "/home/p/.local/share/screwfall"},
                      EnvCase{"EmptyXdgUsesHome", "", "/home/p", "/home/p/.local/share/screwfall"},
                      EnvCase{"RelativeXdgIgnored", "relative/dir", "/home/p", "/home/p/.local/share/screwfall"},
                      EnvCase{"NeitherSet", nullptr, nullptr, "screwfall-data"},
                      EnvCase{"EmptyHome", nullptr, "", "screwfall-data"}));

// The one test that touches the process-wide store.
TEST_F(KeyValueStoreTest, DefaultStoreLivesInTheDataFolder) {
  // The folder is set before the shared store is first used here, so the test's values go into its
  // own folder.
  KeyValueStore::SetDataDir(m_dir / "first");
  EXPECT_EQ(KeyValueStore::DataDir(), m_dir / "first");
  KeyValueStore& store = KeyValueStore::Default();
  EXPECT_EQ(&store, &KeyValueStore::Default());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.Path(), m_dir / "first" / "prefs.sqlite3");
  ASSERT_TRUE(store.SetInt("OpenGameCount", 1));
  EXPECT_TRUE(fs::exists(m_dir / "first" / "prefs.sqlite3"));

  KeyValueStore::SetDataDir(m_dir / "second");  // moves the open store; the reference stays valid
  EXPECT_EQ(store.Path(), m_dir / "second" / "prefs.sqlite3");
  EXPECT_FALSE(store.HasKey("OpenGameCount"));
  // Going back to the first folder finds its value again, so the move switched files without
  // clearing the old one.
  KeyValueStore::SetDataDir(m_dir / "first");
  EXPECT_EQ(store.GetInt("OpenGameCount"), 1);
  store.OpenInMemory();  // release the files before the folder is removed
}

}  // namespace

namespace {

TEST_F(KeyValueStoreTest, ABlobIsReadAsItsText) {
  // Another writer may store a text as a BLOB; it must not read as empty (a save would then look lost).
  {
    // The store creates the table and the row first, since the UPDATE below only changes a row
    // that exists. It is closed again before the other connection writes.
    KeyValueStore store(File());
    ASSERT_TRUE(store.SetString("Data", "x"));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = CAST('{\"level\":57}' AS BLOB) WHERE key = 'Data'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  KeyValueStore store(File());
  EXPECT_EQ(store.GetString("Data"), "{\"level\":57}");
}

}  // namespace
