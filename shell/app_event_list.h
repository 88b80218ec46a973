// One notification of the app's event hub: an immutable list of listeners, replaced as a whole on
// every change, and the raise that calls them.
//
// add() and remove() are compare-and-swap loops on the list pointer, safe from any thread: read
// the list, build the new one, store it only if the list read is still there, else start over.
// A raise calls the listeners of the list as it was when the raise began, in the order they were
// added; one that throws ends the raise and the exception goes to the raiser. The same listener
// may be added twice (and then runs twice); remove() takes out its last registration. An empty
// list is no list at all. The list pointer is a std::atomic<std::shared_ptr>: a raise holds the
// list it began with alive, and no lock is ever held while a listener runs.
//
//   struct Bar { void refresh(); };
//   list.add(AppEventListener::bind<&Bar::refresh>(&bar));
//   list.add(&some_static_function);
//   list.raise();
//   list.remove(AppEventListener::bind<&Bar::refresh>(&bar));
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "shell/app_event_listener.h"

namespace qv {

class AppEventList {
 public:
  using Listeners = std::vector<AppEventListener>;

  AppEventList() = default;
  AppEventList(const AppEventList&) = delete;
  AppEventList& operator=(const AppEventList&) = delete;

  void add(const AppEventListener& listener);
  void remove(const AppEventListener& listener);
  AppEventList& operator+=(const AppEventListener& l) { return add(l), *this; }
  AppEventList& operator-=(const AppEventListener& l) { return remove(l), *this; }

  void raise() const;

  // The list as it is now (nullptr when empty).
  std::shared_ptr<const Listeners> snapshot() const { return list_.load(); }
  size_t size() const;
  bool empty() const { return !list_.load(); }
  // Drops every listener (for the end of a test or of the process).
  void clear() { list_.store(nullptr); }

 private:
  std::atomic<std::shared_ptr<const Listeners>> list_;
};

}  // namespace qv
