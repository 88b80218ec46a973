/*
 * Runs the permission store against real files in a scratch folder: a test gives answers, compares
 * the file's exact text or the folder's contents, and often builds a second store on the same path
 * to see what a restart would find. Log lines are caught meanwhile, so a test can also hold the
 * store to silence or to a single message. The log sink, the data path and the installed store are
 * shared by the whole process, so whatever changes one of them puts it back.
 */
#include "platform/permissions/permission_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::string_literals;

constexpr std::string_view kFine = PermissionStore::kFineLocation;
constexpr std::string_view kCoarse = PermissionStore::kCoarseLocation;
constexpr std::string_view kNotes = PermissionStore::kNotifications;
constexpr std::string_view kStorage = PermissionStore::kStorage;

// A fresh data folder per test, and the log lines written meanwhile.
class PermissionStoreTest : public ::testing::Test {
 protected:
  PermissionStoreTest() {
    // mkdtemp writes the final name over the X's, so the template has to be a mutable string of
    // our own.
    std::string tmpl = (fs::temp_directory_path() / "qv_permissions_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    path_ = (dir_ / PermissionStore::kFileName).string();
    // set_sink hands back the sink it replaces, which the destructor needs. The lambda holds this,
    // so it must not stay installed longer than the fixture lives.
    before_sink_ =
        Log::set_sink([this](Log::Level, std::string_view line) { log_.emplace_back(line); });
  }
  // The sink goes back first, as the lambda writes to log_. The owner's rights are then restored
  // so that the folder can be emptied, and the error_code overloads keep a failed cleanup from
  // throwing out of a destructor.
  ~PermissionStoreTest() override {
    Log::set_sink(before_sink_);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  // The temporary stream closes at the end of the statement, so the whole text is in the file
  // before a store opens it. Binary mode leaves line ends as given.
  void write_file(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // A file that is missing reads as empty text.
  std::string file_text() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A directory iterator has no set order, so the names are sorted to let ElementsAre compare
  // them.
  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> log_;
  Log::Sink before_sink_;
};

TEST_F(PermissionStoreTest, AnswersSurviveARestartAndTheFileIsOneLineEach) {
  {
    PermissionStore store(path_);
    EXPECT_EQ(store.state(kFine), PermissionState::Unknown);
    EXPECT_TRUE(store.set(kNotes, false));
    EXPECT_TRUE(store.set(kFine, true));
    EXPECT_TRUE(store.set(kNotes, true));  // a later answer replaces the earlier one
    EXPECT_TRUE(store.granted(kFine));
  }
  // Lines stand in name order, not in the order of the answers: notifications was answered first
  // but follows the location line. Its second answer replaced its line and did not add another.
  EXPECT_EQ(file_text(),
            "android.permission.ACCESS_FINE_LOCATION=granted\n"
            "android.permission.POST_NOTIFICATIONS=granted\n");
  PermissionStore again(path_);
  EXPECT_EQ(again.state(kFine), PermissionState::Granted);
  EXPECT_EQ(again.state(kNotes), PermissionState::Granted);
  EXPECT_EQ(again.state(kCoarse), PermissionState::Unknown);
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(PermissionStoreTest, ASaveLeavesNoTemporaryFileAndClearsThoseOfKilledSaves) {
  // A killed save's file (unlocked) goes; one that a running save holds locked stays.
  const std::string killed = path_ + ".tmp-AbC123";
  const std::string running = path_ + ".tmp-XyZ789";
  std::ofstream(killed) << "half";
  std::ofstream(running) << "busy";
  // A flock belongs to the open file, not to the process, so a store that opens this path itself
  // meets the lock even though the test holds it in the same process.
  int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  PermissionStore store(path_);
  EXPECT_TRUE(store.set(kStorage, true));
  EXPECT_THAT(folder_names(), ElementsAre("Permissions.sdat", "Permissions.sdat.tmp-XyZ789"));
  ::close(held);
  // With the descriptor closed the lock is gone, so this save takes the second file for a leftover
  // and removes it.
  EXPECT_TRUE(store.set(kStorage, false));
  EXPECT_THAT(folder_names(), ElementsAre("Permissions.sdat"));
  EXPECT_EQ(file_text(), "android.permission.WRITE_EXTERNAL_STORAGE=denied\n");
}

TEST_F(PermissionStoreTest, GarbledLinesAreIgnoredWithOneLogLine) {
  write_file(
      "android.permission.ACCESS_FINE_LOCATION=granted\r\n"  // a Windows line end is fine
      "\n"                                                   // blank lines are not garbled
      "android.permission.POST_NOTIFICATIONS=maybe\n"        // 3: neither granted nor denied
      "no equals sign\n"                                     // 4
      "=granted\n"                                           // 5: no name
      "bad name=denied\n"                                    // 6: a space in the name
      "android.permission.WRITE_EXTERNAL_STORAGE=denied\n"
      "android.permission.CAMERA=GRANTED\n"                 // 8: values are lower case
      "x\0y=granted\n"s                                     // 9: a NUL byte
      "android.permission.ACCESS_COARSE_LOCATION=denied");  // no newline at the end

  PermissionStore store(path_);
  EXPECT_EQ(store.state(kFine), PermissionState::Granted);
  EXPECT_EQ(store.state(kStorage), PermissionState::Denied);
  EXPECT_EQ(store.state(kCoarse), PermissionState::Denied);
  EXPECT_EQ(store.state(kNotes), PermissionState::Unknown);
  EXPECT_EQ(store.state("android.permission.CAMERA"), PermissionState::Unknown);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_THAT(log_[0], HasSubstr("6 unreadable lines ignored (the first is line 3)"));

  // The next save writes what was read, without the garbled lines.
  EXPECT_TRUE(store.set(kNotes, true));
  // The carriage return is gone and the last line has gained its newline: the file is rebuilt from
  // the parsed answers, not patched.
  EXPECT_EQ(file_text(),
            "android.permission.ACCESS_COARSE_LOCATION=denied\n"
            "android.permission.ACCESS_FINE_LOCATION=granted\n"
            "android.permission.POST_NOTIFICATIONS=granted\n"
            "android.permission.WRITE_EXTERNAL_STORAGE=denied\n");
}

TEST_F(PermissionStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
  fs::create_directory(path_);  // something is there, but not a file we can read
  PermissionStore store(path_);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_THAT(log_[0], HasSubstr("kept for this run only"));
  // False means that the answer was not saved, not that it was refused: the next line still finds
  // it in memory.
  EXPECT_FALSE(store.set(kFine, true));
  EXPECT_TRUE(store.granted(kFine));  // the run keeps the answer
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_THAT(folder_names(), ElementsAre("Permissions.sdat"));
}

TEST_F(PermissionStoreTest, ANameThatIsNoPermissionNameIsNotStored) {
  PermissionStore store(path_);
  // Stored as it is, the third name would put a line of its own into the file and so grant the
  // camera. The check after the loop looks for just that.
  for (std::string_view name : {"", "a=b", "x\nandroid.permission.CAMERA=granted", "a b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(store.set(name, true));
    EXPECT_EQ(store.state(name), PermissionState::Unknown);
  }
  EXPECT_EQ(store.state("android.permission.CAMERA"), PermissionState::Unknown);
  // A refused name does not even create the file.
  EXPECT_FALSE(fs::exists(path_));
}

// Overrides sit in front of the saved answers: state asks them first, while set changes only what
// lies behind them.
TEST_F(PermissionStoreTest, OverridesWinForTheRunAndAreNotSaved) {
  write_file("android.permission.ACCESS_FINE_LOCATION=denied\n");
  const std::string before = file_text();
  {
    PermissionStore store(path_);
    const std::vector<std::string> location = {std::string(kFine), std::string(kCoarse)};
    const std::vector<std::string> notes = {std::string(kNotes)};
    store.grant(location);
    store.deny(notes);
    EXPECT_TRUE(store.granted(kFine));
    EXPECT_TRUE(store.granted(kCoarse));
    EXPECT_EQ(store.state(kNotes), PermissionState::Denied);
    // An answer given meanwhile is saved, but the override still holds for the run.
    EXPECT_TRUE(store.set(kNotes, true));
    EXPECT_EQ(store.state(kNotes), PermissionState::Denied);
    store.grant(notes);  // the later override wins
    EXPECT_TRUE(store.granted(kNotes));
  }
  // The location line still says denied although the run saw it granted. Only the answer given
  // through set was added.
  EXPECT_EQ(file_text(), before + "android.permission.POST_NOTIFICATIONS=granted\n");
  // A new store starts without overrides, so the saved denial shows again and the coarse location
  // is unknown.
  PermissionStore again(path_);
  EXPECT_EQ(again.state(kFine), PermissionState::Denied);
  EXPECT_EQ(again.state(kCoarse), PermissionState::Unknown);
}

TEST_F(PermissionStoreTest, TheDefaultStoreFollowsTheDataFolderAndKeepsTheRunsOverrides) {
  // The data path is global to the process, so it is kept here and put back on the last line for
  // later tests.
  const std::string saved_path = engine::Application::persistent_data_path();
  fs::create_directory(dir_ / "a");
  fs::create_directory(dir_ / "b");
  std::ofstream(dir_ / "b" / "Permissions.sdat")
      << "android.permission.POST_NOTIFICATIONS=denied\n";

  engine::Application::set_persistent_data_path((dir_ / "a").string());
  PermissionStore& store = PermissionStore::current();
  const std::vector<std::string> storage = {std::string(kStorage)};
  // The override is made before the folder changes, to show below that it moves along while the
  // saved answer does not.
  store.grant(storage);
  EXPECT_TRUE(store.set(kFine, true));
  EXPECT_TRUE(fs::exists(dir_ / "a" / "Permissions.sdat"));

  engine::Application::set_persistent_data_path((dir_ / "b").string());
  // The store is asked for again after the path changes, since current is where the new folder is
  // noticed.
  PermissionStore& moved = PermissionStore::current();
  EXPECT_EQ(moved.path(), (dir_ / "b" / "Permissions.sdat").string());
  EXPECT_EQ(moved.state(kNotes), PermissionState::Denied);
  // This answer was saved in folder a, and folder b has its own file without it.
  EXPECT_EQ(moved.state(kFine), PermissionState::Unknown);
  EXPECT_TRUE(moved.granted(kStorage));

  PermissionStore mine(path_);
  // install returns the store that was installed before, or null while the default is in use.
  // Passing null brings the default back, which must happen before mine, a local, is destroyed.
  EXPECT_EQ(PermissionStore::install(&mine), nullptr);
  EXPECT_EQ(&PermissionStore::current(), &mine);
  EXPECT_EQ(PermissionStore::install(nullptr), &mine);
  engine::Application::set_persistent_data_path(saved_path);
}

TEST(PermissionShortNames, ListsBecomeAndroidNames) {
  struct Case {
    std::string_view list;
    std::vector<std::string_view> names;
    std::string_view error;  // a part of the error text; empty for a good list
  };
  // Names come out in the order of the list, location gives two, and repeats are dropped. Matching
  // is exact: a capital, a space after the comma or the full Android name makes the word unknown.
  const Case cases[] = {
      {"location", {kFine, kCoarse}, ""},
      {"notifications", {kNotes}, ""},
      {"storage", {kStorage}, ""},
      {"storage,location,notifications", {kStorage, kFine, kCoarse, kNotes}, ""},
      {"location,location", {kFine, kCoarse}, ""},
      {"", {}, "no permission named"},
      {"camera", {}, "unknown permission 'camera'"},
      {"location,,storage", {}, "an empty permission name in 'location,,storage'"},
      {"location,", {}, "an empty permission name"},
      {",location", {}, "an empty permission name"},
      {"Location", {}, "unknown permission 'Location'"},
      {"location, storage", {}, "unknown permission ' storage'"},
      {"android.permission.POST_NOTIFICATIONS", {}, "unknown permission"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::string error;
    std::vector<std::string> names = PermissionStore::parse_short_names(c.list, &error);
    // A bad list gives no names at all, not even those of its good words: "location,,storage"
    // yields an empty result.
    EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end()));
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_THAT(error, HasSubstr(c.error));
      // Whatever the mistake, the message also lists the accepted words.
      EXPECT_THAT(error, HasSubstr("(location, notifications or storage)"));
    }
  }
}

}  // namespace
}  // namespace qv::platform
