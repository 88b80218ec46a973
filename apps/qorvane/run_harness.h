// RunHarness: what --input-script, --dump-ui and --log add to a run of the app.
//
// Before the host opens it reads the whole script (a line it cannot read fails the run before
// anything happens) and opens the log. During the run it is the host's driver: it tells the log
// which frame is next and plays the script through the host's own event path (HostFeed: mouse,
// touchscreen, wheel and keyboard events as SDL would deliver them). Without --frames the run ends
// one frame after the script's last line; with it, the run lasts that long whatever the script.
// Given a flag to wait for (the loading screen's LoadingDone), the script and the frames counted
// for --frames begin with the first frame after it is set, and the log says how many frames the
// loading took; the host then runs until the harness ends the run.
// After the run it writes the interface dump of the last frame and reports a script that failed.
//
//   app::RunHarness harness;
//   if (!harness.prepare(cl)) { std::cerr << "qorvane: " << harness.error() << "\n"; return 2; }
//   harness.attach(host);
//   int status = harness.finish(host.run(world, stepped));
#pragma once

#include <memory>
#include <string>

#include "apps/qorvane/command_line.h"
#include "engine/harness/event_feed.h"
#include "engine/harness/frame_log.h"
#include "engine/harness/script_player.h"
#include "engine/host/host.h"

namespace qv::app {

class RunHarness final : public engine::HostDriver {
 public:
  RunHarness();
  ~RunHarness() override;

  // False with error() set when the script cannot be read or the log or dump cannot be written.
  bool prepare(const CommandLine& cl);
  const std::string& error() const { return error_; }
  void attach(engine::Host& host);
  // The script and --frames wait until *ready is true (not owned).
  void wait_for(const bool* ready) { ready_ = ready; }

  bool before_frame(int frame) override;
  bool finished() const override;

  // After the run, with the host's status: reports a failed or unfinished script, writes the
  // dump. Returns the process's exit status (1 when the script failed or the dump could not be
  // written).
  int finish(int status);

 private:
  std::string script_path_;
  std::string dump_path_;
  bool run_on_ = false;
  bool log_to_stderr_ = false;
  engine::InputScript script_;
  std::unique_ptr<engine::FrameLog> log_;
  std::unique_ptr<engine::EventFeed> feed_;
  std::unique_ptr<engine::ScriptPlayer> player_;
  int frames_ = 0;           // frames of the run so far, after the loading screen
  int frames_wanted_ = -1;   // --frames
  int loading_frames_ = -1;  // frames before *ready_ was set; -1 while waiting
  const bool* ready_ = nullptr;
  std::string error_;
};

}  // namespace qv::app
