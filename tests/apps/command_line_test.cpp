/*
 * Checks the qorvane command line at three depths: CommandLine::parse on argument lists,
 * check_against_system on values that name files, folders and zones, and the built program started
 * through a shell. A refusal comes back as a text, empty when there is none, so tables pair
 * arguments with the text or fragment expected. Tests that touch the disk work in their own folder
 * under the test temp directory, empty it first and remove it at the end. The last test ties the
 * README to the usage text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "apps/qorvane/command_line.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "apps/qorvane/preset_clock.h"
#include "engine/core/date_time.h"

namespace qv::test {
namespace {

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  // The list starts at the first option; the program's own name is not part of it.
  auto cl = CommandLine::parse({"--headless", "--frames", "3", "--screenshot", "a.png", "--size",
                                "300x600", "--data-dir", "/tmp/d", "--time-zone", "Asia/Riyadh"});
  // ASSERT leaves the test at once, so the fields below are read only after a parse that reported
  // no error.
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.host.headless);
  EXPECT_EQ(cl.host.frames, 3);
  EXPECT_EQ(cl.host.screenshot, "a.png");
  EXPECT_EQ(cl.host.width, 300);
  EXPECT_EQ(cl.host.height, 600);
  EXPECT_EQ(cl.host.data_dir, "/tmp/d");
  EXPECT_EQ(cl.time_zone, "Asia/Riyadh");
  EXPECT_FALSE(cl.help);
  // Both are optional values, empty unless their option is given, so a caller can tell an absent
  // --place from one at 0,0.
  EXPECT_FALSE(cl.now_ticks || cl.place);
  EXPECT_EQ(cl.lang, "");
  auto harness =
      CommandLine::parse({"--input-script", "s.txt", "--dump-ui", "out/ui.json", "--log", "-"});
  ASSERT_EQ(harness.error, "");
  EXPECT_EQ(harness.input_script, "s.txt");
  EXPECT_EQ(harness.dump_ui, "out/ui.json");
  EXPECT_EQ(harness.log, "-");
  // The joined text is empty only if all three fields are. This looks back at the first parse,
  // which was given none of these options.
  EXPECT_EQ(cl.input_script + cl.dump_ui + cl.log, "");
  EXPECT_TRUE(CommandLine::parse({"--help"}).help);
  EXPECT_TRUE(CommandLine::parse({"--demo-ui"}).demo_ui);
  EXPECT_TRUE(CommandLine::parse({"--demo-render"}).demo_render);
  EXPECT_TRUE(CommandLine::parse({"--weather"}).weather);
  EXPECT_FALSE(CommandLine::parse({}).weather);
}

TEST(CommandLineTest, ReadsThePlatformStandIns) {
  auto cl = CommandLine::parse({"--locate-me", "--grant", "location,notifications", "--deny",
                                "storage", "--heading", "123.5"});
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.locate_me);
  // One word can stand for several Android permissions: location adds the fine and the coarse one,
  // in that order, and notifications follows because it came second in the list. The comparison is
  // order-sensitive.
  EXPECT_EQ(cl.grant, (std::vector<std::string>{"android.permission.ACCESS_FINE_LOCATION",
                                                "android.permission.ACCESS_COARSE_LOCATION",
                                                "android.permission.POST_NOTIFICATIONS"}));
  EXPECT_EQ(cl.deny, (std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"}));
  // The heading is optional too and must be set before it is dereferenced; a parse without the
  // option leaves it empty, as checked below.
  EXPECT_FLOAT_EQ(*cl.heading, 123.5f);
  EXPECT_FALSE(CommandLine::parse({}).locate_me);
  EXPECT_FALSE(CommandLine::parse({}).heading);
}

// --open names the window and, for two of them, what it shows; headless with nothing else to end
// the run, it lasts long enough for the window to show.
TEST(CommandLineTest, ReadsTheWindowToOpen) {
  auto rise_set = CommandLine::parse({"--headless", "--open", "rise-set", "--body", "saturn"});
  ASSERT_EQ(rise_set.error, "");
  EXPECT_EQ(rise_set.open, "rise-set");
  // 7 is Saturn's body code, the same numbering that ShownSky::record uses.
  EXPECT_EQ(rise_set.body, 7);
  // No --frames was given, so parse itself filled in this count; otherwise a headless run would
  // have nothing to stop it.
  EXPECT_EQ(rise_set.host.frames, CommandLine::kOpenFrames);
  // With nothing to end it, a headless run lasts as long after the loading screen.
  EXPECT_EQ(CommandLine::parse({"--headless"}).host.frames, CommandLine::kOpenFrames);
  // Asking for a dump does not end a run, so the default count still applies.
  EXPECT_EQ(CommandLine::parse({"--headless", "--dump-ui", "ui.json"}).host.frames,
            CommandLine::kOpenFrames);
  auto moon = CommandLine::parse({"--open", "moon-events", "--year", "2024", "--tab", "distance"});
  ASSERT_EQ(moon.error, "");
  EXPECT_EQ(moon.year, 2024);
  EXPECT_EQ(moon.tab, "distance");
  // -1 stands for no frame limit.
  EXPECT_EQ(moon.host.frames, -1) << "in a window the run lasts until it is closed";
  auto scripted = CommandLine::parse({"--headless", "--open", "alert", "--input-script", "s.txt"});
  EXPECT_EQ(scripted.host.frames, -1) << "the script ends the run";
  // Without --body the code stays 0, which is outside the 1 to 7 that name a body.
  EXPECT_EQ(CommandLine::parse({"--open", "time-picker"}).body, 0);
}

TEST(CommandLineTest, ReadsTheMomentThePlaceAndTheLanguage) {
  using engine::DateTime;
  using engine::DateTimeKind;
  auto cl = CommandLine::parse(
      {"--now", "2024-06-21T12:00:00Z", "--place", "21.4225,39.8262", "--lang", "ar"});
  ASSERT_EQ(cl.error, "");
  // The moment is held as ticks of 100 ns in UTC, so it can be compared exactly with a DateTime
  // built from the same fields.
  EXPECT_EQ(*cl.now_ticks, DateTime(2024, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc).ticks());
  EXPECT_FLOAT_EQ(cl.place->lat, 21.4225f);
  EXPECT_FLOAT_EQ(cl.place->lon, 39.8262f);
  EXPECT_EQ(cl.lang, "ar");
  struct Case {
    const char* text;
    DateTime expected;
  };
  // Seconds may be left out, and a fraction is read as a decimal part of a second: .25 becomes 250
  // ms, not 25. 2000 is a leap year because it divides by 400, so its 29 February is accepted.
  const Case moments[] = {
      {"2024-12-21T00:30Z", DateTime(2024, 12, 21, 0, 30, 0, 0, DateTimeKind::Utc)},
      {"2000-02-29T23:59:59.25Z", DateTime(2000, 2, 29, 23, 59, 59, 250, DateTimeKind::Utc)},
  };
  for (const auto& m : moments)
    EXPECT_EQ(*CommandLine::parse({"--now", m.text}).now_ticks, m.expected.ticks()) << m.text;
  // The first and last moments taken: a day inside each end of the calendar.
  EXPECT_EQ(*CommandLine::parse({"--now", "0001-01-02T00:00:00Z"}).now_ticks,
            DateTime(1, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc).ticks());
  // The fraction lies past the 23:59:59Z that the refusal text names, yet it is accepted: the
  // limit is the start of 31 December, which the table of refusals below covers.
  EXPECT_EQ(*CommandLine::parse({"--now", "9999-12-30T23:59:59.999Z"}).now_ticks,
            DateTime(9999, 12, 30, 23, 59, 59, 999, DateTimeKind::Utc).ticks());
  // A value may begin with a single minus sign. Only a following word such as --now, with two
  // dashes, is taken as a forgotten value, as a refusal case below shows.
  auto south_west = CommandLine::parse({"--place", "-33.9,-70.6"});
  EXPECT_FLOAT_EQ(south_west.place->lat, -33.9f);
  EXPECT_FLOAT_EQ(south_west.place->lon, -70.6f);
}

TEST(CommandLineTest, APresetClockStartsAtItsMomentAndRunsOn) {
  // A tick is 100 ns, so 10'000'000 ticks are one second and 10'000 are one millisecond.
  const int64_t start =
      engine::DateTime(2024, 6, 21, 12, 0, 0, 0, engine::DateTimeKind::Utc).ticks();
  app::PresetClock clock(start);
  // The clock runs from its construction, so the first reading may already be slightly past the
  // start; the test allows up to a second for a slow machine.
  int64_t first = clock.utc_ticks();
  EXPECT_GE(first, start);
  EXPECT_LT(first - start, 10'000'000);  // within a second of the start
  // The sleep lasts at least 20 ms, or 200'000 ticks. Asking for only 150'000 leaves room for
  // small differences between the clocks while still failing if the clock stands still.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(clock.utc_ticks() - first, 150'000);  // 15 ms or more later
}

TEST(CommandLineTest, RejectsBadArgumentsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Each row is parsed alone and its reason compared whole, so a change of wording in the parser
  // has to be made here too. Neighbouring rows probe different rules: 3x starts with a number but
  // has text left over, 10x10 has the right form but lies below 16, and 2023-02-29 has the right
  // form but names a day that year lacks. Rows that give two options check rules between options,
  // such as --body needing --open rise-set.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
      {{"--frames", "3x"}, "--frames needs a positive whole number, not '3x'"},
      {{"--size", "100"}, "--size needs WIDTHxHEIGHT between 16 and 8192, not '100'"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT between 16 and 8192, not '10x10'"},
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--now", "2024-06-21T12:00:00"},
       "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '2024-06-21T12:00:00'"},
      {{"--now", "2023-02-29T12:00Z"},
       "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '2023-02-29T12:00Z'"},
      {{"--now", "2024-06-21 12:00Z"},
       "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '2024-06-21 12:00Z'"},
      {{"--place", "95,10"},
       "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to 180), not "
       "'95,10'"},
      {{"--place", "21.4"},
       "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to 180), not "
       "'21.4'"},
      {{"--place", "21.4,abc"},
       "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to 180), not "
       "'21.4,abc'"},
      {{"--lang", "fr"}, "--lang needs en or ar, not 'fr'"},
      {{"--lang"}, "--lang needs a language"},
      {{"--input-script"}, "--input-script needs a file name"},
      {{"--dump-ui", ""}, "--dump-ui needs a file name"},
      {{"--log"}, "--log needs a file name"},
      // Moments the clock cannot show: its zone conversion and the bodies' brackets would fall
      // off the calendar.
      {{"--now", "0001-01-01T23:59:59Z"},
       "--now needs a moment from 0001-01-02T00:00:00Z to 9999-12-30T23:59:59Z, the days the app "
       "can show, not '0001-01-01T23:59:59Z'"},
      {{"--now", "9999-12-31T00:00:00Z"},
       "--now needs a moment from 0001-01-02T00:00:00Z to 9999-12-30T23:59:59Z, the days the app "
       "can show, not '9999-12-31T00:00:00Z'"},
      // Empty values, and a value forgotten before the next option.
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--time-zone", ""}, "--time-zone needs a zone name"},
      {{"--frames", ""}, "--frames needs a number of frames"},
      {{"--screenshot", "--headless", "--frames", "1"}, "--screenshot needs a file name"},
      {{"--place", "--now", "2024-06-21T12:00:00Z"}, "--place needs LAT,LON"},
      // Which of two values was meant is not clear.
      {{"--frames", "3", "--frames", "4"}, "--frames given twice"},
      {{"--lang", "en", "--lang", "en"}, "--lang given twice"},
      {{"--demo-ui", "--demo-render"}, "--demo-ui and --demo-render exclude each other"},
      {{"shot.png"}, "unexpected argument 'shot.png': qorvane takes options only (see --help)"},
      {{"--frames=3"}, "unknown option '--frames=3' (see --help)"},
      {{"--grant", "camera"},
       "--grant: unknown permission 'camera' (location, notifications or storage)"},
      {{"--deny", "location,"},
       "--deny: an empty permission name in 'location,' (location, notifications or storage)"},
      {{"--grant", "location", "--deny", "storage,location"},
       "--grant and --deny both name ACCESS_FINE_LOCATION"},
      {{"--heading", "361"}, "--heading needs degrees from 0 to 360, not '361'"},
      {{"--heading", "north"}, "--heading needs degrees from 0 to 360, not 'north'"},
      {{"--open", "settings"},
       "--open needs time-picker, rise-set, moon-events, alert or screenshot, not 'settings'"},
      {{"--pictures-dir"}, "--pictures-dir needs a folder"},
      {{"--open"}, "--open needs a window"},
      {{"--open", "rise-set", "--body", "pluto"},
       "--body needs sun, moon, mercury, venus, mars, jupiter or saturn, not 'pluto'"},
      {{"--open", "time-picker", "--body", "sun"}, "--body goes with --open rise-set"},
      {{"--open", "moon-events", "--year", "10000"},
       "--year needs a year from 1 to 9999, not '10000'"},
      {{"--open", "moon-events", "--year", "0"}, "--year needs a year from 1 to 9999, not '0'"},
      {{"--open", "moon-events", "--tab", "apsides"},
       "--tab needs phases or distance, not 'apsides'"},
      {{"--year", "2024"}, "--year goes with --open moon-events"},
      {{"--open", "alert", "--tab", "phases"}, "--tab goes with --open moon-events"},
      {{"--demo-ui", "--open", "alert"},
       "--open opens a window over the map, which --demo-ui and --demo-render replace"},
      {{"--preview"}, "--preview goes with --wallpaper"},
      {{"--wallpaper", "--open", "alert"},
       "--wallpaper shows the map alone, without --open, --weather, --locate-me, --demo-ui or "
       "--demo-render"},
      {{"--weather", "--wallpaper"},
       "--wallpaper shows the map alone, without --open, --weather, --locate-me, --demo-ui or "
       "--demo-render"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row.
  for (const auto& c : cases)
    EXPECT_EQ(CommandLine::parse(c.args).error, c.reason);
}

// The wallpaper is the desktop's background; its preview is a window like any other.
TEST(CommandLineTest, TheWallpaperIsTheDesktopsBackgroundAndItsPreviewAWindow) {
  const CommandLine desktop = CommandLine::parse({"--wallpaper"});
  EXPECT_TRUE(desktop.wallpaper);
  EXPECT_FALSE(desktop.preview);
  // The background flag needs --wallpaper without --preview; with both, the map goes into an
  // ordinary window.
  EXPECT_TRUE(desktop.host.desktop_background);
  // Here --preview comes before the --wallpaper it depends on, so the pairing can be judged only
  // once all the arguments have been read.
  const CommandLine preview = CommandLine::parse({"--preview", "--wallpaper"});
  EXPECT_TRUE(preview.wallpaper && preview.preview);
  EXPECT_FALSE(preview.host.desktop_background);
  EXPECT_FALSE(CommandLine::parse({}).host.desktop_background);
}

// What the values name is checked before anything starts, each reason naming its option.
TEST(CommandLineTest, ChecksWhatTheValuesNameAgainstTheSystem) {
  namespace fs = std::filesystem;
  // The folder's name is the same in each run, so leftovers of an interrupted one are cleared
  // first; an old "new" folder would fail the check at the end.
  const fs::path dir = fs::path(::testing::TempDir()) / "qv_command_line_check";
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // case looks at it.
  std::ofstream(dir / "file") << "x";
  const std::string d = dir.string();
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // empty: accepted
  };
  // A data folder may be missing at several levels, as new/data is, but a file on the way blocks
  // it, and the reason then names that file rather than the full path. Output files are stricter:
  // their parent folder has to exist already, and the target itself must not be a folder.
  const Case cases[] = {
      {{"--time-zone", "Asia/Riyadh", "--data-dir", d + "/new/data", "--screenshot", d + "/a.png",
        "--dump-ui", d + "/ui.json"},
       ""},
      {{"--data-dir", d + "/folder"}, ""},
      {{"--time-zone", "Mars/Olympus"},
       "--time-zone needs an IANA zone name such as Asia/Riyadh, not 'Mars/Olympus'"},
      {{"--data-dir", d + "/file"}, "--data-dir " + d + "/file is a file, not a folder"},
      {{"--data-dir", d + "/file/data"},
       "--data-dir " + d + "/file/data: " + d + "/file is a file, not a folder"},
      {{"--screenshot", d + "/missing/a.png"},
       "--screenshot: there is no folder for " + d + "/missing/a.png"},
      {{"--screenshot", d + "/folder"}, "--screenshot " + d + "/folder is a folder, not a file"},
      {{"--dump-ui", d + "/file/ui.json"},
       "--dump-ui: there is no folder for " + d + "/file/ui.json"},
      {{"--dump-ui", d + "/folder"}, "--dump-ui " + d + "/folder is a folder, not a file"},
  };
  for (const Case& c : cases) {
    const CommandLine cl = CommandLine::parse(c.args);
    // These values are all well formed, so parse has to accept them; only the second step, which
    // looks at the disk and the zone names, may refuse. The failure label is args[1], the first
    // option's value, so each row needs at least two arguments.
    ASSERT_EQ(cl.error, "") << c.args[1];
    EXPECT_EQ(cl.check_against_system(), c.reason) << c.args[1];
  }
  // Nothing was made on the way.
  EXPECT_FALSE(fs::exists(dir / "new"));
  fs::remove_all(dir);
}

struct ProgramRun {
  // The exit code, or -1 if the command did not exit normally.
  int status;
  std::string out, err;
};

// The program run as a new user runs it, without a display (so nothing opens a window) and with
// its data under `dir`; standard output and error apart.
ProgramRun run_program(const std::filesystem::path& dir, const std::string& args) {
  // The shell opens these files after its cd, so dir has to be an absolute path; a relative one
  // would then be looked up inside dir itself.
  const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
  // args goes in unquoted, so the shell splits it into words: "--place 91,0" arrives as two
  // arguments. Relative names in args are resolved in dir. XDG_DATA_HOME points at a folder this
  // helper does not create, so its presence afterwards shows that the program made something
  // there.
  const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              "XDG_DATA_HOME='" + (dir / "xdg").string() + "' " + QORVANE_BINARY +
                              " " + args + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  // Called only after the command has ended, so the output is complete. A file that cannot be
  // opened reads as empty text.
  auto read = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked by
  // WEXITSTATUS. If no shell could be started it returns -1, which WIFEXITED also turns down.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
}

// Every option with a value missing, malformed or out of range, and what the values name that is
// not there: one line on standard error naming the option or the value, exit status 2, before a
// display is looked for.
TEST(CommandLineTest, TheProgramRefusesABadCommandLineInOneLine) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("qv_bad_command_line_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The cases refer to "folder" and "file" by relative name, while "missing" is deliberately never
  // created.
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "file") << "x";
  struct Case {
    const char* args;
    // A fragment that has to appear in the error line: the option, the refused value in its
    // quotes, or part of the reason.
    const char* named;
  };
  // Several rows look like numbers but must still be refused: nan is neither below nor above a
  // bound, so a plain range comparison can miss it, and 99999999999 does not fit in 32 bits. A
  // word with one dash is judged by its place: -5 after --frames is that option's value, while -x
  // standing alone is an unknown option.
  const Case cases[] = {
      {"--place 91,0", "--place"},
      {"--place 0,181", "'0,181'"},
      {"--place 1,2,3", "'1,2,3'"},
      {"--place nan,0", "'nan,0'"},
      {"--place", "--place"},
      {"--now 2024-13-40T00:00:00Z", "'2024-13-40T00:00:00Z'"},
      {"--now yesterday", "'yesterday'"},
      {"--now 2024-06-21T12:00:00", "--now"},
      {"--now 0001-01-01T00:00:00Z", "from 0001-01-02T00:00:00Z to 9999-12-30T23:59:59Z"},
      {"--now 9999-12-31T23:59:59Z", "'9999-12-31T23:59:59Z'"},
      {"--now", "--now"},
      {"--size 0x0", "'0x0'"},
      {"--size 100", "'100'"},
      {"--size 9000x100", "--size"},
      {"--size", "--size"},
      {"--frames -5", "'-5'"},
      {"--frames abc", "'abc'"},
      {"--frames 0", "--frames"},
      {"--frames 99999999999", "'99999999999'"},
      {"--frames", "--frames"},
      {"--frames 3 --frames 4", "--frames given twice"},
      {"--lang xx", "'xx'"},
      {"--lang", "--lang"},
      {"--data-dir file", "--data-dir file"},
      {"--data-dir file/data", "--data-dir file/data"},
      {"--data-dir", "--data-dir"},
      {"--time-zone Mars/Olympus", "'Mars/Olympus'"},
      {"--headless --frames 1 --time-zone Mars/Olympus", "'Mars/Olympus'"},
      {"--time-zone", "--time-zone"},
      {"--screenshot missing/a.png", "--screenshot"},
      {"--screenshot folder", "--screenshot folder"},
      {"--screenshot --headless --frames 1", "--screenshot"},
      {"--dump-ui folder", "--dump-ui folder"},
      {"--dump-ui missing/ui.json", "--dump-ui"},
      {"--dump-ui", "--dump-ui"},
      {"--log folder", "folder"},
      {"--log", "--log"},
      {"--headless --input-script missing.txt", "missing.txt"},
      {"--headless --input-script folder", "folder"},
      {"--input-script", "--input-script"},
      {"--demo-ui --demo-render", "--demo-ui"},
      {"--bogus", "'--bogus'"},
      {"-x", "'-x'"},
      {"--frames=3", "'--frames=3'"},
      {"shot.png", "'shot.png'"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run_program(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
    // Standard output stays empty, so a script that reads it never takes an error for a result.
    EXPECT_EQ(r.out, "") << c.args;
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(r.err.rfind("qorvane: ", 0), 0u) << c.args << ": " << r.err;
    // The first newline has to be the last character, which means exactly one finished line. With
    // empty output both sides would wrap to the same largest value and agree; the prefix check
    // above is what catches that case.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
  }
  // Nothing was made for a run that never started.
  EXPECT_FALSE(fs::exists(dir / "xdg"));
  // A refused --screenshot or --dump-ui must not create the parent folder it found lacking.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

// The first and last moments --now takes run clean in the zones farthest from UTC (the early
// years' local mean times of Manila, -15:56, and Metlakatla, +15:14; Kiritimati's +14 and
// Etc/GMT+12 at the end): no frame logs an error, so the bodies are computed and shown.
TEST(CommandLineTest, TheFirstAndLastMomentsRunClean) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("qv_edge_moments_" + std::to_string(::getpid()));
  // Each end of the calendar is paired with offsets in both directions. 0001-01-02T00:00 less
  // 15:56 is 0001-01-01T08:04, and 9999-12-30T23:59:59 plus 14 hours is 9999-12-31T13:59:59, both
  // still inside the calendar. A day nearer either end, they would fall outside it. Etc/GMT+12
  // lies twelve hours behind UTC, since the signs in these zone names are reversed.
  const std::pair<const char*, const char*> cases[] = {
      {"0001-01-02T00:00:00Z", "Asia/Manila"},
      {"0001-01-02T00:00:00Z", "America/Metlakatla"},
      {"9999-12-30T23:59:59Z", "Pacific/Kiritimati"},
      {"9999-12-30T23:59:59Z", "Etc/GMT+12"},
  };
  for (const auto& [now, zone] : cases) {
    // A fresh folder for each case keeps data saved by one run from reaching the next.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A log name of - sends the log to standard error, so r.err holds both the log and any
    // refusal.
    const ProgramRun r = run_program(
        dir, std::string("--headless --frames 3 --log - --now ") + now + " --time-zone " + zone);
    EXPECT_EQ(r.status, 0) << now << " " << zone << ": " << r.err;
    // This searches the whole log for the lower-case word, so any message containing it fails the
    // case, whichever part of the program wrote it.
    EXPECT_EQ(r.err.find("error"), std::string::npos) << now << " " << zone << ": " << r.err;
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << now << " " << zone << ": " << r.err;
    // The closing line is numbered with the last frame. Without this check, a run that logged
    // nothing would pass the two searches above.
    EXPECT_NE(r.err.find("[3] ran 3 frames"), std::string::npos) << now << " " << zone;
  }
  fs::remove_all(dir);
}

// The README shows the --help text as a user sees it; it must stay what the program prints.
TEST(CommandLineTest, TheReadmeShowsTheHelpTextAsItIs) {
  // If the README cannot be opened the text is empty, and the first ASSERT below reports it.
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/README.md");
  std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string start = "$ qorvane --help\n";
  // The match includes the newline after the command, so the comparison starts exactly at the
  // first line of help.
  size_t from = readme.find(start);
  ASSERT_NE(from, std::string::npos);
  from += start.size();
  // The first code fence after the command ends the excerpt, so the help text itself cannot
  // contain one. The newline before the fence is part of the excerpt, so usage() has to end with a
  // newline.
  size_t to = readme.find("```", from);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(readme.substr(from, to - from), CommandLine::usage());
}

}  // namespace
}  // namespace qv::test
