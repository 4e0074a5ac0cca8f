// PNG files of surfaces.
#include <QImage>
#include <QString>

#include "winapi/surface.h"

namespace platform {

bool Surface::SavePng(const std::string& path) const {
  if (width() == 0 || height() == 0) return false;
  // The rows are 0xFFRRGGBB already, which is QImage's RGB32 layout.
  const QImage view(reinterpret_cast<const uchar*>(Row(0)), width(), height(), width() * 4,
                    QImage::Format_RGB32);
  return view.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
