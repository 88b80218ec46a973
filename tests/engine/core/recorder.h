// A component that writes every lifecycle call it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv::test {

using Journal = std::vector<std::string>;

// The journal is borrowed and must outlive the component. A clone keeps the same pointer and
// label, so its lines look just like those of its source.
class Recorder : public engine::Cloneable<Recorder> {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  // Optional code to run inside update, for tests that act in the middle of a frame.
  std::function<void()> on_update_hook;

  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    // Runs after the note, so whatever the hook causes is listed behind this component's update
    // line.
    if (on_update_hook) on_update_hook();
  }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void on_pause(bool paused) override { note(paused ? "pause" : "resume"); }

  const std::string& label() const { return label_; }

 private:
  void note(const char* what) { journal_->push_back(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};

}  // namespace qv::test
