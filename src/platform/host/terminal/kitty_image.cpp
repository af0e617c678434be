// SPDX-License-Identifier: MIT
// Encoding an image for the kitty graphics protocol: RGB pixels, zlib, base64, in chunks.
#include "platform/host/terminal/kitty_image.h"

#include <algorithm>
#include <string_view>
#include <vector>

#ifdef BZTRD_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

// The protocol takes the data of one image in escape codes of at most 4096 base64 bytes each.
constexpr std::size_t kChunk = 4096;
// The id of the one image the game keeps on the terminal.
constexpr std::string_view kImageId = "i=1";

// Turns each three bytes into four digits and pads a tail of one or two bytes with '=', so what it
// appends is a multiple of four long. Cuts every kChunk (4096) digits therefore fall between whole
// groups. Empty input appends nothing.
void appendBase64(std::string_view bytes, std::string& out) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts keep a byte of 0x80 or more from going negative where char is signed, which would
    // spoil the other bits and index outside kDigits. Bytes 255, 0, 0 give the digits 63, 48, 0,
    // 0: "/wAA".
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // The missing bytes count as zero bits: a lone 255 gives "/w==", while two bytes left over give
  // three digits and one '='.
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += two ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

// The image's pixels as RGB bytes, packed with zlib where it is there (then keys says so): made
// apart, so that the unpacked bytes are gone before the base64 is.
std::string pixelBytes(const PictureImage& image, std::string& keys) {
  std::string rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const std::uint8_t p : image.pixels) {
    const Rgb8 c = image.colours[p];
    rgb += static_cast<char>(c.red);
    rgb += static_cast<char>(c.green);
    rgb += static_cast<char>(c.blue);
  }
#ifdef BZTRD_HAVE_ZLIB
  uLongf size = compressBound(static_cast<uLong>(rgb.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(rgb.data()), static_cast<uLong>(rgb.size()),
                Z_BEST_SPEED) == Z_OK) {
    packed.resize(size);
    keys += ",o=z";
    return packed;
  }
#else
  (void)keys;
#endif
  return rgb;
}

}  // namespace

void appendKittyImage(const PictureImage& image, std::string& out) {
  std::string keys = "a=T,f=24,s=" + std::to_string(image.width) +
                     ",v=" + std::to_string(image.height) + "," + std::string(kImageId) +
                     ",q=2,C=1";
  const std::string data = pixelBytes(image, keys);
  // Each chunk's base64 goes straight into out, whose room is set aside at once.
  constexpr std::size_t kChunkBytes = kChunk / 4 * 3;
  const std::size_t chunks =
      std::max<std::size_t>(1, (data.size() + kChunkBytes - 1) / kChunkBytes);
  out.reserve(out.size() + keys.size() + chunks * (kChunk + 16));
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunkBytes) {
    const bool last = at + kChunkBytes >= data.size();
    out += "\x1b_G";
    if (at == 0) out += keys + ",";
    out += last ? "m=0;" : "m=1;";
    appendBase64(std::string_view(data).substr(std::min(at, data.size()), kChunkBytes), out);
    out += "\x1b\\";
  }
}

void appendKittyDeletion(std::string& out) { out += "\x1b_Ga=d,d=A,q=2\x1b\\"; }
