/*
 * Turns a resource name into a file and the file into a shared object, remembered by type and
 * name. Each load_* function passes its extensions and a loader to cached(), which looks in the
 * cache, then calls resolve() to search the roots, then runs the loader and stores the result.
 * Failures go through report() and are not cached, so a later load searches again. Roots, cache
 * and reported names share one State under one mutex, which is never held while a loader runs.
 */
#include "engine/resources/resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/install_location.h"
#include "engine/core/log.h"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;

// The type prefix in a cache key keeps a texture and a sprite of the same path apart, and makes
// the cast back from void pointer in cached() valid.
struct State {
  std::mutex mutex;
  bool roots_set = false;
  std::vector<std::string> roots;
  std::map<std::string, std::shared_ptr<void>> cache;  // "<type>:<path>"
  std::set<std::string> reported;
};

State& state() {
  static State s;
  return s;
}

const std::vector<std::string> kImage = {".png", ".jpg", ".jpeg", ".PNG", ".JPG"};
const std::vector<std::string> kText = {".txt", ".json", ".xml", ".csv", ".tsv", ".bytes"};
const std::vector<std::string> kFont = {".ttf", ".otf", ".TTF", ".OTF"};
const std::vector<std::string> kShader = {".glsl"};

// An empty `file` means nothing was found; otherwise the file exists but failed to load. The lock
// covers only the set, not the logging.
void report(const std::string& what, const std::string& path, const std::string& file) {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!s.reported.insert(what + ":" + path).second) return;
  }
  if (file.empty())
    Log::error("resource not found: " + what + " \"" + path +
               "\" (searched the asset, share and package folders)");
  else
    Log::error("resource " + what + " \"" + path + "\" is " + file + " but does not load");
}

// The key is the path as given, so "earth" and "earth.jpg" are separate entries even if they
// resolve to one file. A cached entry also outlives a change of roots, until clear_cache().
template <class T, class Loader>
std::shared_ptr<T> cached(const char* what, const std::string& path,
                          const std::vector<std::string>& ext, Loader loader) {
  State& s = state();
  const std::string key = std::string(what) + ":" + path;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it != s.cache.end()) return std::static_pointer_cast<T>(it->second);
  }
  std::string file = Resources::resolve(path, ext);
  if (file.empty()) {
    report(what, path, file);
    return nullptr;
  }
  // Runs unlocked because load_sprite()'s loader calls load_texture(), which takes the same
  // non-recursive mutex.
  std::shared_ptr<T> object = loader(file);
  if (!object) {
    report(what, path, file);  // after the loader's own line saying why
    return nullptr;
  }
  std::lock_guard lock(s.mutex);
  s.cache[key] = object;
  return object;
}

// The error_code overload makes an unreadable path count as no file instead of throwing.
bool is_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::vector<std::string> Resources::default_roots() {
  std::vector<std::string> r;
  r.emplace_back(InstallLocation::folder("", QV_ASSET_DIR).string());
  for (const char* d :
       {"/usr/share/xplanet/images", "/usr/share/stellarium/textures",
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts"})
    r.emplace_back(d);
  return r;
}

// Fills in the defaults on first use, unless set_roots() came first; an empty list set there stays
// empty.
std::vector<std::string> Resources::roots() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.roots_set) {
    s.roots = default_roots();
    s.roots_set = true;
  }
  return s.roots;
}

void Resources::add_root(const std::string& dir) {
  // Fetched before locking, since roots() takes the mutex itself. It also puts the defaults in
  // place, so the new folder goes ahead of them.
  auto r = roots();
  State& s = state();
  std::lock_guard lock(s.mutex);
  r.insert(r.begin(), dir);
  s.roots = std::move(r);
}

void Resources::set_roots(std::vector<std::string> roots) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.roots = std::move(roots);
  s.roots_set = true;
}

// Clearing the reported names lets a resource that still fails be logged once more.
void Resources::clear_cache() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
  s.reported.clear();
}

// All spellings are tried in one root before the next, so root order outweighs extension order.
// "earth" tries earth.png, earth.jpg and so on, then the bare name; "earth.v2" is tried as it
// stands first, then as earth.v2.png.
std::string Resources::resolve(const std::string& path,
                               const std::vector<std::string>& extensions) {
  if (path.empty()) return {};
  const fs::path given(path);
  const bool has_ext = given.has_extension();
  auto try_base = [&](const fs::path& base) -> std::string {
    if (has_ext && is_file(base)) return base.string();
    for (auto& e : extensions) {
      fs::path p = base;
      p += e;
      if (is_file(p)) return p.string();
    }
    if (!has_ext && is_file(base)) return base.string();
    return {};
  };
  if (given.is_absolute()) return try_base(given);
  for (auto& root : roots())
    if (std::string f = try_base(fs::path(root) / given); !f.empty()) return f;
  return {};
}

std::shared_ptr<Texture2D> Resources::load_texture(const std::string& path) {
  return cached<Texture2D>("texture", path, kImage,
                           [](const std::string& f) { return Texture2D::load(f); });
}

// Goes through load_texture(), so the sprite shares the cached texture. The resolved file is
// ignored because that call resolves the path again.
std::shared_ptr<Sprite> Resources::load_sprite(const std::string& path) {
  return cached<Sprite>("sprite", path, kImage, [&](const std::string&) -> std::shared_ptr<Sprite> {
    auto t = load_texture(path);
    return t ? Sprite::create(t) : nullptr;
  });
}

std::shared_ptr<TextAsset> Resources::load_text(const std::string& path) {
  return cached<TextAsset>(
      "text", path, kText, [&](const std::string& f) -> std::shared_ptr<TextAsset> {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
          Log::error("cannot read " + f);
          return nullptr;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        // Named after the requested path without folder or last extension: "data/zones.csv"
        // becomes "zones".
        return std::make_shared<TextAsset>(fs::path(path).stem().string(), std::move(bytes));
      });
}

std::shared_ptr<Font> Resources::load_font(const std::string& path) {
  return cached<Font>("font", path, kFont, [](const std::string& f) { return Font::load(f); });
}

std::shared_ptr<Shader> Resources::load_shader(const std::string& path) {
  return cached<Shader>("shader", path, kShader,
                        [](const std::string& f) { return Shader::load_file(f); });
}

}  // namespace qv::engine
