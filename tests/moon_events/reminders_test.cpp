// The reminders kept in the data folder until they fire: set, handed to the user's timers (a fake
// that records the systemd command line), kept across a restart of the app, posted once at their
// moment through a recording notification service, a missed one posted late at the next start,
// one without a notification service kept for later; and the store's file and lock.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "moon_events/moon_events_state.h"
#include "moon_events/reminder_scheduler.h"
#include "moon_events/reminder_store.h"
#include "platform/notifications/fake_notification_service.h"
#include "platform/notifications/fake_user_timers.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;
using engine::Log;
using engine::TimeSpan;

constexpr const char* kProgram = "/opt/qorvane/bin/qorvane";

class RemindersTest : public SceneTest {
 protected:
  RemindersTest() {
    folder_ = fs::temp_directory_path() /
              ("qv_reminders_" + std::to_string(::getpid()) + "_" + std::to_string(++count_));
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    DateTime::set_device_zone("UTC");
    MoonEventsState::Reset();
    ReminderScheduler::Program = kProgram;
    service_before_ = platform::NotificationService::install(&service);
    timers_before_ = platform::UserTimers::install(&timers);
    sink_before_ =
        Log::set_sink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
  }
  ~RemindersTest() override {
    world.reset();
    Log::set_sink(sink_before_);
    platform::NotificationService::install(service_before_);
    platform::UserTimers::install(timers_before_);
    MoonEventsState::Reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // The app started (again): a new world whose scene has the scheduler, one frame run. A new
  // process forgets what the last one logged.
  void start_app() {
    world.reset();
    MoonEventsState::Reset();
    ReminderScheduler::Program = kProgram;
    world = std::make_unique<engine::World>(clock);
    engine::Object::create("Reminders")->add_component<ReminderScheduler>();
    frame();
  }
  // `seconds` of the device clock, a second a frame.
  void run_for(int seconds) { frames(seconds, 1.0); }
  DateTime now() const { return DateTime(clock.utc_ticks(), DateTimeKind::Utc); }
  ReminderStore store() const { return ReminderStore(ReminderStore::default_path()); }
  int log_lines_with(const std::string& part) const {
    int n = 0;
    for (const std::string& l : log)
      n += l.find(part) != std::string::npos;
    return n;
  }

  platform::FakeNotificationService service;
  platform::FakeUserTimers timers;
  std::vector<std::string> log;

 private:
  fs::path folder_;
  static inline int count_ = 0;
  platform::NotificationService* service_before_ = nullptr;
  platform::UserTimers* timers_before_ = nullptr;
  Log::Sink sink_before_;
};

TEST_F(RemindersTest, AReminderIsKeptAcrossARestartAndPostedOnceAtItsMoment) {
  start_app();
  const DateTime due = now().add_seconds(60);
  ASSERT_TRUE(ReminderScheduler::Schedule(due, "Full Moon", "Look up"));
  const std::vector<ReminderStore::Reminder> pending = store().pending();
  ASSERT_EQ(pending.size(), 1u);
  const std::string id = pending[0].id;
  EXPECT_EQ(pending[0].due, due.ticks());

  // Handed to the user's timers, which start this program with the reminder's id at its moment.
  ASSERT_EQ(timers.started.size(), 1u);
  const std::vector<std::string> argv = {"systemd-run",
                                         "--user",
                                         "--on-calendar=2024-03-01 12:01:01 UTC",
                                         "--timer-property=AccuracySec=1s",
                                         "--unit=qorvane-reminder-" + id,
                                         "--quiet",
                                         kProgram,
                                         "--fire-reminder",
                                         id,
                                         "--data-dir",
                                         engine::Application::persistent_data_path()};
  EXPECT_EQ(timers.started[0].argv, argv);

  run_for(30);
  EXPECT_TRUE(service.posted.empty());
  start_app();  // closed and opened again before its moment: still there
  EXPECT_TRUE(service.posted.empty());
  EXPECT_EQ(store().pending().size(), 1u);

  run_for(31);
  ASSERT_EQ(service.posted.size(), 1u);
  EXPECT_EQ(service.posted[0].title, "Full Moon");
  EXPECT_EQ(service.posted[0].text, "Look up");
  EXPECT_EQ(service.posted[0].channel_id, "channel_id");
  ASSERT_FALSE(service.channels.empty());
  EXPECT_EQ(service.channels.back().name, "Default Channel");
  EXPECT_EQ(service.channels.back().importance, 4);
  EXPECT_TRUE(store().pending().empty());

  // Once: neither later frames, nor a restart, nor its timer firing after the app did post again.
  run_for(5);
  start_app();
  EXPECT_EQ(ReminderScheduler::FireOne(id), 0);
  EXPECT_EQ(service.posted.size(), 1u);
  EXPECT_EQ(log_lines_with("is not pending"), 1);
}

TEST_F(RemindersTest, AReminderMissedWhileTheAppWasClosedIsPostedLateAtTheNextStart) {
  std::string why;
  const DateTime t = now();
  ASSERT_TRUE(store().add({"aa", "Perigee", "Big Moon", t.add_hours(-2).ticks(), 0}, &why)) << why;
  ASSERT_TRUE(store().add({"bb", "Later", "", t.add_hours(1).ticks(), 0}, &why)) << why;
  start_app();
  ASSERT_EQ(service.posted.size(), 1u);
  EXPECT_EQ(service.posted[0].title, "Perigee");
  EXPECT_EQ(service.posted[0].text, "Big Moon\n(late: was due at 10:00 on 2024-03-01)");
  ASSERT_EQ(store().pending().size(), 1u);
  EXPECT_EQ(store().pending()[0].id, "bb");
}

TEST_F(RemindersTest, APostIsLateOnlyMoreThanAMinuteAfterItsMoment) {
  struct Case {
    double seconds_after;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {0, "Look up", "Look up"},
      {60, "Look up", "Look up"},
      {61, "Look up", "Look up\n(late: was due at 12:00 on 2024-03-01)"},
      {3 * 86400.0, "", "(late: was due at 12:00 on 2024-03-01)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds_after);
    const ReminderStore::Reminder r{"aa", "T", c.text, now().ticks(), 0};
    EXPECT_EQ(ReminderScheduler::NotificationOf(r, now().add_seconds(c.seconds_after)).text,
              c.shown);
  }
}

TEST_F(RemindersTest, WithoutANotificationServiceAReminderStaysPendingForTheNextStart) {
  service.available = false;
  start_app();
  ASSERT_TRUE(ReminderScheduler::Schedule(now().add_seconds(2), "Full Moon", "Look up"));
  const std::string id = store().pending().at(0).id;
  run_for(10);
  EXPECT_TRUE(service.posted.empty());
  EXPECT_EQ(store().pending().size(), 1u);
  // One clear line, however often it is tried.
  EXPECT_EQ(log_lines_with("was not posted: no notification service (fake); it stays pending"), 1);
  EXPECT_EQ(ReminderScheduler::FireOne(id), 1);
  EXPECT_EQ(store().pending().size(), 1u);

  service.available = true;
  start_app();
  ASSERT_EQ(service.posted.size(), 1u);
  EXPECT_EQ(service.posted[0].title, "Full Moon");
  EXPECT_TRUE(store().pending().empty());
}

TEST_F(RemindersTest, WithoutUserTimersOrForAPastMomentNothingIsHandedOverAndItStillFires) {
  timers.has_user_manager = false;
  start_app();
  ASSERT_TRUE(ReminderScheduler::Schedule(now().add_seconds(5), "A", ""));
  EXPECT_EQ(log_lines_with("no user timers here"), 1);
  timers.has_user_manager = true;
  // A reminder behind the present (the clock moved back) is kept and posted at the next check.
  ASSERT_TRUE(ReminderScheduler::Schedule(now().add_seconds(-30), "B", ""));
  EXPECT_TRUE(timers.started.empty());
  run_for(2);
  ASSERT_EQ(service.posted.size(), 1u);
  EXPECT_EQ(service.posted[0].title, "B");
  run_for(5);
  ASSERT_EQ(service.posted.size(), 2u);
  EXPECT_EQ(service.posted[1].title, "A");
}

TEST_F(RemindersTest, TheStoreKeepsEveryTextAndTheLinesItCannotRead) {
  const std::string path = ReminderStore::default_path();
  std::ofstream(path) << "qorvane reminders 1\nnot a reminder line\n";
  std::string why;
  const ReminderStore::Reminder r{"0123abcd", "Tab\there", "Two\nlines \\ and \r", 5, 3};
  ASSERT_TRUE(store().add(r, &why)) << why;
  const std::vector<ReminderStore::Reminder> read = store().pending();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].title, r.title);
  EXPECT_EQ(read[0].text, r.text);
  EXPECT_EQ(read[0].due, 5);
  EXPECT_EQ(read[0].created, 3);
  std::stringstream file;
  file << std::ifstream(path).rdbuf();
  EXPECT_NE(file.str().find("\nnot a reminder line\n"), std::string::npos);
  EXPECT_FALSE(store().add({"NOT-HEX", "", "", 0, 0}, &why));
  EXPECT_EQ(ReminderScheduler::FireOne("../x"), 2);
}

TEST_F(RemindersTest, OfTwoProcessesFiringTheSameReminderOnlyOnePostsIt) {
  std::string why;
  ASSERT_TRUE(store().add({"cafe", "Once", "", 0, 0}, &why)) << why;
  const std::string posts =
      (fs::path(engine::Application::persistent_data_path()) / "posts").string();
  // Each process "posts" by writing a line, slowly, so the other one comes while it posts.
  auto fire = [&] {
    ReminderStore s(ReminderStore::default_path());
    return s
        .fire([](const ReminderStore::Reminder&) { return true; },
              [&](const ReminderStore::Reminder& r) {
                std::ofstream(posts, std::ios::app) << r.id << "\n";
                ::usleep(100000);
                return true;
              },
              true)
        .size();
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(static_cast<int>(fire()));
  const size_t mine = fire();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(mine + static_cast<size_t>(WEXITSTATUS(status)), 1u);
  std::stringstream lines;
  lines << std::ifstream(posts).rdbuf();
  EXPECT_EQ(lines.str(), "cafe\n");

  // A lock held elsewhere makes a firing that does not wait do nothing.
  ASSERT_TRUE(store().add({"beef", "Held", "", 0, 0}, &why)) << why;
  const int fd = ::open((ReminderStore::default_path() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    ReminderStore s(ReminderStore::default_path());
    _exit(static_cast<int>(s.fire([](const ReminderStore::Reminder&) { return true; },
                                  [](const ReminderStore::Reminder&) { return true; }, false)
                               .size()));
  }
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(fd);
  EXPECT_EQ(store().pending().size(), 1u);
}

}  // namespace
}  // namespace qv::test
