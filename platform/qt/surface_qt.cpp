// PNG files of surfaces.
#include <QImage>
#include <QString>
#include <algorithm>

#include "winapi/surface.h"

namespace platform {

// Returns false for an empty surface without writing anything. Otherwise QImage wraps the existing
// pixels with a stride of width*4 bytes, so the rows must lie one after another from Row(0). The
// image is converted to opaque RGB888 before saving, and the result is whether Qt's PNG save
// succeeded.
bool Surface::SavePng(const std::string& path) const {
  if (width() == 0 || height() == 0) return false;
  // The rows are 0xFFRRGGBB already, which is QImage's RGB32 layout.
  const QImage view(reinterpret_cast<const uchar*>(Row(0)), width(), height(), width() * 4,
                    QImage::Format_RGB32);
  return view.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PNG");
}

// A file that cannot be read as PNG gives a 0×0 surface, which SavePng refuses in turn. Any PNG
// format is converted to RGB32 first, so each scanline can be copied as 0xFFRRGGBB words.
Surface Surface::LoadPng(const std::string& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path), "PNG")) return Surface(0, 0);
  image = image.convertToFormat(QImage::Format_RGB32);
  Surface out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy(row, row + image.width(), out.Row(y));
  }
  return out;
}

}  // namespace platform
