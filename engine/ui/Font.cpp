/*
 * Finds font files with fontconfig, opens them with FreeType and keeps rendered glyphs in the
 * shared atlas. Get caches one Font per family name. GetGlyph first resolves a character to a face
 * and glyph index, then rasterises that at the wanted size, and both results are cached. Faces are
 * shared by all sizes of a font, so any size-dependent FreeType call has to go through Sized
 * first.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

namespace vantor {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not be initialised");
    return lib;
  }();
  return library;
}

// The font file fontconfig picks for a family, optionally one that has a given character.
void InitFontconfig() {
  // A function-local static is initialised once even when the look-up worker and another thread
  // arrive together.
  static const bool ready = [] {
    FcInit();
    std::atexit(FcFini);  // lets fontconfig release its configuration at exit
    return true;
  }();
  (void)ready;
}

// Returns an empty path when nothing matches or, with mustHave set, when the best match lacks that
// character.
std::string MatchFontFile(const std::string& family, char32_t mustHave) {
  InitFontconfig();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (mustHave) {
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, mustHave);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcCharSetDestroy(set);
  }
  // Both substitutions have to run before FcFontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* set = nullptr;
    // Fontconfig returns the nearest font even if it lacks the requested character, so the match's
    // own character set is checked.
    bool hasChar = !mustHave || (FcPatternGetCharSet(match, FC_CHARSET, 0, &set) == FcResultMatch &&
                                 FcCharSetHasChar(set, mustHave));
    // The file string belongs to the match, so it is copied into path before the match is
    // destroyed.
    if (hasChar && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// The default family's file. Reading fontconfig's configuration takes milliseconds, so
// a start-up may begin the look-up on a worker while it opens its window.
std::shared_future<std::string>& DefaultFontFile() {
  // The first call starts the worker and later calls share its result, so calling this early only
  // moves the wait elsewhere.
  static std::shared_future<std::string> file =
      std::async(std::launch::async, [] { return MatchFontFile(Font::kDefaultFamily, 0); }).share();
  return file;
}

FT_Face OpenFace(const std::string& path) {
  FT_Face face = nullptr;
  if (path.empty() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0) return nullptr;
  return face;
}

// The size fills the low 16 bits and the character sits above them: 'A' (65) at size 16 gives 65 *
// 65536 + 16 = 4259856. Sizes must fit in 16 bits to stay distinct.
uint64_t GlyphKey(char32_t cp, int size) { return (static_cast<uint64_t>(cp) << 16) | static_cast<uint16_t>(size); }

}  // namespace

struct Font::Impl {
  struct Face {
    FT_Face face = nullptr;
    int pixelSize = 0;
    std::string path;
  };
  struct Resolved {
    int face;
    uint32_t index;
  };
  std::string family;
  std::vector<Face> faces;  // [0] is the font itself, the rest fallbacks
  std::unordered_map<char32_t, Resolved> resolved;
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::vector<uint8_t> scratch;

  // Impl owns every face in the list, fallbacks included.
  ~Impl() {
    for (Face& f : faces) FT_Done_Face(f.face);
  }

  // A FreeType face holds one current pixel size, so it is switched only when a different one is
  // asked for. The returned face keeps that size until the next call for the same face.
  FT_Face Sized(int faceIndex, int pixelSize) {
    Face& f = faces[static_cast<size_t>(faceIndex)];
    if (f.pixelSize != pixelSize) {
      FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
      f.pixelSize = pixelSize;
    }
    return f.face;
  }

  // Looks a face up by file path, so characters that share a fallback font open it once. Returns
  // -1 if the file can't be opened, which includes an empty path.
  int FaceForPath(const std::string& path) {
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i].path == path) return static_cast<int>(i);
    FT_Face face = OpenFace(path);
    if (!face) return -1;
    faces.push_back({face, 0, path});
    return static_cast<int>(faces.size()) - 1;
  }

  // Tries the font itself, then an installed fallback, then the replacement character. The outcome
  // is stored even when nothing was found, so the costly fontconfig search runs at most once per
  // character.
  Resolved Resolve(char32_t cp) {
    if (auto it = resolved.find(cp); it != resolved.end()) return it->second;
    Resolved r{0, FT_Get_Char_Index(faces[0].face, cp)};
    // Index 0 is FreeType's missing glyph. Control characters below 0x20 don't start a fallback
    // search.
    if (r.index == 0 && cp >= 0x20) {
      int fallback = FaceForPath(MatchFontFile(family, cp));
      if (fallback >= 0) {
        FT_UInt index = FT_Get_Char_Index(faces[static_cast<size_t>(fallback)].face, cp);
        if (index != 0) r = {fallback, index};
      }
    }
    if (r.index == 0 && cp != utf8::kReplacement && cp != '\n') {
      // The replacement character if the font has one, otherwise its missing-glyph box.
      r = {0, FT_Get_Char_Index(faces[0].face, utf8::kReplacement)};
    }
    resolved.emplace(cp, r);
    return r;
  }

  void Rasterise(Glyph& g, int pixelSize) {
    FT_Face face = Sized(g.face, pixelSize);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
      g.width = g.height = 0;
      return;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // FreeType gives advances in 1/64 pixel, so 640 becomes 10 pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    // A blank glyph such as a space keeps its advance but takes no atlas room.
    if (g.width == 0 || g.height == 0) return;
    UiAtlas& atlas = UiAtlas::Shared();
    if (!atlas.Allocate(g.width, g.height, g.region)) {
      g.width = g.height = 0;
      return;
    }
    // Read after the allocation, so the stamp is the generation current once the region has been
    // assigned.
    g.generation = atlas.generation();
    scratch.resize(static_cast<size_t>(g.width) * g.height * 4);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        // Rows are pitch bytes apart, which can differ from the width. Coverage goes into alpha
        // over white, leaving the colour to whoever draws it.
        uint8_t coverage = bm.buffer[y * bm.pitch + x];
        uint8_t* px = &scratch[(static_cast<size_t>(y) * g.width + x) * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = coverage;
      }
    }
    atlas.Write(g.region, scratch.data());
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Font& Font::Get(const std::string& family) {
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  if (auto it = fonts.find(family); it != fonts.end()) return *it->second;
  // For the default family this blocks until the worker has finished.
  std::string path = family == kDefaultFamily ? DefaultFontFile().get() : MatchFontFile(family, 0);
  FT_Face face = OpenFace(path);
  if (!face) throw std::runtime_error("no font found for '" + family + "' (is fontconfig set up?)");
  auto impl = std::make_unique<Impl>();
  impl->family = family;
  impl->faces.push_back({face, 0, path});
  // The map entry is made only after the face has opened, so a failed family leaves no empty entry
  // behind and can be tried again.
  auto& slot = fonts[family];
  slot.reset(new Font(std::move(impl)));
  return *slot;
}

Font& Font::Default() { return Get(kDefaultFamily); }

void Font::FindDefaultInBackground() { DefaultFontFile(); }

const std::string& Font::path() const { return impl_->faces[0].path; }

Font::LineMetrics Font::Metrics(int pixelSize) {
  FT_Face face = impl_->Sized(0, pixelSize);
  const FT_Size_Metrics& m = face->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

// A cached glyph is reused if it has no bitmap or its region belongs to the current atlas
// generation; otherwise it is rasterised again into the same map entry. References stay valid as
// the map grows, but such a refresh overwrites what they point to.
const Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
  uint64_t key = GlyphKey(cp, pixelSize);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end() &&
      (it->second.width == 0 || it->second.generation == UiAtlas::Shared().generation()))
    return it->second;
  Impl::Resolved r = impl_->Resolve(cp);
  Glyph g;
  g.face = r.face;
  g.index = r.index;
  impl_->Rasterise(g, pixelSize);
  auto& stored = impl_->glyphs[key];
  stored = g;
  return stored;
}

float Font::Kerning(const Glyph& left, const Glyph& right, int pixelSize) {
  // Glyph indices mean something only within their own face, so a pair from two fonts gets no
  // kerning.
  if (left.face != right.face) return 0.0f;
  FT_Face face = impl_->Sized(left.face, pixelSize);
  if (!FT_HAS_KERNING(face)) return 0.0f;
  FT_Vector k{};
  FT_Get_Kerning(face, left.index, right.index, FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

bool Font::Covers(char32_t cp) {
  Impl::Resolved r = impl_->Resolve(cp);
  // Resolve may have answered with face 0's replacement glyph, whose index is not 0 either, so
  // face 0 is asked for the character itself.
  return r.index != 0 && (r.face != 0 || FT_Get_Char_Index(impl_->faces[0].face, cp) != 0);
}

}  // namespace vantor
