#include "shell/app_event_list.h"

#include <algorithm>

#include "engine/core/log.h"

#include "engine/core/log.h"

namespace qv {

void AppEventList::add(const AppEventListener& listener) {
  std::shared_ptr<const Listeners> seen = list_.load();
  for (;;) {
    auto next = seen ? std::make_shared<Listeners>(*seen) : std::make_shared<Listeners>();
    next->push_back(listener);
    if (list_.compare_exchange_weak(seen, std::shared_ptr<const Listeners>(std::move(next))))
      return;
  }
}

void AppEventList::remove(const AppEventListener& listener) {
  std::shared_ptr<const Listeners> seen = list_.load();
  for (;;) {
    if (!seen) return;
    auto last = std::find(seen->rbegin(), seen->rend(), listener);
    if (last == seen->rend()) return;  // not there: the list stays as it is
    std::shared_ptr<const Listeners> next;
    if (seen->size() > 1) {
      auto copy = std::make_shared<Listeners>(*seen);
      copy->erase(copy->begin() + (std::distance(last, seen->rend()) - 1));
      next = std::move(copy);
    }
    if (list_.compare_exchange_weak(seen, next)) return;
  }
}

void AppEventList::raise() const {
  // The raise runs over the list it began with, whatever its listeners add or remove meanwhile;
  // holding the pointer keeps that list alive.
  std::shared_ptr<const Listeners> now = list_.load();
  if (!now) return;
  for (const AppEventListener& l : *now) {
    if (l.alive()) {
      l();
    } else {
      engine::Log::warning_once("app-events-dead-listener",
                                "event listener of a destroyed component skipped; it should have "
                                "removed itself");
    }
  }
}

size_t AppEventList::size() const {
  auto now = list_.load();
  return now ? now->size() : 0;
}

}  // namespace qv
