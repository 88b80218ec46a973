/*
 * Carries a scripted or logged run from its options to the process's exit status. prepare() does
 * the work that can fail early, attach() gives the host this object as its driver, and the host
 * then calls before_frame() and finished(). Those two share the frame count and the loading state,
 * which decide when the script plays and when the run ends. finish() reads the same state
 * afterwards to report what happened.
 */
#include "apps/qorvane/run_harness.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/harness/ui_snapshot.h"
#include "map/touch_control.h"
#include "time/time_date.h"

namespace qv::app {
namespace {

using engine::Host;
using engine::Vec2;

// A script's events as the host's SDL events.
class HostFeed final : public engine::EventFeed {
 public:
  explicit HostFeed(Host& host) : host_(host) {}
  void pointer_down(Vec2 at) override { host_.send_mouse_button(true, true, at); }
  void pointer_move(Vec2 at) override { host_.send_mouse_motion(at); }
  void pointer_up(Vec2 at) override { host_.send_mouse_button(true, false, at); }
  void touch_down(int64_t id, Vec2 at) override { host_.send_finger(Host::Finger::Down, id, at); }
  void touch_move(int64_t id, Vec2 at) override { host_.send_finger(Host::Finger::Move, id, at); }
  void touch_up(int64_t id, Vec2 at) override { host_.send_finger(Host::Finger::Up, id, at); }
  void wheel(Vec2 at, float notches) override { host_.send_mouse_wheel(notches, at); }
  void key(engine::Key key, bool down) override { host_.send_key(key, down); }
  void text(const std::string& utf8) override { host_.send_text(utf8); }
  void pause(bool paused) override { host_.send_pause(paused); }
  bool gesture_pending() const override { return host_.emulating_gesture(); }

 private:
  // Held by reference, so the host must outlive the feed.
  Host& host_;
};

bool folder_exists_for(const std::string& file) {
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  std::error_code ec;
  // A bare name such as "ui.json" has an empty parent and means the current folder. With the error
  // code, a path that cannot be examined gives false instead of an exception.
  return parent.empty() || std::filesystem::is_directory(parent, ec);
}

}  // namespace

RunHarness::RunHarness() = default;
RunHarness::~RunHarness() = default;

bool RunHarness::prepare(const CommandLine& cl) {
  // Chooses which end rule finished() applies: the frame count or the script's end.
  run_on_ = cl.host.frames > 0;
  frames_wanted_ = cl.host.frames;
  if (!cl.input_script.empty()) {
    script_path_ = cl.input_script;
    script_ = engine::InputScript::load(script_path_);
    if (!script_.error.empty()) {
      error_ = script_.error;
      return false;
    }
  }
  if (!cl.dump_ui.empty()) {
    dump_path_ = cl.dump_ui;
    // Found out now rather than after a long run.
    if (!folder_exists_for(dump_path_)) {
      error_ = "--dump-ui: there is no folder for " + dump_path_;
      return false;
    }
  }
  if (!cl.log.empty()) {
    log_ = engine::FrameLog::open(cl.log, error_);
    if (!log_) return false;
    // Remembered so that finish() does not put a script's error on stderr twice.
    log_to_stderr_ = cl.log == "-";
  }
  return true;
}

void RunHarness::attach(Host& host) {
  if (!script_path_.empty()) {
    feed_ = std::make_unique<HostFeed>(host);
    // The script is moved into the player, so script_ must not be read after this. feed_ is
    // declared before player_ and is therefore destroyed after it.
    player_ = std::make_unique<engine::ScriptPlayer>(std::move(script_), *feed_);
  }
  host.set_driver(this);
}

bool RunHarness::before_frame(int frame) {
  if (ready_ && loading_frames_ < 0) {
    // The loading screen's frames are frame 0 of the log; the run's own count starts after it.
    if (log_) log_->set_frame(0);
    // Returning before the player is reached holds the script back while the loading screen is up.
    if (!*ready_) return true;
    // The current frame is already the first of the run: if the flag is first seen set at frame
    // 41, loading took 40 frames and frames_ becomes 1.
    loading_frames_ = frame - 1;
    engine::Log::info("the loading screen went after " + std::to_string(loading_frames_) +
                      " frames");
  }
  // With no flag to wait for, loading_frames_ stays at -1; without the max, frame 1 would be
  // counted as 2.
  frames_ = frame - std::max(loading_frames_, 0);
  if (log_) log_->set_frame(frames_);
  return !player_ || player_->before_frame();
}

bool RunHarness::finished() const {
  if (ready_ && loading_frames_ < 0) return false;
  // Counted from the end of loading: 100 wanted frames after 40 of loading end the run at host
  // frame 140. With no flag, --frames does not end the run from here.
  if (ready_ && run_on_ && frames_ >= frames_wanted_) return true;
  return player_ && !run_on_ && player_->finished();
}

int RunHarness::finish(int status) {
  // A script error comes before the rest: the host's status is replaced by 1 and no dump is
  // written.
  if (player_ && !player_->error().empty()) {
    std::string message = script_path_ + ": " + player_->error();
    // The log file tells the story of the run; the reason it stopped belongs in it too.
    if (log_ && !log_to_stderr_) engine::Log::error(message);
    std::cerr << "qorvane: " << message << "\n";
    return 1;
  }
  if (player_ && !player_->finished())
    engine::Log::warning("the run ended after frame " + std::to_string(frames_) +
                         " with the input script still at its line " +
                         std::to_string(player_->line()));
  // The moment the last frame (its screenshot and dump) shows, for whoever reads the log.
  if (log_) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", engine::Time::unscaled_time());
    engine::DateTime now(engine::Time::clock().utc_ticks(), engine::DateTimeKind::Utc);
    // With the map, the moment it shows too: time travel (a flick's spin) is seen from outside
    // without reading the picture.
    if (TimeDate::Instance) {
      char travel[128];
      std::snprintf(travel, sizeof travel,
                    "%.3f hours from the device clock; time spins at %.3f hours a second",
                    (TimeDate::UniversalDateTime - now).total_hours(), TouchControl::TouchSpeed);
      engine::Log::info("the map shows " + TimeDate::UniversalDateTime.iso_string() + ", " +
                        travel);
    }
    engine::Log::info("ran " + std::to_string(frames_) + " frames, " + seconds +
                      " s of game time; the device clock reads " + now.iso_string());
  }
  if (!dump_path_.empty()) {
    std::ofstream out(dump_path_, std::ios::binary | std::ios::trunc);
    out << engine::UiSnapshot::take().json();
    out.close();
    // Tested after close() because buffered text may reach the disk only then; a failed open shows
    // up here too.
    if (!out) {
      std::cerr << "qorvane: cannot write the interface dump " << dump_path_ << "\n";
      return 1;
    }
  }
  return status;
}

}  // namespace qv::app
