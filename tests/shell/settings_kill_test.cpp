// Saving the settings is crash-safe: a process killed at any moment of a save leaves the complete
// old file or the complete new one, and what a killed save leaves behind is cleared by the next
// save. A disk that fills up keeps the old file too.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "shell/settings_file.h"
#include "tests/shell/settings_fixture.h"

namespace qv {
namespace {

using namespace settings_test;

// Two records that differ in every field the app writes, so a mix of the two shows.
void RecordA() {
  AppData::position = {0.25f, -0.5f, 0};
  AppData::TimeZone = 1;
  AppData::Last_Time_Weth_Data_Colcted = 1.7e9;
  AppData::Lat = 21.4225f;
  AppData::Lon = 39.8262f;
  AppData::Map = 0;
  AppData::viewAngDelta = 12.5f;
  AppData::TotalHoursTimeSetup = 1.5;
  AppData::language = 0;
  AppData::CbodyFlags = 9;
}
void RecordB() {
  AppData::position = {-1.5f, 2.75f, 0};
  AppData::TimeZone = 2;
  AppData::Last_Time_Weth_Data_Colcted = 1.6e9;
  AppData::Lat = -33.86f;
  AppData::Lon = 151.21f;
  AppData::Map = 1;
  AppData::viewAngDelta = -100;
  AppData::TotalHoursTimeSetup = -24;
  AppData::language = 1;
  AppData::CbodyFlags = 127;
}

// Where the saving child is, shared with the parent.
struct SaveProgress {
  std::atomic<uint64_t> begun{0};
  std::atomic<uint64_t> done{0};
};

size_t Leftovers(const fs::path& folder) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    n += e.path().filename().string().starts_with("QorS.sdat.tmp-");
  return n;
}

TEST_F(SettingsFilesTest, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewFileWhole) {
  AppData::Restart();
  RecordA();
  ASSERT_TRUE(AppData::SaveData());
  const Bytes a = read_file(settings());
  RecordB();
  ASSERT_TRUE(AppData::SaveData());
  const Bytes b = read_file(settings());
  ASSERT_EQ(a.size(), 136u);
  ASSERT_EQ(b.size(), 136u);
  ASSERT_NE(a, b);

  void* shared = ::mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) SaveProgress;

  // Kills at random moments, from before the first save to deep into the loop; the seed is fixed
  // so a failure can be run again.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delay_us(0, 6000);
  constexpr int kKills = 200;
  int torn = 0, mid_save = 0, as_a = 0, as_b = 0, leftovers_seen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (uint64_t i = 0; i < 1'000'000; ++i) {
        if (i % 2 == 0)
          RecordA();
        else
          RecordB();
        progress->begun.fetch_add(1);
        AppData::SaveData();
        progress->done.fetch_add(1);
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
    mid_save += progress->begun.load() != progress->done.load();
    progress->begun = progress->done.load();

    const Bytes now = read_file(settings());
    if (now == a)
      ++as_a;
    else if (now == b)
      ++as_b;
    else
      ++torn;
    leftovers_seen += static_cast<int>(Leftovers(folder));
  }
  ::munmap(shared, sizeof(SaveProgress));
  std::printf(
      "%d kills, %d of them inside a save; the file was the old or the new record "
      "(%d A, %d B), torn %d; %d leftover temporary files seen after kills\n",
      kKills, mid_save, as_a, as_b, torn, leftovers_seen);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(as_a + as_b, kKills);
  EXPECT_GT(mid_save, 0) << "no kill landed inside a save: the test proved nothing";

  // The next start reads the whole record, not a leftover, and its save clears the leftovers.
  AppData::Restart();
  EXPECT_TRUE(AppData::language == 0 || AppData::language == 1);
  EXPECT_EQ(lines_with("out of its range"), 0u);
  EXPECT_EQ(Leftovers(folder), 0u);
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(SettingsFilesTest, LeftoversOfAKilledSaveGoButARunningSavesFileStays) {
  AppData::Restart();
  const Bytes before = read_file(settings());
  // A killed save's file: nobody holds its lock.
  const fs::path dead = folder / "QorS.sdat.tmp-Ab12Cd";
  write_file(dead, Bytes(60, 0x55));
  // Another process's save in progress: it holds the lock on its file.
  const fs::path running = folder / "QorS.sdat.tmp-Zz99yY";
  write_file(running, Bytes(20, 0x66));
  int sync[2];
  ASSERT_EQ(::pipe(sync), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    int fd = ::open(running.c_str(), O_RDONLY);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    char c = locked ? 'y' : 'n';
    if (::write(sync[1], &c, 1) != 1) ::_exit(1);
    ::pause();  // until killed
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(sync[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  // Names that only look alike are somebody else's.
  const fs::path backup = folder / "QorS.sdat.backup";
  write_file(backup, before);

  AppData::Map = 1;
  EXPECT_TRUE(AppData::SaveData());
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(backup));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(sync[0]);
  ::close(sync[1]);
  EXPECT_TRUE(AppData::SaveData());  // its owner is gone now
  EXPECT_FALSE(fs::exists(running));
  EXPECT_EQ(files_in_folder(), 2u);  // the settings and the look-alike
}

// A real full disk: a tiny memory file system mounted over the data folder in a mount namespace of
// a child process (root may mount; others get a user namespace where the kernel allows one).
TEST_F(SettingsFilesTest, AFullDiskKeepsTheOldFile) {
  enum : int { kPassed = 0, kNoMount = 77 };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (::unshare(flags) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,nr_inodes=16") != 0)
      ::_exit(kNoMount);
    int failures = 0;
    auto check = [&](bool ok, int bit) {
      if (!ok) failures |= 1 << bit;
    };
    AppData::Restart();
    const Bytes before = read_file(settings());
    check(before.size() == 136, 0);
    // Fill the data blocks: the new file cannot get its bytes.
    {
      std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
      const Bytes block(4096, 0xAA);
      while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
             std::fflush(filler) == 0) {
      }
      if (filler) std::fclose(filler);
    }
    AppData::Map = 1;
    AppData::language = 0;
    check(!AppData::SaveData(), 1);
    check(read_file(settings()) == before, 2);
    check(Leftovers(folder) == 0, 3);
    // Fill the file slots too: not even a temporary file can be made.
    fs::remove(folder / "filler");
    for (int i = 0; i < 64; ++i) {
      std::FILE* f = std::fopen((folder / ("slot" + std::to_string(i))).c_str(), "wb");
      if (!f) break;
      std::fclose(f);
    }
    check(!AppData::SaveData(), 4);
    check(read_file(settings()) == before, 5);
    check(lines_with("Settings not saved") == 2, 6);
    // Room again: the change is kept now.
    for (int i = 0; i < 64; ++i)
      fs::remove(folder / ("slot" + std::to_string(i)));
    check(AppData::SaveData(), 7);
    const Bytes after = read_file(settings());
    check(after.size() == 136 && i32(after, 80) == 1 && i32(after, 124) == 0, 8);
    ::_exit(failures == 0 ? kPassed : failures);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no private memory file system to fill";
  EXPECT_EQ(WEXITSTATUS(status), kPassed) << "failed checks, as bits";
}

}  // namespace
}  // namespace qv
