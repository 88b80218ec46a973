// The settings records against their files, read and written here with our own offsets.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tests/shell/settings_fixture.h"

namespace qv {
namespace {

using namespace settings_test;

TEST_F(SettingsFilesTest, FirstStartWritesTheDefaultsWithOneRunCounted) {
  // Restart() plays the part of a process start: it loads the settings, counts the run and saves,
  // so the file already exists when it is read below. With nothing on disk the count comes out as
  // 1.
  AppData::Restart();
  EXPECT_EQ(AppData::savePath, settings().string());
  Bytes b = read_file(settings());
  ASSERT_EQ(b.size(), 136u);
  EXPECT_EQ(f32(b, 0), 2.1f);
  EXPECT_EQ(i32(b, 4), 1);  // AppRun
  EXPECT_EQ(f32(b, 16), -0.4700623f);
  EXPECT_EQ(f32(b, 20), 0.7674578f);
  EXPECT_EQ(i32(b, 108), 1);   // DateDisplayFormat: day first
  EXPECT_EQ(i32(b, 124), -1);  // language: not chosen yet
  // The six checks above and these three loops together cover 34 four-byte words, which is the
  // whole 136 bytes, so a field that moved or picked up a stray value shows up somewhere. Offset
  // 24 is the float position.z; a float zero has the same bits as an integer zero.
  for (size_t at : {8, 12, 24, 28, 32, 36, 80, 84, 88, 92, 100, 120, 128, 132})
    EXPECT_EQ(i32(b, at), 0) << "offset " << at;
  for (size_t at : {40, 56, 64, 72, 112})
    EXPECT_EQ(f64(b, at), 0.0) << "offset " << at;
  for (size_t at : {48, 52, 96, 104})
    EXPECT_EQ(f32(b, at), 0.0f) << "offset " << at;
  AppData::EnsureStarted();  // once per process: no second count
  EXPECT_EQ(AppData::AppRun, 1);
}

TEST_F(SettingsFilesTest, EveryFieldSitsAtItsOffsetAndComesBackOnTheNextStart) {
  AppData::Restart();
  // The values set here all differ from their defaults, so a field that is skipped by the save or
  // by the next load cannot pass by accident. AppRun is left alone because the start has already
  // counted it.
  AppData::Version = 2.0f;
  AppData::IsRated = 2;
  AppData::FirstTimePlayingQ = 1;
  AppData::position = {0.25f, -0.5f, 0.125f};
  AppData::WelcomPage = 1;
  AppData::_12HTimeFormat = 1;
  AppData::TimeZone = 2;
  AppData::Last_Time_Weth_Data_Colcted = 1.7e9;
  AppData::Lat = 21.4225f;
  AppData::Lon = 39.8262f;
  AppData::Notifications_Time = {1.5, 2.5, 3.5};
  AppData::Map = 1;
  AppData::MoonResOptions = 1;
  AppData::TempretureType = 1;
  AppData::reserved = 77;
  AppData::viewAngDelta = -30.5f;
  AppData::WeatherDataElements = 41;
  AppData::AddedCustomTimeZoneHoures = 3.75f;
  AppData::DateDisplayFormat = 0;
  AppData::TotalHoursTimeSetup = -0.0125;
  AppData::SAFE_AREA = 1;
  AppData::language = 0;
  AppData::calendar = 1;
  AppData::CbodyFlags = 9;
  ASSERT_TRUE(AppData::SaveData());

  Bytes b = read_file(settings());
  ASSERT_EQ(b.size(), 136u);
  EXPECT_EQ(f32(b, 0), 2.0f);
  // Still 1: SaveData() on its own does not count a run, only a start does.
  EXPECT_EQ(i32(b, 4), 1);
  EXPECT_EQ(i32(b, 8), 2);
  EXPECT_EQ(i32(b, 12), 1);
  EXPECT_EQ(f32(b, 16), 0.25f);
  EXPECT_EQ(f32(b, 20), -0.5f);
  EXPECT_EQ(f32(b, 24), 0.125f);
  EXPECT_EQ(i32(b, 28), 1);
  EXPECT_EQ(i32(b, 32), 1);
  EXPECT_EQ(i32(b, 36), 2);
  // The double follows TimeZone without a gap, since 36 + 4 = 40 is already a multiple of 8. The
  // same holds at 112, right after the four bytes at 108.
  EXPECT_EQ(f64(b, 40), 1.7e9);
  EXPECT_EQ(f32(b, 48), 21.4225f);
  EXPECT_EQ(f32(b, 52), 39.8262f);
  EXPECT_EQ(f64(b, 56), 1.5);
  EXPECT_EQ(f64(b, 64), 2.5);
  EXPECT_EQ(f64(b, 72), 3.5);
  EXPECT_EQ(i32(b, 80), 1);
  EXPECT_EQ(i32(b, 84), 1);
  EXPECT_EQ(i32(b, 88), 1);
  EXPECT_EQ(i32(b, 92), 77);
  EXPECT_EQ(f32(b, 96), -30.5f);
  EXPECT_EQ(i32(b, 100), 41);
  EXPECT_EQ(f32(b, 104), 3.75f);
  EXPECT_EQ(i32(b, 108), 0);
  EXPECT_EQ(f64(b, 112), -0.0125);
  EXPECT_EQ(i32(b, 120), 1);
  EXPECT_EQ(i32(b, 124), 0);
  EXPECT_EQ(i32(b, 128), 1);
  EXPECT_EQ(i32(b, 132), 9);

  AppData::Restart();  // the next process
  EXPECT_EQ(AppData::AppRun, 2);
  EXPECT_EQ(AppData::Version, 2.0f);
  EXPECT_EQ(AppData::position, (engine::Vec3{0.25f, -0.5f, 0.125f}));
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, 1.7e9);
  EXPECT_EQ(AppData::Notifications_Time[2], 3.5);
  EXPECT_EQ(AppData::TotalHoursTimeSetup, -0.0125);
  EXPECT_EQ(AppData::language, 0);
  EXPECT_EQ(AppData::CbodyFlags, 9);
  // The start saves the raised count itself, so the file holds 2 without a further SaveData().
  EXPECT_EQ(i32(read_file(settings()), 4), 2);
}

TEST_F(SettingsFilesTest, AnOlderShorterFileKeepsItsFieldsAndGainsTheNewDefaults) {
  // The put helpers fill skipped bytes with zero, so fields not set here, such as position.y at
  // 20, are present in the old file with the value 0. They are not missing.
  Bytes old;
  put_f32(old, 0, 2.0f);
  put_i32(old, 4, 41);
  put_f32(old, 16, 0.3f);
  put_i32(old, 36, 1);
  put_f64(old, 40, 123456.5);
  put_i32(old, 88, 1);
  put_f32(old, 96, 12.5f);
  put_i32(old, 100, 40);  // WeatherDataElements: the last field of the older layout
  // The last field starts at 100 and takes 4 bytes, so the old file ends at 104, exactly where
  // AddedCustomTimeZoneHoures begins in the full layout.
  ASSERT_EQ(old.size(), 104u);
  write_file(settings(), old);

  AppData::Restart();
  EXPECT_EQ(AppData::Version, 2.0f);
  EXPECT_EQ(AppData::AppRun, 42);
  EXPECT_EQ(AppData::position.x, 0.3f);
  EXPECT_EQ(AppData::TimeZone, 1);
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, 123456.5);
  EXPECT_EQ(AppData::TempretureType, 1);
  EXPECT_EQ(AppData::viewAngDelta, 12.5f);
  EXPECT_EQ(AppData::WeatherDataElements, 40);
  EXPECT_EQ(AppData::AddedCustomTimeZoneHoures, 0.0f);
  // This default of 1, and the -1 of language below, tell a real default apart from mere zero
  // filling of the missing tail.
  EXPECT_EQ(AppData::DateDisplayFormat, 1);
  EXPECT_EQ(AppData::TotalHoursTimeSetup, 0.0);
  EXPECT_EQ(AppData::SAFE_AREA, 0);
  EXPECT_EQ(AppData::language, -1);
  EXPECT_EQ(AppData::calendar, 0);
  EXPECT_EQ(AppData::CbodyFlags, 0);
  Bytes now = read_file(settings());
  ASSERT_EQ(now.size(), 136u);  // rewritten in the full layout
  EXPECT_EQ(i32(now, 108), 1);
  EXPECT_EQ(i32(now, 100), 40);
}

TEST_F(SettingsFilesTest, EmptyCutOrUnreadableFilesFallBackFieldByField) {
  Bytes full;
  put_f32(full, 0, 1.5f);
  put_i32(full, 4, 7);
  put_f64(full, 40, 99.0);
  put_f32(full, 48, 45.0f);
  put_f32(full, 52, 10.0f);
  // Writing the last field brings `full` to 136 bytes with zeros in the gaps. DateDisplayFormat
  // and language are therefore 0 here, not their defaults.
  put_i32(full, 132, 127);
  struct Case {
    const char* name;
    size_t keep;  // bytes of `full` written
    float version;
    // The count after the start: the stored 7 becomes 8, while a file too short to hold the field
    // starts from the default and gives 1.
    int32_t run;
    double weather;
    float lat;
  };
  const Case cases[] = {
      {"empty", 0, 2.1f, 1, 0, 0},
      {"inside the first field", 3, 2.1f, 1, 0, 0},
      {"inside Lat", 50, 1.5f, 8, 99.0, 0},  // Lat and everything after keep their defaults
      {"long file", 200, 1.5f, 8, 99.0, 45.0f},
  };
  for (const Case& c : cases) {
    Bytes b = full;
    // Cuts or pads. With 50 bytes only two of the four bytes of Lat (48 to 51) remain, yet the
    // weather time at 40 to 47 is whole and is kept. With 200 the record gains 64 zero bytes at
    // its end, which the next save drops.
    b.resize(c.keep);
    write_file(settings(), b);
    AppData::Restart();
    EXPECT_EQ(AppData::Version, c.version) << c.name;
    EXPECT_EQ(AppData::AppRun, c.run) << c.name;
    EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, c.weather) << c.name;
    EXPECT_EQ(AppData::Lat, c.lat) << c.name;
    EXPECT_EQ(read_file(settings()).size(), 136u) << c.name;
  }
  // A folder where the file should be: nothing to read, nothing replaced, the run goes on.
  fs::remove(settings());
  fs::create_directory(settings());
  AppData::Restart();
  EXPECT_EQ(AppData::AppRun, 1);
  EXPECT_EQ(AppData::language, -1);
  EXPECT_FALSE(AppData::SaveData());
  EXPECT_TRUE(fs::is_directory(settings()));
  // The folder standing in for the file is itself the one entry counted.
  EXPECT_EQ(files_in_folder(), 1u);  // no temporary file left behind
}

TEST_F(SettingsFilesTest, TheReservedFieldSurvivesBitForBit) {
  Bytes b(136, 0);
  // The top bit is set, so the value is negative as an int32_t. It is compared through le() below
  // as unsigned bits, where no sign gets in the way.
  put_i32(b, 92, static_cast<int32_t>(0xDEADBEEF));
  write_file(settings(), b);
  AppData::Restart();
  // Changing another field shows that the save really wrote the record, and that the reserved
  // bytes passed through memory instead of just staying untouched on disk.
  AppData::Map = 1;
  ASSERT_TRUE(AppData::SaveData());
  Bytes now = read_file(settings());
  EXPECT_EQ(le(now, 92, 4), 0xDEADBEEFu);
  EXPECT_EQ(i32(now, 80), 1);
}

// A disk that fills up in the middle of the save: the file size limit stops the write after 64
// bytes, for root as for anyone.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and the code under test has to handle it.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit now = old_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    now.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &now);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the signal handler does, so no write can meet the low limit
    // while the signal is deadly again. Both settings belong to the whole process, hence the short
    // scopes around the saves.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int);
};

TEST_F(SettingsFilesTest, ASaveThatFailsMidwayKeepsTheOldFileAndSaysSo) {
  AppData::Restart();
  const Bytes before = read_file(settings());
  AppData::TempretureType = 1;
  bool saved;
  {
    // The record takes 136 bytes, so a limit of 64 lets the write start but not finish. The block
    // ends before the checks, which then run without the limit.
    FileSizeLimit full_disk(64);
    saved = AppData::SaveData();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(read_file(settings()), before);
  EXPECT_EQ(AppData::TempretureType, 1);  // the record in memory stays as it is
  EXPECT_EQ(files_in_folder(), 1u);
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("Settings not saved")));
  EXPECT_TRUE(AppData::SaveData());  // room again: the change is kept now
  EXPECT_EQ(i32(read_file(settings()), 88), 1);
}

// Saves into a folder this process may not write to. Root may write anywhere, so as root the save
// runs in a child process that has given up root.
bool SaveWithoutWriteAccess(const fs::path& folder) {
  if (::geteuid() != 0) {
    // Without the write bit on the folder no entry can be created, renamed or removed in it, even
    // though the settings file itself stays writable. The full rights return before the function
    // does, so that the fixture can clean up.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    bool saved = AppData::SaveData();
    fs::permissions(folder, fs::perms::owner_all);
    return saved;
  }
  // The folder belongs to root here, so the child, once it has given up root, falls under the
  // rights for others: it may list and enter the folder but not write.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because after setuid() the process no longer has the right to change
    // it. The exit code carries the result: 2 for rights not dropped, 1 for saved, 0 for refused.
    // _exit() ends the child without running the test's cleanup, which would delete the parent's
    // folder.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(!dropped ? 2 : AppData::SaveData() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not give up root";
  return WEXITSTATUS(status) == 1;
}

TEST_F(SettingsFilesTest, ASaveIntoAReadOnlyFolderKeepsTheOldFileAndSaysSo) {
  AppData::Restart();
  const Bytes before = read_file(settings());
  AppData::Map = 1;
  EXPECT_FALSE(SaveWithoutWriteAccess(folder));
  EXPECT_EQ(read_file(settings()), before);
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(SettingsFilesTest, WallpaperCounterGrowsByOnePerSaveAndFailedSavesDoNotCount) {
  EXPECT_FALSE(WallpaperData::LoadData());  // no file yet: nothing changes
  // The fixture calls WallpaperData::Restart() before the test body, so the count starts at 0
  // here.
  EXPECT_EQ(WallpaperData::SavedCount, 0.0f);
  WallpaperData::ZoomLevel = 0.75f;
  WallpaperData::Zoom_Position_X = -1.25f;
  WallpaperData::Zoom_Position_Y = 2.5f;
  WallpaperData::EularRotation = 90;
  ASSERT_TRUE(WallpaperData::SaveData());
  Bytes b = read_file(wallpaper());
  ASSERT_EQ(b.size(), 20u);
  EXPECT_EQ(f32(b, 0), 1.0f);
  EXPECT_EQ(f32(b, 4), 0.75f);
  EXPECT_EQ(f32(b, 8), -1.25f);
  EXPECT_EQ(f32(b, 12), 2.5f);
  EXPECT_EQ(f32(b, 16), 90.0f);
  ASSERT_TRUE(WallpaperData::SaveData());
  EXPECT_EQ(f32(read_file(wallpaper()), 0), 2.0f);
  {
    // The record is five floats, 20 bytes, so the write stops after the second field. The count
    // must stay at 2 both in memory and on disk, or the next good save would skip a number.
    FileSizeLimit full_disk(8);
    EXPECT_FALSE(WallpaperData::SaveData());
  }
  EXPECT_EQ(WallpaperData::SavedCount, 2.0f);
  EXPECT_EQ(f32(read_file(wallpaper()), 0), 2.0f);

  // Clears the values in memory, so that what is checked after the load can only have come from
  // the file.
  WallpaperData::Restart();
  ASSERT_TRUE(WallpaperData::LoadData());
  EXPECT_EQ(WallpaperData::SavedCount, 2.0f);
  EXPECT_EQ(WallpaperData::EularRotation, 90.0f);
}

TEST_F(SettingsFilesTest, AShortWallpaperFileKeepsWhatWasReadAndTheEarlierRest) {
  Bytes b;
  put_f32(b, 0, 5.0f);
  put_f32(b, 4, 0.5f);
  // The file is now 9 bytes long: two whole floats and one byte of Zoom_Position_X, which does not
  // count as read.
  b.push_back(0);  // a cut third field
  write_file(wallpaper(), b);
  WallpaperData::Zoom_Position_X = 3;
  WallpaperData::EularRotation = 45;
  EXPECT_FALSE(WallpaperData::LoadData());
  EXPECT_EQ(WallpaperData::SavedCount, 5.0f);
  EXPECT_EQ(WallpaperData::ZoomLevel, 0.5f);
  // Unlike the settings record, fields the short file lacks keep what memory held before the load
  // and do not fall back to defaults. The load still returns false, although the first two fields
  // were taken.
  EXPECT_EQ(WallpaperData::Zoom_Position_X, 3.0f);
  EXPECT_EQ(WallpaperData::EularRotation, 45.0f);
}

}  // namespace
}  // namespace qv
