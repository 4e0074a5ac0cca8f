// The GIF reader: the first image of a GIF file (87a or 89a) as rows of
// colour indices with the colour table in force for it, decoded by an LZW
// decoder of our own.  Bytes in, a picture record or a reason out: no files,
// no windows.
//
// The decoder follows the file's codes least significant bit first across
// bytes and data sub-blocks, grows them from the root size + 1 up to 12 bits,
// starts over at each clear code and stops at the end code.  A code equal to
// the next free slot is the previous string plus its own first character; a
// code beyond it names nothing and stops the decoding, so no chain ever runs
// through slots that were never set.  Interlaced images are put back in row
// order; a local colour table takes the place of the global one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace editor::pictures {

struct TGifColor {
  std::int16_t Red;  // 0 to 255 each
  std::int16_t Green;
  std::int16_t Blue;
  std::int16_t Unused;  // always 0
};

// One image as read: the size of its image descriptor, its colour table and
// its colour indices.  Indices is empty when no picture came out of the
// file (Width and Height then still give the size an image descriptor
// claimed); rows the data never reached hold index 0.
struct TGifPicture {
  double Width = 0;
  double Height = 0;
  std::int16_t PixelWidth = 0;
  std::int16_t PixelHeight = 0;
  std::int16_t ColorCount = 0;
  std::vector<TGifColor> ColorTable;
  std::vector<std::uint8_t> Indices;  // PixelWidth x PixelHeight, rows from the top

  bool HasPicture() const { return !Indices.empty(); }
  const std::uint8_t* Row(int y) const { return Indices.data() + std::size_t(y) * PixelWidth; }
};

enum class TGifStatus {
  Whole,            // every pixel of the image was decoded
  NotGif,           // no GIF signature and version, or no colour table for the image
  BadCodeSize,      // a root code size outside 2 to 9: nothing to decode
  NoImage,          // the data holds no image before its trailer or a foreign byte,
                    // or the image has no pixels
  TooLarge,         // the image's bitmap would exceed the layer's limits
  NoMemory,         // the record could not be allocated
  // The image was cut short; whatever was decoded stays in the record.
  PrematureEnd,     // the file, or the image's data, ended early
  ColorOutOfRange,  // an index not below the colour count
  BadCode,          // a code beyond the next free slot of the code table
};

// Reads the first image of a GIF file held in file.  The record is emptied
// first and holds the picture whenever HasPicture() says so, also after one
// of the last three statuses.
TGifStatus ReadGif(TGifPicture& record, std::span<const std::uint8_t> file);

// The reader's state for one file; ReadGif runs one.  Its routines are public
// so that the decoder can be tried on hand-made streams.
class TGifReader {
 public:
  explicit TGifReader(std::span<const std::uint8_t> file) : file_(file) {}

  TGifStatus ReadGif(TGifPicture& record);

  // The next byte of the file (0 to 255), or -1 at its end.
  int ReadGifByte();
  // Copies count colour indices into the next row of the record (in display
  // order for an interlaced image); a row beyond the image is dropped.  -1
  // for an index out of range, whose row keeps the indices stored before it.
  int StoreGifLine(const std::uint8_t* pixels, int count);
  void InitGifDecoder(int rootCodeSize);
  // The next code, or a negative value when the data ends.
  int GetGifCode();
  // Decodes one image's data (from its root code size byte) into rows of
  // lineWidth pixels: 0 at the end code or the end of the data, kOutOfRange,
  // kBadCodeSize or kBadCode.
  int DecodeGifImage(int lineWidth);
  void FreeGifTables();

  static constexpr int kOutOfRange = -1;
  static constexpr int kBadCode = -3;
  static constexpr int kBadCodeSize = -20;

  // Set once a read went past the end of the file.
  bool ReachedEnd() const { return reachedEnd_; }
  // Colour indices stored so far, and the widest code read.
  std::size_t StoredPixels() const { return storedPixels_; }
  int LargestCodeSize() const { return largestCodeSize_; }
  int ClearCodes() const { return clearCodes_; }

  // The record that StoreGifLine fills (ReadGif sets it).
  void SetRecord(TGifPicture* record, bool interlaced);

 private:
  int NextDataByte();
  int DisplayRow(int fileRow) const;

  std::span<const std::uint8_t> file_;
  std::size_t position_ = 0;
  bool reachedEnd_ = false;

  // Rows being filled.
  TGifPicture* record_ = nullptr;
  bool interlaced_ = false;
  int nextRow_ = 0;
  std::size_t storedPixels_ = 0;

  // Code reader.
  std::uint8_t block_[255] = {};
  int blockLeft_ = 0;
  int blockPosition_ = 0;
  int currentByte_ = 0;
  int bitsLeft_ = 0;
  bool dataEnded_ = false;

  // Decoder.
  int rootCodeSize_ = 0;
  int codeSize_ = 0;
  int clearCode_ = 0;
  int endCode_ = 0;
  int firstFree_ = 0;
  int nextSlot_ = 0;
  int topSlot_ = 0;
  int largestCodeSize_ = 0;
  int clearCodes_ = 0;

  // Code tables of one image.  A string is at most as long as the table has
  // slots, plus the first character pushed for a code equal to the next slot.
  static constexpr int kTableSize = 4096;
  // Characters are 16-bit: with a root code size of 9 a root code can name
  // an index above 255, which no colour table holds.
  std::vector<std::uint16_t> stack_;
  std::vector<std::uint16_t> suffix_;
  std::vector<std::int16_t> prefix_;
  std::vector<std::uint8_t> line_;
};

}  // namespace editor::pictures
