// Resources: assets by name from an ordered list of search roots.
//
// What it does: Resources::load<T>("path") finds "path" (as given, or with the usual extensions
// for T when it has none) under the first root that has it, loads it once and hands out the same
// object afterwards. Roots, first to last: the installed share folder (<prefix>/share/qorvane) for
// an installed program or the source tree's assets/ folder for one in the build tree (see
// InstallLocation), then the system packages the app draws on: /usr/share/xplanet/images,
// /usr/share/stellarium/textures and the font folders under /usr/share/fonts. An absolute path is
// used as it is. A resource that is not found or does not load is one logged error (once per
// path) and a null result.
// Types: Texture2D (.png .jpg .jpeg), Sprite (a texture's whole rect, pivot at the centre, 100
// pixels per unit), TextAsset (.txt .json .xml .csv .tsv .bytes), Font (.ttf .otf), Shader (.glsl).
// What it does not do: archives, asynchronous loads, unloading while in use.
//
//   auto earth = Resources::load<Texture2D>("earth");            //
//   /usr/share/xplanet/images/earth.jpg auto zones = Resources::load<TextAsset>("timezones"); auto
//   font = Resources::load<Font>("DejaVuSans"); Resources::add_root("/tmp/test-assets"); //
//   searched first
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace qv::engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::vector<uint8_t> bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}
  const std::string& name() const { return name_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::string name_;
  std::vector<uint8_t> bytes_;
};

class Resources {
 public:
  template <class T>
  static std::shared_ptr<T> load(const std::string& path) {
    if constexpr (std::is_same_v<T, Texture2D>)
      return load_texture(path);
    else if constexpr (std::is_same_v<T, Sprite>)
      return load_sprite(path);
    else if constexpr (std::is_same_v<T, TextAsset>)
      return load_text(path);
    else if constexpr (std::is_same_v<T, Font>)
      return load_font(path);
    else if constexpr (std::is_same_v<T, Shader>)
      return load_shader(path);
    else
      static_assert(sizeof(T) == 0, "Resources::load: no loader for this type");
  }

  // The file a load would read, or "" when none of the roots has it.
  static std::string resolve(const std::string& path, const std::vector<std::string>& extensions);
  static std::vector<std::string> roots();
  static std::vector<std::string> default_roots();
  // Searched before the others (tests, content folders).
  static void add_root(const std::string& dir);
  static void set_roots(std::vector<std::string> roots);
  // Forgets the loaded objects (holders keep theirs).
  static void clear_cache();

 private:
  static std::shared_ptr<Texture2D> load_texture(const std::string& path);
  static std::shared_ptr<Sprite> load_sprite(const std::string& path);
  static std::shared_ptr<TextAsset> load_text(const std::string& path);
  static std::shared_ptr<Font> load_font(const std::string& path);
  static std::shared_ptr<Shader> load_shader(const std::string& path);
};

}  // namespace qv::engine
