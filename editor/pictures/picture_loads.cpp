// Picture files to bitmaps, with the texts of what went wrong.
#include "editor/pictures/picture_loads.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "editor/pictures/dib_reader.h"
#include "editor/pictures/raw_reader.h"
#include "editor/pictures/tga_reader.h"
#include "winapi/dos_paths.h"

namespace editor::pictures {

namespace {

// The one text for every out-of-memory case: a reader's NoMemory fault, a GIF's NoMemory status
// and a bitmap that could not be made.
constexpr const char* kNoMemory = "Cannot allocate memory for picture";

// No picture the layer can hold needs more of a file than this: the rest of
// a larger file is never read.
constexpr std::size_t kLongestPictureFile = std::size_t(512) << 20;

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path) {
  // A null result means the path could not be opened, and the caller turns that into its own
  // "Cannot open" text.
  std::FILE* f = platform::OpenFile(path, "rb");
  if (!f) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes.emplace();
    // The size only sizes the reserve. If seeking or ftell fails (ftell gives -1, which size > 0
    // filters out), the loop below still reads the whole stream.
    if (std::fseek(f, 0, SEEK_END) == 0) {
      const long size = std::ftell(f);
      // The reserve is capped, so a 2 GB file reserves 512 MB, not its whole length.
      if (size > 0) bytes->reserve(std::min(std::size_t(size), kLongestPictureFile));
      // The seek to the end moved the position, so without this rewind fread would start at the
      // end and read nothing.
      std::rewind(f);
    }
    std::uint8_t buffer[65536];
    std::size_t n;
    // The size is checked before each 64 KiB read, so growth stops with the first chunk that
    // reaches kLongestPictureFile.
    while (bytes->size() < kLongestPictureFile && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
      bytes->insert(bytes->end(), buffer, buffer + n);
    // A read error drops everything read so far. A file that simply reaches its end keeps all its
    // bytes.
    if (std::ferror(f)) bytes.reset();
  } catch (const std::bad_alloc&) {
    // A failed reserve or insert also gives nothing, so lack of memory here is reported by the
    // caller as a file that cannot be opened.
    bytes.reset();
  }
  // Reached on every path after a successful open, including after bad_alloc.
  std::fclose(f);
  return bytes;
}

// A load with no bitmap and a 0 x 0 size that carries only the fault and its text.
TPictureLoad Refusal(TLoadFault fault, std::string problem) {
  TPictureLoad load;
  load.Fault = fault;
  load.Problem = std::move(problem);
  return load;
}

// The texts of a TGA or RAW reader's faults.
TPictureLoad ReadFaultRefusal(TReadFault fault, const TPixels& picture, std::string_view path,
                              const char* unsupported) {
  switch (fault) {
    // The reader's own prefix comes before the path; RAW passes an empty one, so its text would be
    // the path alone.
    case TReadFault::Unsupported: return Refusal(TLoadFault::Refused, std::string(unsupported) + std::string(path));
    case TReadFault::NoPicture: return Refusal(TLoadFault::Refused, "No picture in " + std::string(path));
    // Uses the size the file claims, which the readers leave in picture after refusing.
    case TReadFault::TooLarge: return Refusal(TLoadFault::Refused, TooLargeText(picture.Width, picture.Height));
    // NoMemory, and any value not listed above, shows the memory text.
    default: return Refusal(TLoadFault::Refused, kNoMemory);
  }
}

TPictureLoad BitmapOf(const TPixels& picture, HDC dc) {
  TPictureLoad load;
  load.Bitmap = MakePictureBitmap(dc, picture, picture.Width, picture.Height);
  // A null bitmap from MakePictureBitmap is reported as lack of memory.
  if (!load.Bitmap) return Refusal(TLoadFault::Refused, kNoMemory);
  // The size is set only on success, so every refusal keeps 0 x 0.
  load.Width = picture.Width;
  load.Height = picture.Height;
  return load;
}

}  // namespace

std::string TooLargeText(long long width, long long height) {
  // For example, TooLargeText(70000, 2) gives "Picture too large: 70000 x 2 pixels".
  return "Picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

TPictureLoad LoadGifPicture(std::string_view path, HDC dc) {
  const std::string name(path);
  // Nothing here covers both a path that cannot be opened and a read or memory failure.
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return Refusal(TLoadFault::CannotOpen, "Cannot open GIF file " + name);
  TGifPicture record;
  const TGifStatus status = ReadGif(record, *bytes);
  std::string problem;
  // The status only chooses the text. Whether a bitmap comes back depends on record.HasPicture
  // below.
  switch (status) {
    case TGifStatus::Whole: break;
    case TGifStatus::NotGif:
    case TGifStatus::BadCodeSize: problem = "Invalid GIF file format: " + name; break;
    case TGifStatus::NoImage: problem = "No image in GIF file " + name; break;
    case TGifStatus::TooLarge: problem = TooLargeText(std::int64_t(record.Width), std::int64_t(record.Height)); break;
    case TGifStatus::NoMemory: problem = kNoMemory; break;
    case TGifStatus::PrematureEnd: problem = "Premature End Of File reading GIF image"; break;
    case TGifStatus::ColorOutOfRange: problem = "Error - GIF Image Map Colour out of range"; break;
    case TGifStatus::BadCode: problem = "Error - GIF Image Code out of range"; break;
  }
  // With no decoded picture the load is a plain refusal carrying the problem text.
  if (!record.HasPicture()) return Refusal(TLoadFault::Refused, problem);
  TPictureLoad load;
  load.Bitmap = MakeGifBitmap(dc, record);
  if (!load.Bitmap) return Refusal(TLoadFault::Refused, kNoMemory);
  // The reported size comes from PixelWidth and PixelHeight, not from the Width and Height that
  // the TooLarge text uses.
  load.Width = record.PixelWidth;
  load.Height = record.PixelHeight;
  // A picture decoded only in part keeps its bitmap and is marked Damaged, so the caller gets both
  // the picture and the text.
  if (!problem.empty()) {
    load.Fault = TLoadFault::Damaged;
    load.Problem = std::move(problem);
  }
  return load;
}

TPictureLoad LoadBmpPicture(std::string_view path) {
  const std::string name(path);
  const HFILE file = _lopen(name.c_str(), OF_READ);
  if (file == HFILE_ERROR) return Refusal(TLoadFault::CannotOpen, "Cannot open bitmap file");
  // A header of 40 bytes or more that fits in the file; any other text there
  // (a text file's letters, say) is no bitmap's.
  const LONG fileSize = _llseek(file, 0, FILE_END);
  // Starts at 0, so a failed read also fails the size check below.
  DWORD headerSize = 0;
  // Offset 14 is just past the BMP file header, where the info header begins with its own size as
  // a 4-byte value.
  const bool sized = _llseek(file, 14, FILE_BEGIN) == 14 && _lread(file, &headerSize, 4) == 4;
  // The info header must fit in the file. For a 1000-byte file, a header size of 40 passes, while
  // 2000 fails because it exceeds 986.
  if (!sized || headerSize < kSmallestDibHeader || headerSize > DWORD(fileSize - 14)) {
    // The handle is closed on this path, and on the other before ReadDib's result is checked, so
    // it never outlives the call.
    _lclose(file);
    return Refusal(TLoadFault::NotThisFormat, "Error loading BMP (Probably no BMP)");
  }
  TDibPicture dib;
  const int made = ReadDib(file, dib);
  _lclose(file);
  // A zero from ReadDib is taken as failure.
  if (!made) return Refusal(TLoadFault::Refused, "Unable to create Windows 3.0 bitmap from file");
  TPictureLoad load;
  // Ownership of the bitmap moves from dib into the load.
  load.Bitmap = std::move(dib.Bitmap);
  load.Width = dib.Width;
  load.Height = dib.Height;
  return load;
}

TPictureLoad LoadTgaPicture(std::string_view path, HDC dc) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return Refusal(TLoadFault::CannotOpen, "Cannot open TGA file " + std::string(path));
  TPixels picture;
  const TReadFault fault = ReadTga(*bytes, picture);
  if (fault != TReadFault::None)
    return ReadFaultRefusal(fault, picture, path, "Not an uncompressed 24 bit TGA file: ");
  return BitmapOf(picture, dc);
}

TPictureLoad LoadRawPicture(std::string_view path, HDC dc) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return Refusal(TLoadFault::CannotOpen, "Cannot open RAW file " + std::string(path));
  TPixels picture;
  const TReadFault fault = ReadRaw(*bytes, picture);
  // The prefix is empty because ReadRaw never returns Unsupported; it gives only None, NoPicture,
  // TooLarge or NoMemory.
  if (fault != TReadFault::None) return ReadFaultRefusal(fault, picture, path, "");
  return BitmapOf(picture, dc);
}

}  // namespace editor::pictures
