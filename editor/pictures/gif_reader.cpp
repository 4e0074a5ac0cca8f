// The GIF reader and its LZW decoder.
#include "editor/pictures/gif_reader.h"

#include <cstring>
#include <new>
#include <utility>

#include "editor/pictures/picture_limits.h"

namespace editor::pictures {

namespace {

constexpr int kExtension = 0x21;        // "!"
constexpr int kImageDescriptor = 0x2C;  // ","
constexpr int kTrailer = 0x3B;          // ";"
constexpr int kLargestCodeSize = 12;

// "GIF", two digits and a letter: 87a, 89a and whatever versions come.
bool IsGifSignature(const std::uint8_t* h) {
  return h[0] == 'G' && h[1] == 'I' && h[2] == 'F' && h[3] >= '0' && h[3] <= '9' && h[4] >= '0' &&
         h[4] <= '9' && h[5] >= 'A' && h[5] <= 'z';
}

}  // namespace

TGifStatus ReadGif(TGifPicture& record, std::span<const std::uint8_t> file) {
  TGifReader reader(file);
  return reader.ReadGif(record);
}

int TGifReader::ReadGifByte() {
  if (position_ >= file_.size()) {
    reachedEnd_ = true;
    return -1;
  }
  return file_[position_++];
}

void TGifReader::SetRecord(TGifPicture* record, bool interlaced) {
  record_ = record;
  interlaced_ = interlaced;
  nextRow_ = 0;
  storedPixels_ = 0;
}

// Interlaced images store every eighth row from 0, every eighth from 4,
// every fourth from 2 and every second from 1; -1 past the last of them.
int TGifReader::DisplayRow(int fileRow) const {
  const int height = record_->PixelHeight;
  if (!interlaced_) return fileRow < height ? fileRow : -1;
  struct Pass {
    int start, step;
  };
  static constexpr Pass kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const Pass& p : kPasses) {
    const int rows = height > p.start ? (height - p.start + p.step - 1) / p.step : 0;
    if (fileRow < rows) return p.start + fileRow * p.step;
    fileRow -= rows;
  }
  return -1;
}

int TGifReader::StoreGifLine(const std::uint8_t* pixels, int count) {
  const int row = DisplayRow(nextRow_++);
  if (row < 0) return 0;
  std::uint8_t* out = record_->Indices.data() + std::size_t(row) * record_->PixelWidth;
  const int colors = record_->ColorCount;
  for (int i = 0; i < count; ++i) {
    if (pixels[i] >= colors) return kOutOfRange;
    out[i] = pixels[i];
    ++storedPixels_;
  }
  return 0;
}

void TGifReader::InitGifDecoder(int rootCodeSize) {
  rootCodeSize_ = rootCodeSize;
  codeSize_ = rootCodeSize + 1;
  largestCodeSize_ = codeSize_;
  topSlot_ = 1 << codeSize_;
  clearCode_ = 1 << rootCodeSize;
  endCode_ = clearCode_ + 1;
  firstFree_ = nextSlot_ = clearCode_ + 2;
  bitsLeft_ = 0;
  blockLeft_ = 0;
  dataEnded_ = false;
}

// The next byte of the image's data sub-blocks; negative at the end of the
// data: the zero-length block, or the end of the file, in which case the
// bytes of a block cut short still count.
int TGifReader::NextDataByte() {
  if (blockLeft_ == 0) {
    if (dataEnded_) return -1;
    const int length = ReadGifByte();
    int got = 0;
    while (got < length) {
      const int b = ReadGifByte();
      if (b < 0) break;
      block_[got++] = std::uint8_t(b);
    }
    if (got < length || length <= 0) dataEnded_ = true;
    if (got == 0) return -1;
    blockLeft_ = got;
    blockPosition_ = 0;
  }
  --blockLeft_;
  return block_[blockPosition_++];
}

int TGifReader::GetGifCode() {
  if (bitsLeft_ == 0) {
    const int b = NextDataByte();
    if (b < 0) return b;
    currentByte_ = b;
    bitsLeft_ = 8;
  }
  int code = currentByte_ >> (8 - bitsLeft_);
  while (codeSize_ > bitsLeft_) {
    const int b = NextDataByte();
    if (b < 0) return b;
    currentByte_ = b;
    code |= b << bitsLeft_;
    bitsLeft_ += 8;
  }
  bitsLeft_ -= codeSize_;
  return code & ((1 << codeSize_) - 1);
}

void TGifReader::FreeGifTables() {
  stack_ = {};
  suffix_ = {};
  prefix_ = {};
  line_ = {};
}

int TGifReader::DecodeGifImage(int lineWidth) {
  const int rootCodeSize = ReadGifByte();
  if (rootCodeSize < 0) return 0;
  if (rootCodeSize < 2 || rootCodeSize > 9) return kBadCodeSize;
  InitGifDecoder(rootCodeSize);
  stack_.assign(kTableSize + 1, 0);
  suffix_.assign(kTableSize, 0);
  prefix_.assign(kTableSize, 0);
  line_.assign(std::size_t(lineWidth), 0);

  int place = 0;
  // Puts a character out; a full line goes to its row.  A root code above
  // 255 is an index that no colour table holds: the line is stored up to it.
  auto put = [&](int character) {
    if (character > 255) {
      StoreGifLine(line_.data(), std::exchange(place, 0));
      return kOutOfRange;
    }
    line_[place++] = std::uint8_t(character);
    if (place < lineWidth) return 0;
    place = 0;
    return StoreGifLine(line_.data(), lineWidth);
  };

  // After a clear code (and at the start, whether or not the data opens
  // with one) the first code is a root code that adds no string.
  bool fresh = true;
  int oldCode = 0;
  int firstCharacter = 0;
  int result = 0;
  for (;;) {
    int c = GetGifCode();
    if (c < 0 || c == endCode_) break;
    if (c == clearCode_) {
      ++clearCodes_;
      codeSize_ = rootCodeSize_ + 1;
      nextSlot_ = firstFree_;
      topSlot_ = 1 << codeSize_;
      fresh = true;
      continue;
    }
    if (fresh) {
      if (c >= nextSlot_) c = 0;
      fresh = false;
      oldCode = firstCharacter = c;
      if ((result = put(c)) < 0) break;
      continue;
    }

    // Unwind the string of c onto the stack, last character first.
    int code = c;
    int depth = 0;
    if (code >= nextSlot_) {
      if (code > nextSlot_) {
        result = kBadCode;
        break;
      }
      code = oldCode;
      stack_[depth++] = std::uint16_t(firstCharacter);
    }
    while (code >= firstFree_) {
      stack_[depth++] = suffix_[code];
      code = prefix_[code];
    }
    stack_[depth++] = std::uint16_t(code);
    firstCharacter = code;

    // The previous string plus this one's first character joins the table;
    // at 12 bits a full table stays full until the next clear code.
    if (nextSlot_ < topSlot_) {
      suffix_[nextSlot_] = std::uint16_t(firstCharacter);
      prefix_[nextSlot_] = std::int16_t(oldCode);
      ++nextSlot_;
    }
    if (nextSlot_ >= topSlot_ && codeSize_ < kLargestCodeSize) {
      topSlot_ <<= 1;
      ++codeSize_;
      if (codeSize_ > largestCodeSize_) largestCodeSize_ = codeSize_;
    }
    oldCode = c;

    while (depth > 0)
      if ((result = put(stack_[--depth])) < 0) break;
    if (result < 0) break;
  }
  // Whatever stopped the decoding, the part of a row decoded is stored.
  if (place > 0) {
    const int stored = StoreGifLine(line_.data(), place);
    if (result == 0) result = stored;
  }
  FreeGifTables();
  return result;
}

TGifStatus TGifReader::ReadGif(TGifPicture& record) {
  record = TGifPicture{};

  // Header and logical screen descriptor; a file that ends inside them reads
  // 255s, which no signature passes.
  std::uint8_t header[13];
  for (std::uint8_t& b : header) b = std::uint8_t(ReadGifByte());
  if (!IsGifSignature(header)) return TGifStatus::NotGif;

  auto readTable = [this](int count, std::vector<TGifColor>& table) {
    table.resize(std::size_t(count));
    for (TGifColor& c : table) {
      c.Red = std::int16_t(ReadGifByte() & 0xFF);
      c.Green = std::int16_t(ReadGifByte() & 0xFF);
      c.Blue = std::int16_t(ReadGifByte() & 0xFF);
      c.Unused = 0;
    }
  };
  std::vector<TGifColor> globalTable;
  if (header[10] & 0x80) readTable(1 << ((header[10] & 7) + 1), globalTable);

  for (;;) {
    const int introducer = ReadGifByte();
    if (introducer == kExtension) {
      if (ReadGifByte() < 0) return TGifStatus::PrematureEnd;  // the label
      for (int length = ReadGifByte(); length > 0; length = ReadGifByte()) {
        if (file_.size() - position_ < std::size_t(length)) {
          position_ = file_.size();
          reachedEnd_ = true;
          return TGifStatus::PrematureEnd;
        }
        position_ += std::size_t(length);
      }
      if (reachedEnd_) return TGifStatus::PrematureEnd;
      continue;
    }
    if (introducer < 0) return TGifStatus::PrematureEnd;
    if (introducer != kImageDescriptor) return TGifStatus::NoImage;

    std::uint8_t d[9];
    for (std::uint8_t& b : d) {
      const int v = ReadGifByte();
      if (v < 0) return TGifStatus::PrematureEnd;
      b = std::uint8_t(v);
    }
    const int width = d[4] | d[5] << 8;
    const int height = d[6] | d[7] << 8;
    record.Width = width;
    record.Height = height;
    const bool interlaced = d[8] & 0x40;
    std::vector<TGifColor> localTable;
    if (d[8] & 0x80) {
      readTable(1 << ((d[8] & 7) + 1), localTable);
      if (reachedEnd_) return TGifStatus::PrematureEnd;
    }
    std::vector<TGifColor>& table = localTable.empty() ? globalTable : localTable;
    if (table.empty()) return TGifStatus::NotGif;
    if (width == 0 || height == 0) return TGifStatus::NoImage;
    // The viewer's bitmap has a column and a row more than the image.
    if (!PictureSizeAllowed(width + 1, height + 1)) return TGifStatus::TooLarge;

    try {
      record.Indices.assign(std::size_t(width) * std::size_t(height), 0);
    } catch (const std::bad_alloc&) {
      return TGifStatus::NoMemory;
    }
    record.PixelWidth = std::int16_t(width);
    record.PixelHeight = std::int16_t(height);
    record.ColorCount = std::int16_t(table.size());
    record.ColorTable = std::move(table);
    SetRecord(&record, interlaced);

    // Only the first image is read.
    const int result = DecodeGifImage(width);
    TGifStatus status = TGifStatus::Whole;
    if (result == kBadCodeSize) status = TGifStatus::BadCodeSize;
    else if (result == kOutOfRange) status = TGifStatus::ColorOutOfRange;
    else if (result == kBadCode) status = TGifStatus::BadCode;
    else if (storedPixels_ < record.Indices.size()) status = TGifStatus::PrematureEnd;
    if (storedPixels_ == 0) record.Indices.clear();
    return status;
  }
}

}  // namespace editor::pictures
