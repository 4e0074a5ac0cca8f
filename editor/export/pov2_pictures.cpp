/*
 * Gives every texture bitmap and picture bitmap of a drawing a TGA file name, then writes those
 * files. Pov2PictureNames runs all bitmaps through one NameBook, textures first, after reserving
 * the scene's name. The book hands out names that differ in more than case and shares a name only
 * between bitmaps with identical pixels. WritePov2Pictures walks the same two lists in the same
 * order, so names[i] must pair with list entry i + 1. It writes each named file through WriteTga
 * and clears any name whose file could not be written or read.
 */
#include "editor/export/pov2_pictures.h"

#include <sys/stat.h>

#include <vector>

#include "owl/streams.h"
#include "renderlib/tga_header.h"
#include "winapi/dos_paths.h"
#include "winapi/text_case.h"

namespace editor::exports {

namespace {

constexpr std::string_view kPictureExtension = ".tga";
constexpr std::string_view kNameless = "picture";

// A bitmap with zero width or height, or with no Columns, gets no name and no file.
bool HasPixels(const TBitmapObject& b) { return b.Width > 0 && b.Height > 0 && b.Columns; }

// Columns is indexed x first, so this compares column by column and stops at the first differing
// pixel.
bool SamePixels(const TBitmapObject& a, const TBitmapObject& b) {
  if (a.Width != b.Width || a.Height != b.Height) return false;
  for (int x = 0; x < a.Width; ++x)
    for (int y = 0; y < a.Height; ++y)
      if (a.Columns[x][y] != b.Columns[x][y]) return false;
  return true;
}

// The names given out so far in one export, with the bitmap whose pixels
// each holds (none for the scene's own name, which no picture may take).
class NameBook {
 public:
  void Reserve(std::string_view name) {
    if (!name.empty()) taken_.push_back({std::string(name), nullptr});
  }

  // Tries the plain name, then stem2, stem3 and so on, until it finds a name no entry holds in any
  // case, or one held by a bitmap with the same pixels. For example, if "wood.tga" is held by
  // other pixels and "wood2.tga" is free, the result is "wood2.tga". The address of b is kept, so
  // the bitmap must outlive the book.
  std::string NameFor(const TBitmapObject& b) {
    if (!HasPixels(b)) return {};
    const std::string first = PictureName(b.Name);
    // PictureName always ends its result in ".tga", so this is the name without it, for example
    // "wood".
    const std::string stem = first.substr(0, first.size() - kPictureExtension.size());
    for (int n = 1;; ++n) {
      // Numbering starts at 2; the first try is the unnumbered name.
      std::string candidate = n == 1 ? first : stem + std::to_string(n) + std::string(kPictureExtension);
      const Entry* holder = Find(candidate);
      if (!holder) {
        taken_.push_back({candidate, &b});
        return candidate;
      }
      // A reserved entry has no pixels, so a name matching the scene's is always passed over. The
      // loop then goes on to the next number.
      if (holder->pixels && SamePixels(*holder->pixels, b)) return holder->name;
    }
  }

 private:
  struct Entry {
    std::string name;
    // Null for a name reserved by Reserve.
    const TBitmapObject* pixels;
  };
  // Names differ in more than case, so that they stay apart on a drive
  // whose names match without regard to case.
  const Entry* Find(std::string_view name) const {
    for (const Entry& e : taken_)
      if (platform::SameNoCase(e.name, name)) return &e;
    return nullptr;
  }
  std::vector<Entry> taken_;
};

// lstat succeeds for a folder, and for a link even when its target is gone, so both count as
// existing.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(platform::HostPath(path).c_str(), &st) == 0;
}

}  // namespace

const std::string& TPov2Pictures::ForTexture(int texture) const {
  static const std::string none;
  // Texture ids from 7 up map to texture bitmaps: id 7 gives k = 1 and Texture[0]. An id of 6 or
  // less, or one past the list, gives the static empty string.
  const long k = long(texture) - 6;
  return k >= 1 && k <= long(Texture.size()) ? Texture[std::size_t(k - 1)] : none;
}

// Cutting happens after the quote and byte filtering. For example, "..hidden" is cut at the dot at
// index 0, leaves nothing, and becomes "picture.tga".
std::string PictureName(std::string_view name) {
  std::string plain;
  for (char c : platform::PlainName(name)) {
    // A quote would end the scene's string, a control character its line,
    // and POV-Ray reads other bytes in a character set of its own.
    const auto u = static_cast<unsigned char>(c);
    if (c != '"') plain += u >= 0x20 && u < 0x7F ? c : '_';
  }
  // Only the part before the first dot is kept: "a.b.c" gives "a".
  const std::size_t dot = plain.find('.');
  if (dot != std::string::npos) plain.erase(dot);
  if (plain.empty()) plain = kNameless;
  return plain + std::string(kPictureExtension);
}

TPov2Pictures Pov2PictureNames(const TDrawing& d, std::string_view sceneName) {
  NameBook book;
  // Reserved before any picture, so no picture takes the scene's name in any case.
  book.Reserve(sceneName);
  TPov2Pictures pictures;
  // Both lists are 1-based. Textures are named before picture bitmaps, so a texture keeps the
  // unnumbered name when one of each would share it.
  for (std::int32_t k = 1; k <= d.TextureBitmapCount; ++k)
    pictures.Texture.push_back(book.NameFor(*d.TextureBitmapList[k]));
  for (std::int32_t j = 1; j <= d.BitmapCount; ++j) pictures.Bitmap.push_back(book.NameFor(*d.BitmapList[j]));
  return pictures;
}

std::vector<std::string> WritePov2Pictures(const TDrawing& d, const std::string& folder, TPov2Pictures& pictures) {
  std::vector<std::string> made;
  auto write = [&](TBitmapObject* const* list, std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) continue;
      const std::string path = folder + names[i];
      // Checked before writing because WriteTga also succeeds on a file that is already there, and
      // such a file must not be reported as made.
      const bool existed = Exists(path);
      // A name shared by two bitmaps is written once: on the second call the file exists, WriteTga
      // only checks that it is readable, and the path is not added again.
      if (!WriteTga(*list[i + 1], path)) names[i].clear();
      else if (!existed) made.push_back(path);
    }
  };
  write(d.TextureBitmapList, pictures.Texture);
  write(d.BitmapList, pictures.Bitmap);
  return made;
}

// An existing file is never overwritten; the result is then only whether it can be read. Otherwise
// the result is that of the stream's close.
bool WriteTga(const TBitmapObject& b, const std::string& fileName) {
  if (Exists(fileName)) return platform::FileIsReadable(fileName);
  if (!HasPixels(b)) return false;
  ofpstream file(fileName.c_str(), platform::FileReplace::Atomic);
  if (!file.is_open()) return false;
  const auto header = renderlib::TgaHeader(b.Width, b.Height);
  file.writeBytes(header.data(), header.size());
  // One buffer of three bytes per pixel is reused for every row: a width of 4 gives 12 bytes.
  std::vector<std::uint8_t> row(std::size_t(b.Width) * 3);
  for (int y = 0; y < b.Height; ++y) {
    for (int x = 0; x < b.Width; ++x) {
      const COLORREF c = b.Columns[x][y];
      // Pixels are stored blue, then green, then red, the reverse of their order in the COLORREF.
      row[std::size_t(x) * 3] = GetBValue(c);
      row[std::size_t(x) * 3 + 1] = GetGValue(c);
      row[std::size_t(x) * 3 + 2] = GetRValue(c);
    }
    file.writeBytes(row.data(), row.size());
  }
  return file.close();
}

}  // namespace editor::exports
