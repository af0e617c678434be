// SPDX-License-Identifier: MIT
// Turns the VGA console fonts (with Unifont as the last resort) into the emulated PC's character
// set: the 256 characters of code page 437 in 8x16 and 8x8 cells, written as a C++ source that
// is kept in the repository (src/platform/pc/vga_glyphs.cpp; `cmake --build build --target
// glyphs`).
//
//   font_table OUTPUT.cpp UNIFONT.hex 16:FONT.psf.gz... 8:FONT.psf.gz...
//
// Fonts are tried in the order given. A character is taken from the first font whose own glyph
// it is (the first code point of a glyph's list); only when no font has such a glyph, from the
// first font that lends it a look-alike. An 8x8 glyph that no 8-row font has (or has wrong)
// is the 8x16 glyph squeezed to half its height.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"

namespace {

using Glyph = std::vector<std::uint8_t>;  // one byte per row, bit 7 the leftmost pixel

struct Font {
  std::string name;
  int height = 0;
  std::vector<Glyph> glyphs;
  std::map<char32_t, std::size_t> own;        // code point -> glyph that is that character
  std::map<char32_t, std::size_t> lookAlike;  // code point -> glyph lent to it
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "font_table: %s\n", message.c_str());
  std::exit(1);
}

std::string readGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) fail("cannot open " + path);
  std::string bytes;
  char buffer[65536];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(n));
  gzclose(file);
  if (n < 0) fail("cannot read " + path);
  return bytes;
}

// A PSF1 font with its Unicode table: 2 magic bytes, mode, bytes per glyph, the glyphs, then for
// each glyph its 16-bit code points up to 0xFFFF (0xFFFE starts sequences, which are skipped).
Font readPsf1(const std::string& path) {
  const std::string d = readGzip(path);
  auto byte = [&](std::size_t i) {
    if (i >= d.size()) fail(path + " is cut short");
    return static_cast<std::uint8_t>(d[i]);
  };
  if (byte(0) != 0x36 || byte(1) != 0x04) fail(path + " is not a PSF1 font");
  const std::uint8_t mode = byte(2);
  if (!(mode & 0x02)) fail(path + " has no Unicode table");
  Font font;
  font.name = path;
  font.height = byte(3);
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  std::size_t p = 4;
  for (std::size_t g = 0; g < count; ++g) {
    Glyph glyph;
    for (int row = 0; row < font.height; ++row) glyph.push_back(byte(p++));
    font.glyphs.push_back(glyph);
  }
  auto unit = [&] {
    const unsigned u = byte(p) | (byte(p + 1) << 8);
    p += 2;
    return u;
  };
  for (std::size_t g = 0; g < count; ++g) {
    bool first = true;
    for (unsigned u = unit(); u != 0xFFFF; u = unit()) {
      if (u == 0xFFFE) {
        while (byte(p) != 0xFF || byte(p + 1) != 0xFF) p += 2;
        continue;
      }
      (first ? font.own : font.lookAlike).emplace(static_cast<char32_t>(u), g);
      first = false;
    }
  }
  return font;
}

// The 8-pixel-wide 16-row glyphs of Unifont's hex file ("XXXX:" and 32 hex digits a line).
std::map<char32_t, Glyph> readUnifont(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot open " + path);
  std::map<char32_t, Glyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || line.size() - colon - 1 != 32) continue;
    Glyph glyph;
    for (std::size_t i = colon + 1; i + 2 <= line.size(); i += 2)
      glyph.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
    glyphs.emplace(static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16)), glyph);
  }
  return glyphs;
}

// Code points whose glyph the fonts keep under another name: the PC's pointers are the fonts'
// triangles, and its blank 255 is a blank.
std::vector<char32_t> namesOf(char32_t ch) {
  switch (ch) {
    case 0x25BA:
      return {ch, 0x25B6};
    case 0x25C4:
      return {ch, 0x25C0};
    case 0x00A0:
      return {ch, 0x0020};
    default:
      return {ch};
  }
}

std::optional<Glyph> findGlyph(const std::vector<Font>& fonts, char32_t ch) {
  for (const char32_t name : namesOf(ch)) {
    for (const Font& f : fonts)
      if (auto it = f.own.find(name); it != f.own.end()) return f.glyphs[it->second];
    for (const Font& f : fonts)
      if (auto it = f.lookAlike.find(name); it != f.lookAlike.end()) return f.glyphs[it->second];
  }
  return std::nullopt;
}

Glyph squeeze(const Glyph& tall) {
  Glyph half;
  for (std::size_t row = 0; row + 1 < tall.size(); row += 2)
    half.push_back(tall[row] | tall[row + 1]);
  return half;
}

// The 8-row VGA console fonts hold the glyphs of other characters (box corners, maths signs)
// for most of the Greek letters 0xE0 to 0xEF; those are taken from the 8x16 glyphs instead.
bool isGreekLetter(int ch) { return ch >= 0xE0 && ch <= 0xEF; }

void writeTable(std::ostream& out, const char* name, const std::array<Glyph, 256>& glyphs) {
  out << "const std::uint8_t " << name << "[256][" << glyphs[0].size() << "] = {\n";
  for (std::size_t ch = 0; ch < glyphs.size(); ++ch) {
    out << "    {";
    for (std::size_t row = 0; row < glyphs[ch].size(); ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", glyphs[ch][row]);
      out << (row ? ", " : "") << hex;
    }
    out << "},  // " << ch << "\n";
  }
  out << "};\n";
}

// The fonts' families as their file names give them ("Uni2" for .../Uni2-VGA16.psf.gz), in order.
std::string familiesOf(const std::vector<Font>& fonts) {
  std::string families;
  for (const Font& f : fonts) {
    const std::size_t slash = f.name.find_last_of('/');
    const std::string file = f.name.substr(slash == std::string::npos ? 0 : slash + 1);
    families += (families.empty() ? "" : ", ") + file.substr(0, file.find("-VGA"));
  }
  return families;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) fail("usage: font_table OUTPUT.cpp UNIFONT.hex 16:FONT.psf.gz... 8:FONT.psf.gz...");
  std::vector<Font> tall;
  std::vector<Font> small;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto colon = arg.find(':');
    const std::string height = arg.substr(0, colon);
    if (colon == std::string::npos || (height != "16" && height != "8"))
      fail("bad font argument " + arg);
    Font font = readPsf1(arg.substr(colon + 1));
    if (font.height != std::stoi(height)) fail(font.name + " is not " + height + " rows high");
    (height == "16" ? tall : small).push_back(std::move(font));
  }
  if (tall.empty()) fail("no 16-row font given");
  const auto unifont = readUnifont(argv[2]);

  std::array<Glyph, 256> glyphs16;
  std::array<Glyph, 256> glyphs8;
  std::string fromUnifont;
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t code = cp437ToUnicode(static_cast<std::uint8_t>(ch));
    auto g16 = findGlyph(tall, code);
    if (!g16) {
      if (auto it = unifont.find(code); it != unifont.end()) {
        g16 = it->second;
        fromUnifont += (fromUnifont.empty() ? "" : ", ") + std::to_string(ch);
      }
    }
    if (!g16) fail("no glyph for character " + std::to_string(ch));
    glyphs16[ch] = *g16;
    const auto g8 = isGreekLetter(ch) ? std::nullopt : findGlyph(small, code);
    glyphs8[ch] = g8 ? *g8 : squeeze(*g16);
  }

  // The table's terms are those of its glyphs: the console fonts are in the public domain
  // (LicenseRef-public-domain, the name dist/copyright.in gives them), Unifont is GPL-2+ with
  // its font exception.
  std::ostringstream out;
  out << "// SPDX-License-Identifier: LicenseRef-public-domain"
      << (fromUnifont.empty() ? "" : " AND GPL-2.0-or-later WITH Font-exception-2.0") << "\n"
      << "// The emulated PC's character set, generated by tools/font_table.cpp; do not edit.\n"
         "// Regenerate with `cmake --build build --target glyphs`.\n"
         "// Glyphs from the VGA console fonts of console-setup ("
      << familiesOf(tall)
      << "; public\n"
         "// domain)";
  if (fromUnifont.empty())
    out << "; none from GNU Unifont.\n";
  else
    out << ", characters " << fromUnifont << " from GNU Unifont (GPL-2+).\n";
  out << "#include \"platform/pc/vga_font.h\"\n\n";
  writeTable(out, "kGlyphs8x16", glyphs16);
  out << "\n";
  writeTable(out, "kGlyphs8x8", glyphs8);
  std::ofstream file(argv[1]);
  file << out.str();
  if (!file) fail(std::string("cannot write ") + argv[1]);
  return 0;
}
