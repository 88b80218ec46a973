/*
 * Keeps reminders in one text file that is read whole and rewritten whole for a change. read sorts
 * its lines into parsed reminders and lines it cannot parse, and write puts both back under the
 * header. add and fire hold an exclusive lock from before the read until after the save, so two
 * processes cannot overwrite each other's changes; pending only reads and takes no lock.
 */
#include "moon_events/reminder_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace qv {
namespace {

constexpr const char* kHeader = "qorvane reminders 1";
// Far more than any list of reminders a person sets.
constexpr size_t kMaxBytes = 4 * 1024 * 1024;

// Tabs separate fields and line breaks separate reminders, so neither may appear raw in a text.
// Doubling the backslash keeps this reversible: a typed backslash followed by n is not read back
// as a line break.
std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The inverse of escaped. A lone backslash at the end or an unknown escape gives nullopt, which
// makes parse refuse the whole line.
std::optional<std::string> unescaped(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::optional<int64_t> ticks_of(std::string_view s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must fill the field: "12x" stops early and is refused, as are an empty field and a
  // value too large for 64 bits.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Empty fields are kept, so a reminder without text, whose line ends in a tab, still has five. The
// views point into `line`, which must outlive them.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> f;
  size_t from = 0;
  for (size_t at; (at = line.find('\t', from)) != std::string_view::npos; from = at + 1)
    f.push_back(line.substr(from, at - from));
  f.push_back(line.substr(from));
  return f;
}

std::optional<ReminderStore::Reminder> parse(std::string_view line) {
  const std::vector<std::string_view> f = fields_of(line);
  if (f.size() != 5) return std::nullopt;
  ReminderStore::Reminder r;
  r.id = std::string(f[0]);
  auto due = ticks_of(f[1]), created = ticks_of(f[2]);
  auto title = unescaped(f[3]), text = unescaped(f[4]);
  if (!ReminderStore::valid_id(r.id) || !due || !created || !title || !text) return std::nullopt;
  r.due = *due;
  r.created = *created;
  r.title = std::move(*title);
  r.text = std::move(*text);
  return r;
}

// An exclusive lock on the store's lock file for as long as it lives; `held` false when it could
// not be taken (without waiting, another process holds it; or the file cannot be opened).
class Lock {
 public:
  Lock(const std::string& path, bool wait) {
    // O_CLOEXEC matters because a program started during a post would otherwise inherit the
    // descriptor and keep the lock after this process closes it.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    // A signal can interrupt the wait, so EINTR tries again; any other error, including a busy
    // lock without waiting, leaves `held` false.
    while (::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0)
      if (errno != EINTR) return;
    held = true;
  }
  ~Lock() {
    if (fd_ >= 0) ::close(fd_);  // lets the lock go
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  bool held = false;

 private:
  int fd_ = -1;
};

}  // namespace

ReminderStore::ReminderStore(std::string path) : path_(std::move(path)) {}

std::string ReminderStore::default_path() {
  return engine::Application::persistent_data_path() + "/" + kFileName;
}

// Ids are written to the file unescaped and become part of a timer's name and arguments, so
// nothing but 1 to 32 of these digits passes.
bool ReminderStore::valid_id(const std::string& id) {
  if (id.empty() || id.size() > 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string ReminderStore::new_id() {
  std::random_device source;
  const uint64_t v = (static_cast<uint64_t>(source()) << 32) ^ source();
  char text[17];
  // Padded with zeros to 16 digits, which with the terminator fill the 17 bytes: 0x1f becomes
  // 000000000000001f.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

ReminderStore::Contents ReminderStore::read() const {
  Contents c;
  engine::AtomicFile::Contents file = engine::AtomicFile::read(path_, kMaxBytes);
  // A missing file counts as an empty, readable list, so the first add can create it; an
  // unreadable one must stop add and fire from saving over it.
  if (file.status == engine::AtomicFile::Contents::Status::Missing) return c;
  if (file.status == engine::AtomicFile::Contents::Status::Unreadable) {
    c.readable = false;
    c.error = "cannot read " + path_ + ": " + file.error;
    return c;
  }
  const std::string text(file.bytes.begin(), file.bytes.end());
  size_t from = 0;
  bool first = true;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    // A last line without a line break is still read.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    if (first) {
      first = false;
      // Only an exact header is skipped; any other first line is treated like the rest, so it is
      // parsed or kept as unread.
      if (line == kHeader) continue;
    }
    if (line.empty()) continue;
    if (std::optional<Reminder> r = parse(line)) {
      c.reminders.push_back(std::move(*r));
    } else {
      c.unread.push_back(line);
    }
  }
  if (!c.unread.empty())
    engine::Log::warning("reminders: " + std::to_string(c.unread.size()) + " line(s) of " + path_ +
                         " could not be read; they are kept as they are");
  return c;
}

// The caller must hold the lock since its read. Unread lines move behind the reminders, but their
// content is unchanged.
bool ReminderStore::write(const Contents& c, std::string* error) const {
  std::string text = std::string(kHeader) + "\n";
  for (const Reminder& r : c.reminders)
    text += r.id + "\t" + std::to_string(r.due) + "\t" + std::to_string(r.created) + "\t" +
            escaped(r.title) + "\t" + escaped(r.text) + "\n";
  for (const std::string& line : c.unread)
    text += line + "\n";
  return engine::AtomicFile::write(path_, std::vector<uint8_t>(text.begin(), text.end()), error);
}

std::vector<ReminderStore::Reminder> ReminderStore::pending() const {
  return read().reminders;
}

bool ReminderStore::add(const Reminder& reminder, std::string* error) {
  if (!valid_id(reminder.id)) {
    if (error) *error = "not a reminder id: '" + reminder.id + "'";
    return false;
  }
  // The lock is on a file of its own because each save replaces the store file, and a lock on the
  // replaced one would no longer keep others out.
  Lock lock(path_ + ".lock", true);
  if (!lock.held) {
    if (error) *error = "cannot lock " + path_ + ".lock";
    return false;
  }
  Contents c = read();
  if (!c.readable) {
    if (error) *error = c.error + "; not replaced";
    return false;
  }
  c.reminders.push_back(reminder);
  return write(c, error);
}

// Both callbacks run with the lock held. Calling add from within them would wait forever, since a
// second open of the lock file conflicts even in the same process.
std::vector<ReminderStore::Reminder> ReminderStore::fire(
    const std::function<bool(const Reminder&)>& due,
    const std::function<bool(const Reminder&)>& post, bool wait) {
  std::vector<Reminder> posted;
  Lock lock(path_ + ".lock", wait);
  if (!lock.held) return posted;
  Contents c = read();
  if (!c.readable) return posted;
  std::vector<Reminder> kept;
  for (Reminder& r : c.reminders) {
    // post runs only for a reminder that `due` picked; those not posted keep their order.
    if (due(r) && post(r)) {
      posted.push_back(std::move(r));
    } else {
      kept.push_back(std::move(r));
    }
  }
  // With nothing posted the list is unchanged, so the file isn't rewritten.
  if (posted.empty()) return posted;
  c.reminders = std::move(kept);
  std::string why;
  // The notifications are already out, so a failed save is logged and the posted reminders are
  // still returned.
  if (!write(c, &why))
    engine::Log::error("reminders: posted, but " + path_ +
                       " could not be saved; they may be posted again: " + why);
  return posted;
}

}  // namespace qv
