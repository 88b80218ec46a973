// Settings files as a damaged disk, another program or a prankster leaves them: every value out of
// its field's range gives way to the default with a line naming the field, everything else is kept,
// and a file that is there but cannot be read is never replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/shell/settings_fixture.h"

namespace qv {
namespace {

using namespace settings_test;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaN64 = std::numeric_limits<double>::quiet_NaN();

// These three helpers turn one value into its stored bytes, so that the tables below can mix
// integers, floats and doubles in one column and keep NaN bits as they are.
Bytes I32(int32_t v) {
  Bytes b;
  put_i32(b, 0, v);
  return b;
}
Bytes F32(float v) {
  Bytes b;
  put_f32(b, 0, v);
  return b;
}
Bytes F64(double v) {
  Bytes b;
  put_f64(b, 0, v);
  return b;
}
void put_bytes(Bytes& file, size_t at, const Bytes& value) {
  // Overwrites in place and does not grow the file, unlike put(): `at` plus the size of the value
  // must lie within it.
  std::copy(value.begin(), value.end(), file.begin() + static_cast<ptrdiff_t>(at));
}

// A whole record of usable values, none of them the default.
Bytes good_record() {
  // Starts at full size, so the writes below only fill it in. The tests count on AppRun being 41
  // here, since one start then saves 42.
  Bytes b(136, 0);
  put_f32(b, 0, 2.0f);
  put_i32(b, 4, 41);  // AppRun
  put_i32(b, 8, 1);
  put_i32(b, 12, 1);
  put_f32(b, 16, 0.25f);
  put_f32(b, 20, -0.5f);
  put_f32(b, 24, 0.125f);
  put_i32(b, 28, 1);
  put_i32(b, 32, 1);
  put_i32(b, 36, 2);
  put_f64(b, 40, 1.7e9);
  put_f32(b, 48, 21.4225f);
  put_f32(b, 52, 39.8262f);
  put_f64(b, 56, 1.5);
  put_f64(b, 64, 2.5);
  put_f64(b, 72, 3.5);
  put_i32(b, 80, 1);
  put_i32(b, 84, 1);
  put_i32(b, 88, 1);
  put_i32(b, 92, static_cast<int32_t>(0xDEADBEEF));
  put_f32(b, 96, -30.5f);
  put_i32(b, 100, 41);
  put_f32(b, 104, 3.75f);
  put_i32(b, 108, 0);
  put_f64(b, 112, 26.5);
  put_i32(b, 120, 1);
  put_i32(b, 124, 0);
  put_i32(b, 128, 1);
  put_i32(b, 132, 9);
  return b;
}

// The file's layout, as this test knows it.
struct Slot {
  // The width is 4 or 8 and is handed to le(), which lets one loop compare fields of both sizes.
  size_t at, width;
  const char* name;
};
// The slots follow one another without gaps, from 0 to 132 + 4 = 136. The names must match the
// log's spelling, because the random test searches for the name followed by " = ".
const Slot kLayout[] = {
    {0, 4, "Version"},
    {4, 4, "AppRun"},
    {8, 4, "IsRated"},
    {12, 4, "FirstTimePlayingQ"},
    {16, 4, "position.x"},
    {20, 4, "position.y"},
    {24, 4, "position.z"},
    {28, 4, "WelcomPage"},
    {32, 4, "_12HTimeFormat"},
    {36, 4, "TimeZone"},
    {40, 8, "Last_Time_Weth_Data_Colcted"},
    {48, 4, "Lat"},
    {52, 4, "Lon"},
    {56, 8, "Notifications_Time[0]"},
    {64, 8, "Notifications_Time[1]"},
    {72, 8, "Notifications_Time[2]"},
    {80, 4, "Map"},
    {84, 4, "MoonResOptions"},
    {88, 4, "TempretureType"},
    {92, 4, "reserved"},
    {96, 4, "viewAngDelta"},
    {100, 4, "WeatherDataElements"},
    {104, 4, "AddedCustomTimeZoneHoures"},
    {108, 4, "DateDisplayFormat"},
    {112, 8, "TotalHoursTimeSetup"},
    {120, 4, "SAFE_AREA"},
    {124, 4, "language"},
    {128, 4, "calendar"},
    {132, 4, "CbodyFlags"},
};

using HostileSettingsTest = SettingsFilesTest;

TEST_F(HostileSettingsTest, AValueOutOfItsRangeTakesTheDefaultAndTheLogNamesIt) {
  struct Case {
    const char* what;
    size_t at;
    // `bad` and `fallback` have the same width, that of the field at `at`; a longer one would
    // spill into the next field.
    Bytes bad;
    Bytes fallback;  // the field's default
    const char* field;
  };
  // Some of the numbers: a year is taken as 365.25 * 24 = 8766 hours, so 8766 * 9000 is a clock
  // correction of nine thousand years. 0.3 is not a multiple of 0.25 and so fails as a custom zone
  // although it is small. 128 is one past 127, the value with the seven lowest bits set.
  const Case cases[] = {
      {"map turn NaN", 96, F32(kNaN), F32(0), "viewAngDelta"},
      {"map turn +inf", 96, F32(kInf), F32(0), "viewAngDelta"},
      {"map turn -inf", 96, F32(-kInf), F32(0), "viewAngDelta"},
      {"custom zone NaN", 104, F32(kNaN), F32(0), "AddedCustomTimeZoneHoures"},
      {"custom zone huge", 104, F32(1e30f), F32(0), "AddedCustomTimeZoneHoures"},
      {"custom zone beyond any zone", 104, F32(-41), F32(0), "AddedCustomTimeZoneHoures"},
      {"custom zone off the quarter hours", 104, F32(0.3f), F32(0), "AddedCustomTimeZoneHoures"},
      {"clock correction NaN", 112, F64(kNaN64), F64(0), "TotalHoursTimeSetup"},
      {"clock correction huge", 112, F64(1e300), F64(0), "TotalHoursTimeSetup"},
      {"clock correction -inf", 112, F64(-std::numeric_limits<double>::infinity()), F64(0),
       "TotalHoursTimeSetup"},
      {"clock correction past year 9999", 112, F64(8766.0 * 9000), F64(0), "TotalHoursTimeSetup"},
      {"clock correction before year 1", 112, F64(-8766.0 * 2100), F64(0), "TotalHoursTimeSetup"},
      {"language unknown", 124, I32(594685496), I32(-1), "language"},
      {"language -2", 124, I32(-2), I32(-1), "language"},
      {"zone mode 3", 36, I32(3), I32(0), "TimeZone"},
      {"zone mode -1", 36, I32(-1), I32(0), "TimeZone"},
      {"calendar 2", 128, I32(2), I32(0), "calendar"},
      {"date order 2", 108, I32(2), I32(1), "DateDisplayFormat"},
      {"temperature unit 2", 88, I32(2), I32(0), "TempretureType"},
      {"map picture 2", 80, I32(2), I32(0), "Map"},
      {"safe area -1", 120, I32(-1), I32(0), "SAFE_AREA"},
      {"moon resolution 7", 84, I32(7), I32(0), "MoonResOptions"},
      {"rate-me state 3", 8, I32(3), I32(0), "IsRated"},
      {"tutorial flag 2", 12, I32(2), I32(0), "FirstTimePlayingQ"},
      {"welcome flag -1", 28, I32(-1), I32(0), "WelcomPage"},
      {"body flags past Saturn", 132, I32(128), I32(0), "CbodyFlags"},
      {"body flags negative", 132, I32(-1), I32(0), "CbodyFlags"},
      {"pin far off the map", 16, F32(-3.9e30f), F32(-0.4700623f), "position.x"},
      {"pin NaN", 20, F32(kNaN), F32(0.7674578f), "position.y"},
      {"pin depth inf", 24, F32(kInf), F32(0), "position.z"},
      {"latitude 91", 48, F32(91), F32(0), "Lat"},
      {"latitude NaN", 48, F32(kNaN), F32(0), "Lat"},
      {"longitude -180.5", 52, F32(-180.5f), F32(0), "Lon"},
      {"version NaN", 0, F32(kNaN), F32(2.1f), "Version"},
      {"carried time inf", 64, F64(std::numeric_limits<double>::infinity()), F64(0),
       "Notifications_Time[1]"},
      {"weather time NaN", 40, F64(kNaN64), F64(0), "Last_Time_Weth_Data_Colcted"},
      {"weather time before 1970", 40, F64(-5), F64(0), "Last_Time_Weth_Data_Colcted"},
      {"weather time in year 33000", 40, F64(1e12), F64(0), "Last_Time_Weth_Data_Colcted"},
      {"weather records -1", 100, I32(-1), I32(0), "WeatherDataElements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count of lines below has to cover this one start alone, so the lines of earlier cases
    // must go.
    log.clear();
    Bytes file = good_record();
    put_bytes(file, c.at, c.bad);
    write_file(settings(), file);
    AppData::Restart();

    // The whole file is compared, byte for byte, so the test also proves that the 28 other fields
    // came through the repair unchanged.
    Bytes expected = good_record();
    put_bytes(expected, c.at, c.fallback);
    put_i32(expected, 4, 42);  // the start counted
    EXPECT_EQ(read_file(settings()), expected);
    // One line has to name the field and one line in all has to complain, so a second field
    // reported by mistake would fail the next check.
    EXPECT_EQ(lines_with(std::string(c.field) + " = "), 1u);
    EXPECT_EQ(lines_with("out of its range"), 1u);
  }
  // A negative run count starts again; the largest stays where it is, and every start from one
  // below it on saves a count the next start reads back.
  log.clear();
  Bytes file = good_record();
  put_i32(file, 4, -375577203);
  write_file(settings(), file);
  AppData::Restart();
  // The negative count is replaced by the default before this start is counted, which gives 1.
  EXPECT_EQ(AppData::AppRun, 1);
  EXPECT_EQ(lines_with("AppRun = -375577203"), 1u);
  const int32_t largest = std::numeric_limits<int32_t>::max();
  // The file is written once, ahead of the loop. The first start raises the count to the largest
  // value, and the other two read that value back and leave it there, since adding one would
  // overflow.
  put_i32(file, 4, largest - 1);
  write_file(settings(), file);
  for (int start = 0; start < 3; ++start) {
    log.clear();
    AppData::Restart();
    EXPECT_EQ(AppData::AppRun, largest) << start;
    // Reaching the largest count is not an error, so no line may mention the field.
    EXPECT_EQ(lines_with("AppRun"), 0u) << start;
  }
}

TEST_F(HostileSettingsTest, ValuesAtTheEdgesOfTheirRangesAreKept) {
  struct Case {
    const char* what;
    size_t at;
    Bytes value;
    Bytes stored;  // as the next save writes it
  };
  // These are the other side of the limits in the test above: -40.75 hours is kept where -41 is
  // refused, and 127 where 128 is. Only the last two rows are stored differently from how they
  // were written: 400 - 360 = 40, and -725.5 + 720 = -5.5, with the sign kept.
  const Case cases[] = {
      {"language not chosen", 124, I32(-1), I32(-1)},
      {"English", 124, I32(1), I32(1)},
      {"zone of the pin", 36, I32(2), I32(2)},
      {"any non-zero is the 24-hour clock", 32, I32(594685496), I32(594685496)},
      {"custom hours far west", 104, F32(-40.75f), F32(-40.75f)},
      {"custom hours far east", 104, F32(38.75f), F32(38.75f)},
      {"a thousand years ahead", 112, F64(8766.0 * 1000), F64(8766.0 * 1000)},
      {"all seven bodies", 132, I32(127), I32(127)},
      {"reserved all ones", 92, I32(-1), I32(-1)},
      {"south pole", 48, F32(-90), F32(-90)},
      {"date line", 52, F32(180), F32(180)},
      {"weather never", 40, F64(0), F64(0)},
      // The map's turn is kept within one turn: the same rotation.
      {"map turned past a turn", 96, F32(400), F32(40)},
      {"map turned back twice", 96, F32(-725.5f), F32(-5.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Bytes file = good_record();
    put_bytes(file, c.at, c.value);
    write_file(settings(), file);
    AppData::Restart();
    Bytes expected = good_record();
    put_bytes(expected, c.at, c.stored);
    put_i32(expected, 4, 42);
    EXPECT_EQ(read_file(settings()), expected);
    // Folding the turn into range is a normal step and must not be logged as a bad value.
    EXPECT_EQ(lines_with("out of its range"), 0u);
  }
}

TEST_F(HostileSettingsTest, AShortFileChecksTheFieldsItHoldsAndDefaultsTheRestQuietly) {
  Bytes file = good_record();
  put_f32(file, 0, kNaN);
  put_i32(file, 36, 7);  // TimeZone
  // Two of the four bytes of Lat remain. Version and TimeZone lie before the cut, so their bad
  // values are seen and reported, while the weather time, which ends at byte 48, is read whole.
  file.resize(50);       // ends inside Lat
  write_file(settings(), file);
  AppData::Restart();
  EXPECT_EQ(AppData::Version, 2.1f);
  EXPECT_EQ(AppData::TimeZone, 0);
  EXPECT_EQ(AppData::AppRun, 42);
  EXPECT_EQ(AppData::Last_Time_Weth_Data_Colcted, 1.7e9);
  EXPECT_EQ(AppData::Lat, 0.0f);
  EXPECT_EQ(AppData::language, -1);
  // Two lines for the two bad values and none for the missing tail: a field that is absent is not
  // a field out of range.
  EXPECT_EQ(lines_with("out of its range"), 2u);
  EXPECT_EQ(lines_with("Version = nan"), 1u);
  EXPECT_EQ(lines_with("TimeZone = 7"), 1u);
}

// Random files: whatever a start keeps is usable, what it does not keep is named in the log, and
// the next start finds nothing to complain about.
TEST_F(HostileSettingsTest, RandomBytesLeaveAUsableRecordAndEveryReplacedFieldIsNamed) {
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing file number
  // points to the same bytes on the next run.
  std::mt19937 random(20240229);
  for (int file_no = 0; file_no < 64; ++file_no) {
    SCOPED_TRACE("random file " + std::to_string(file_no));
    Bytes raw(136);
    for (uint8_t& b : raw)
      b = static_cast<uint8_t>(random());
    write_file(settings(), raw);
    log.clear();
    AppData::Restart();

    EXPECT_TRUE(std::isfinite(AppData::Version));
    EXPECT_GE(AppData::AppRun, 1);
    EXPECT_THAT(AppData::IsRated, ::testing::AnyOf(0, 1, 2));
    EXPECT_THAT(AppData::TimeZone, ::testing::AnyOf(0, 1, 2));
    EXPECT_THAT(AppData::language, ::testing::AnyOf(-1, 0, 1));
    for (int32_t flag : {AppData::FirstTimePlayingQ, AppData::WelcomPage, AppData::Map,
                         AppData::MoonResOptions, AppData::TempretureType,
                         AppData::DateDisplayFormat, AppData::SAFE_AREA, AppData::calendar})
      EXPECT_THAT(flag, ::testing::AnyOf(0, 1));
    EXPECT_THAT(AppData::CbodyFlags, ::testing::AllOf(::testing::Ge(0), ::testing::Le(127)));
    EXPECT_GE(AppData::WeatherDataElements, 0);
    for (float v : {AppData::position.x, AppData::position.y, AppData::position.z})
      EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 100) << v;
    // A NaN makes these comparisons false, so the range checks also catch it without a separate
    // isfinite().
    EXPECT_TRUE(AppData::Lat >= -90 && AppData::Lat <= 90) << AppData::Lat;
    EXPECT_TRUE(AppData::Lon >= -180 && AppData::Lon <= 180) << AppData::Lon;
    EXPECT_TRUE(std::fabs(AppData::viewAngDelta) < 360) << AppData::viewAngDelta;
    EXPECT_TRUE(std::isfinite(AppData::AddedCustomTimeZoneHoures));
    EXPECT_TRUE(std::isfinite(AppData::TotalHoursTimeSetup));
    EXPECT_TRUE(std::isfinite(AppData::Last_Time_Weth_Data_Colcted));
    for (double t : AppData::Notifications_Time)
      EXPECT_TRUE(std::isfinite(t));

    // A field the start changed is named once; a field it kept is not named.
    const Bytes stored = read_file(settings());
    ASSERT_EQ(stored.size(), 136u);
    EXPECT_EQ(le(stored, 92, 4), le(raw, 92, 4));  // reserved, bit for bit
    for (const Slot& s : kLayout) {
      const std::string named = std::string(s.name) + " = ";
      // These two may change on disk without a log line: a good run count is raised by one, and a
      // finite turn is folded into one turn. They get checks of their own after the loop.
      if (s.at == 4 || s.at == 96) continue;  // counted and turned below
      // Changed bytes mean the value was refused, since a kept value is written back with the same
      // bits. The check works both ways: a silent replacement fails, and so does a complaint about
      // a field that was kept.
      const bool changed = le(stored, s.at, s.width) != le(raw, s.at, s.width);
      EXPECT_EQ(lines_with(named), changed ? 1u : 0u) << s.name;
    }
    const int32_t run = i32(raw, 4);
    // When the log names the field, the stored count was refused and the start counted from the
    // default, giving 1. Otherwise the count is the stored one plus one.
    EXPECT_EQ(AppData::AppRun, lines_with("AppRun = ") ? 1 : run + 1);
    const float turn = f32(raw, 96);
    EXPECT_EQ(AppData::viewAngDelta,
              lines_with("viewAngDelta = ") ? 0.0f : std::fmod(turn, 360.0f));

    // What was saved is usable as it is.
    log.clear();
    // Loads the file that the start above saved. A repair that wrote another value out of range
    // would show up here.
    AppData::Restart();
    EXPECT_EQ(lines_with("out of its range"), 0u);
  }
}

// What a start reports, from a child process (so it can run without root's rights).
struct StartOutcome {
  // The struct goes through a pipe as raw bytes, so it may hold plain values only; a string or a
  // vector would arrive as a pointer into the child's memory.
  int32_t app_run;
  int32_t language;
  float pin_x;
  bool saved;
  int cannot_read_lines;
  int not_saved_lines;
};

// Runs `f` in a child process, as nobody when `drop_root` and we are root; its result comes back
// through a pipe.
template <class Outcome, class F>
Outcome InChild(bool drop_root, F&& f) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The group is dropped before the user, because afterwards the right to do so is gone. When
    // the tests do not run as root nothing needs dropping, and the call goes on with the rights it
    // has.
    if (drop_root && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    // `f` works on the child's copy of memory. Neither the static records nor the log lines it
    // changes reach the parent, so everything a test wants to check has to be in the outcome.
    Outcome o = f();
    // The outcome is far smaller than a pipe's buffer, so the child can write it in one go and
    // exit without waiting for the parent to read.
    const bool sent = ::write(fds[1], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
    ::_exit(sent ? 0 : 3);
  }
  ::close(fds[1]);
  Outcome o{};
  // The parent's own write end must be closed by now. If the child ends without writing, the read
  // then returns 0 and the outcome stays zeroed; with that end still open it would wait forever.
  const ssize_t n = ::read(fds[0], &o, sizeof o);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit code 2 means the rights could not be dropped and 3 that the outcome was not sent in full.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(n, static_cast<ssize_t>(sizeof o));
  return o;
}

enum class Blocker { Folder, Fifo, Device, FailingRead, NoPermission };
struct Unreadable {
  const char* what;
  Blocker kind;
  bool as_nobody;  // the case needs a process without root's rights
};
// Only the last case needs the rights dropped, because root may read a file whatever its
// permission bits say. The others fail for root as well.
const Unreadable kUnreadable[] = {
    {"a folder in its place", Blocker::Folder, false},
    {"a FIFO in its place", Blocker::Fifo, false},
    {"a device in its place", Blocker::Device, false},
    {"a file whose reading fails", Blocker::FailingRead, false},
    {"a file we may not read", Blocker::NoPermission, true},
};

// Puts the case in place of `file` (which holds `record` where a file is involved).
void PutUnreadable(const Unreadable& c, const fs::path& folder, const fs::path& file,
                   const Bytes& record) {
  // The folder must exist and have nothing at `file` yet, as creating the FIFO or a link over an
  // existing entry fails.
  switch (c.kind) {
    case Blocker::Folder:
      fs::create_directory(file);
      break;
    case Blocker::Fifo:
      // A plain open of a FIFO for reading waits until somebody opens it for writing, and nobody
      // does here, so a load that did that would hang.
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      break;
    case Blocker::Device:
      // This device gives zeros without end, so reading until the end of the file would not
      // finish.
      fs::create_symlink("/dev/zero", file);
      break;
    case Blocker::FailingRead:
      // Reading this process's memory at address 0 fails with EIO, for root too.
      fs::create_symlink("/proc/self/mem", file);
      break;
    case Blocker::NoPermission:
      write_file(file, record);
      fs::permissions(file, fs::perms::none);
      // Anyone may write the folder: only the refusal to replace the file keeps it.
      fs::permissions(folder, fs::perms::all);
      break;
  }
}

// The thing in place of `file` is still what PutUnreadable() made.
void ExpectUntouched(const Unreadable& c, const fs::path& file, const Bytes& record) {
  struct stat st {};
  // lstat() looks at the entry itself and does not follow links, so a link replaced by a regular
  // file is noticed.
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  switch (c.kind) {
    case Blocker::Folder:
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      break;
    case Blocker::Fifo:
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
      break;
    case Blocker::Device:
      EXPECT_EQ(fs::read_symlink(file), "/dev/zero");
      break;
    case Blocker::FailingRead:
      EXPECT_EQ(fs::read_symlink(file), "/proc/self/mem");
      break;
    case Blocker::NoPermission:
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0u);
      // The permission bits are checked first, then opened up so that the contents can be
      // compared. This changes the file, so it has to stay the last step.
      fs::permissions(file, fs::perms::owner_read);
      EXPECT_EQ(read_file(file), record);
      break;
  }
}

TEST_F(HostileSettingsTest, ASettingsFileThatCannotBeReadIsNeverReplaced) {
  const Bytes record = good_record();  // the user's place and language among them
  for (const Unreadable& c : kUnreadable) {
    SCOPED_TRACE(c.what);
    // The cases share one test and so one folder. It is emptied for each of them, which also
    // removes the open permissions the last case sets.
    fs::remove_all(folder);
    fs::create_directories(folder);
    PutUnreadable(c, folder, settings(), record);
    log.clear();
    const StartOutcome o = InChild<StartOutcome>(c.as_nobody, [this] {
      AppData::Restart();
      StartOutcome r{};
      r.app_run = AppData::AppRun;
      r.language = AppData::language;
      r.pin_x = AppData::position.x;
      r.saved = AppData::SaveData();
      // Counted after the save, so a second complaint about reading, made while saving, would
      // raise the number to 2.
      r.cannot_read_lines = static_cast<int>(lines_with("cannot be read"));
      r.not_saved_lines = static_cast<int>(lines_with("Settings not saved"));
      return r;
    });
    EXPECT_EQ(o.app_run, 1);  // the defaults, in memory
    EXPECT_EQ(o.language, -1);
    EXPECT_EQ(o.pin_x, -0.4700623f);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.cannot_read_lines, 1);  // said once, at the start
    EXPECT_EQ(o.not_saved_lines, 1);    // and by the save that was refused
    ExpectUntouched(c, settings(), record);
    EXPECT_EQ(files_in_folder(), 1u);  // no temporary file left behind
  }
}

struct WallpaperOutcome {
  // Sent through the pipe as raw bytes like StartOutcome, so plain values only.
  bool loaded, loaded_again, saved;
  float saved_count, zoom;
  int cannot_read_lines;
  int not_saved_lines;
};

TEST_F(HostileSettingsTest, AWallpaperFileThatCannotBeReadIsNeverReplaced) {
  Bytes record;
  for (float v : {4.0f, 0.5f, 0.25f, -0.25f, 45.0f})
    put_f32(record, record.size(), v);
  for (const Unreadable& c : kUnreadable) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    PutUnreadable(c, folder, wallpaper(), record);
    log.clear();
    const WallpaperOutcome o = InChild<WallpaperOutcome>(c.as_nobody, [this] {
      WallpaperData::Restart();
      // Set after Restart() and before the loads, so the 0.75 checked below shows that a failed
      // load leaves the values in memory alone.
      WallpaperData::ZoomLevel = 0.75f;  // what the sliders hold
      WallpaperOutcome r{};
      r.loaded = WallpaperData::LoadData();
      // The second load must fail like the first but stay quiet: the log still has one line about
      // reading at the end.
      r.loaded_again = WallpaperData::LoadData();  // the next loading screen
      r.saved = WallpaperData::SaveData();
      r.saved_count = WallpaperData::SavedCount;
      r.zoom = WallpaperData::ZoomLevel;
      r.cannot_read_lines = static_cast<int>(lines_with("cannot be read"));
      r.not_saved_lines = static_cast<int>(lines_with("Wallpaper framing not saved"));
      return r;
    });
    EXPECT_FALSE(o.loaded);
    EXPECT_FALSE(o.loaded_again);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.saved_count, 0.0f);  // a refused save is not counted
    EXPECT_EQ(o.zoom, 0.75f);
    EXPECT_EQ(o.cannot_read_lines, 1);
    EXPECT_EQ(o.not_saved_lines, 1);
    ExpectUntouched(c, wallpaper(), record);
    EXPECT_EQ(files_in_folder(), 1u);
  }
}

TEST_F(HostileSettingsTest, AWallpaperValueOutOfItsRangeTakesTheDefaultAndTheLogNamesIt) {
  struct Case {
    const char* what;
    size_t at;
    float value;
    float kept;         // what the field holds after the load
    const char* named;  // the field the log names, or nullptr
  };
  // Positions and zoom are kept up to 1000 either way, so -1000 passes and 1001 does not, and
  // rotation up to 360. The count must be a whole number from 0 up. 16777216 is 2 to the power of
  // 24, the point from which a float can no longer hold every whole number.
  const Case cases[] = {
      {"count NaN", 0, kNaN, 0, "SavedCount"},
      {"count negative", 0, -1, 0, "SavedCount"},
      {"count not whole", 0, 2.5f, 0, "SavedCount"},
      {"count +inf", 0, kInf, 0, "SavedCount"},
      {"zoom NaN", 4, kNaN, 0, "ZoomLevel"},
      {"zoom huge", 4, 1e30f, 0, "ZoomLevel"},
      {"horizontal -inf", 8, -kInf, 0, "Zoom_Position_X"},
      {"vertical past any slider", 12, 1001, 0, "Zoom_Position_Y"},
      {"rotation past a turn", 16, 361, 0, "EularRotation"},
      {"rotation NaN", 16, kNaN, 0, "EularRotation"},
      {"rotation a turn back", 16, -360, -360, nullptr},
      {"zoom at the bound", 4, -1000, -1000, nullptr},
      {"a large count", 0, 16777216, 16777216, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Bytes file;
    for (float v : {3.0f, 0.75f, -1.25f, 2.5f, 90.0f})
      put_f32(file, file.size(), v);
    // The offset lies within the 20 bytes already written, so this replaces one value and leaves
    // the length as it is.
    put_f32(file, c.at, c.value);
    write_file(wallpaper(), file);
    WallpaperData::Restart();
    // The load succeeds even when a value is refused; a replaced field is not treated as a failed
    // read.
    ASSERT_TRUE(WallpaperData::LoadData());
    const float fields[] = {WallpaperData::SavedCount, WallpaperData::ZoomLevel,
                            WallpaperData::Zoom_Position_X, WallpaperData::Zoom_Position_Y,
                            WallpaperData::EularRotation};
    // Dividing the offset by 4 gives the field's place in the array. The changed field is compared
    // with `kept`, the others with what the file holds, so a default that spread to a neighbour
    // would fail.
    for (size_t at = 0; at < 20; at += 4)
      EXPECT_EQ(fields[at / 4], at == c.at ? c.kept : f32(file, at)) << "offset " << at;
    EXPECT_EQ(lines_with("out of its range"), c.named ? 1u : 0u);
    if (c.named) {
      EXPECT_EQ(lines_with(std::string(c.named) + " = "), 1u);
    }
  }
}

}  // namespace
}  // namespace qv
