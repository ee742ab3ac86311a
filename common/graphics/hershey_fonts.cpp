#include "hershey_fonts.h"

// The library's header is plain C without C++ linkage of its own.
extern "C" {
#include <hersheyfont.h>
}

#include <algorithm>
#include <memory>

namespace zemlo {

namespace {

struct FontDeleter {
  void operator()(hershey_font* font) const { hershey_font_free(font); }
};

StrokeGlyph copyGlyph(const hershey_glyph& glyph) {
  StrokeGlyph copy;
  copy.width = glyph.width;
  for (const hershey_path* path = glyph.paths; path != nullptr; path = path->next) {
    std::vector<Point>& stroke = copy.strokes.emplace_back();
    for (unsigned i = 0; i < path->nverts; ++i) stroke.push_back({path->verts[i].x, path->verts[i].y});
  }
  return copy;
}

// The top of the capital H, the height text is centred on.
int capitalHeight(const StrokeFont& font) {
  int top = 0;
  for (const auto& stroke : font.glyphs['H'].strokes) {
    for (const Point& point : stroke) top = std::max(top, point.y);
  }
  return top > 0 ? top : 21;
}

}  // namespace

std::optional<StrokeFont> loadHersheyFont(const std::string& name) {
  std::unique_ptr<hershey_font, FontDeleter> loaded(hershey_font_load(name.c_str()));
  if (!loaded) return std::nullopt;
  StrokeFont font;
  for (int code = 0; code < 256; ++code) {
    font.glyphs[code] = copyGlyph(*hershey_font_glyph(loaded.get(), static_cast<unsigned char>(code)));
  }
  font.capHeight = capitalHeight(font);
  return font;
}

}  // namespace zemlo
