// The tracer's TGA picture file.
#include "trace/tga_file.h"

#include <cctype>
#include <vector>

#include "owl/streams.h"
#include "winapi/dos_paths.h"
#include "winapi/surface.h"

namespace trace {

std::string TgaFileName(std::string_view drawingName) {
  // The file name starts after the last slash or backslash, or at 0 when there is none.
  const std::size_t nameStart = drawingName.find_last_of("/\\") == std::string_view::npos
                                    ? 0
                                    : drawingName.find_last_of("/\\") + 1;
  // The first dot of the file name; one that opens the name is part of it.
  const std::size_t dot = drawingName.find('.', nameStart + 1);
  const bool hasExtension = dot != std::string_view::npos;
  std::string name(hasExtension ? drawingName.substr(0, dot) : drawingName);
  name += ".TGA";
  // Paths match without regard to case: never overwrite the drawing.
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
  };
  // Example: "PIC.tga" cuts to "PIC" and becomes "PIC.TGA", which matches the drawing when case is
  // ignored, so the result is "PIC.tga.TGA".
  if (same(name, drawingName)) name = std::string(drawingName) + ".TGA";
  return name;
}

void WriteTgaHeader(opstream& out, std::int16_t width, std::int16_t height) {
  const auto h = TgaHeader(width, height);
  out.writeBytes(h.data(), h.size());
}

void WriteTgaLine(opstream& out, const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                  int width) {
  // A width of 0 or less gives an empty line, so nothing is written.
  std::vector<std::uint8_t> line(std::size_t(width > 0 ? width : 0) * 3);
  for (int x = 0; x < width; ++x) {
    // TGA keeps each pixel as blue, green, red, so the channels are interleaved in that order.
    line[std::size_t(x) * 3] = blue[x];
    line[std::size_t(x) * 3 + 1] = green[x];
    line[std::size_t(x) * 3 + 2] = red[x];
  }
  out.writeBytes(line.data(), line.size());
}

void WriteTgaLine(opstream& out, const platform::Surface& image, int y) {
  std::vector<std::uint8_t> line(std::size_t(image.width()) * 3);
  for (int x = 0; x < image.width(); ++x) {
    const COLORREF c = image.Get(x, y);
    line[std::size_t(x) * 3] = GetBValue(c);
    line[std::size_t(x) * 3 + 1] = GetGValue(c);
    line[std::size_t(x) * 3 + 2] = GetRValue(c);
  }
  out.writeBytes(line.data(), line.size());
}

bool WriteTgaFile(const std::string& path, const platform::Surface& image) {
  // Each side must fit the 16-bit fields of the header before the casts below.
  if (image.width() <= 0 || image.height() <= 0 || image.width() > 32767 || image.height() > 32767) return false;
  ofpstream out(path.c_str());
  if (!out.is_open()) return false;
  WriteTgaHeader(out, std::int16_t(image.width()), std::int16_t(image.height()));
  for (int y = 0; y < image.height(); ++y) WriteTgaLine(out, image, y);
  return out.close();
}

bool TTgaFile::Open(const std::string& path, std::int16_t width, std::int16_t height) {
  Close();
  file_ = platform::OpenFile(path, "wb");
  if (!file_) return false;
  // A negative width is clamped to 0, so WriteLine then writes no bytes.
  width_ = width > 0 ? width : 0;
  height_ = height;
  lines_ = 0;
  const auto header = TgaHeader(width, height);
  // A short header write still leaves the file open; the failure is kept in failed_ and reported
  // by Close.
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return true;
}

void TTgaFile::WriteLine(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue) {
  if (!file_) return;
  std::vector<std::uint8_t> line(std::size_t(width_) * 3);
  for (int x = 0; x < width_; ++x) {
    line[std::size_t(x) * 3] = blue[x];
    line[std::size_t(x) * 3 + 1] = green[x];
    line[std::size_t(x) * 3 + 2] = red[x];
  }
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
  // A line counts as written even when its bytes failed, so Close sizes the header by the calls
  // made.
  lines_ += 1;
}

bool TTgaFile::Close() {
  if (!file_) return false;
  // Only bytes 14 and 15, the height field of the TGA header, are rewritten. Example: a height of
  // 200 stopped after 57 lines gets the height bytes of TgaHeader(width_, 57).
  if (lines_ < height_) {
    // Stopped early: the header says how many lines there are.
    const auto header = TgaHeader(width_, lines_);
    if (std::fseek(file_, 14, SEEK_SET) != 0 || std::fwrite(&header[14], 1, 2, file_) != 2) failed_ = true;
  }
  const bool closed = std::fclose(file_) == 0;
  // The pointer is cleared, so a second Close, such as the destructor's, returns false without
  // touching the file.
  file_ = nullptr;
  return closed && !failed_;
}

}  // namespace trace
