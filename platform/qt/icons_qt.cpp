// Icons: the program's ICON resources and the system icons, as 32 x 32
// pictures with transparency.
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>

#include "qt/native_window_qt.h"
#include "rc/resource_script.h"
#include "winapi/gdi.h"
#include "winapi/resources.h"

// Every icon LoadIcon hands out is shared and stays owned by the cache until the process ends.
struct HICON__ {
  QImage image;  // 32 x 32, ARGB32
  bool shared;   // a resource or system icon: DestroyIcon leaves it
};

namespace {

// Converts to ARGB32 and stretches to exactly 32 x 32, ignoring the aspect ratio, with no
// smoothing, so DrawIcon can always read a fixed 32 x 32 grid.
QImage Fit(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  if (image.width() != 32 || image.height() != 32) image = image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return image;
}

// The system icons, drawn here: a window for the application, and the
// signs of the message boxes.
QImage SystemIcon(unsigned id) {
  QImage image(32, 32, QImage::Format_ARGB32);
  // Starts transparent, so only the painted shapes are drawn; an unknown id stays fully
  // transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(Qt::black);
  switch (id) {
    case 32512:  // application: a window with a caption
      p.fillRect(QRect(2, 4, 28, 24), Qt::white);
      p.fillRect(QRect(2, 4, 28, 6), QColor(0, 0, 128));
      p.drawRect(QRect(2, 4, 27, 23));
      break;
    case 32513:  // hand: a red stop sign
      p.setBrush(Qt::red);
      p.drawEllipse(QRect(2, 2, 27, 27));
      p.fillRect(QRect(8, 14, 16, 4), Qt::white);
      break;
    case 32514:  // question
    case 32516:  // asterisk
      p.setBrush(Qt::white);
      p.drawEllipse(QRect(2, 2, 27, 27));
      p.fillRect(QRect(14, 8, 4, 10), QColor(0, 0, 128));
      p.fillRect(QRect(14, 21, 4, 4), QColor(0, 0, 128));
      break;
    case 32515:  // exclamation: a yellow triangle
      p.setBrush(Qt::yellow);
      p.drawPolygon(QPolygon({QPoint(16, 2), QPoint(30, 29), QPoint(2, 29)}));
      p.fillRect(QRect(14, 10, 4, 11), Qt::black);
      p.fillRect(QRect(14, 23, 4, 4), Qt::black);
      break;
    default: break;
  }
  return image;
}

// Keyed "system:<id>" or "file:<art file>", so two resource names of the same file share one icon.
std::map<std::string, std::unique_ptr<HICON__>>& Loaded() {
  static std::map<std::string, std::unique_ptr<HICON__>> icons;
  return icons;
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  std::string key;
  QImage image;
  // No instance means a system icon, asked for only by an integer id from 32512 to 32516.
  if (!instance) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const unsigned id = unsigned(reinterpret_cast<std::uintptr_t>(name));
    if (id < 32512 || id > 32516) return nullptr;
    key = "system:" + std::to_string(id);
    if (auto it = Loaded().find(key); it != Loaded().end()) return it->second.get();
    image = SystemIcon(id);
  } else {
    const platform::rc::ArtResource* art =
        platform::rc::ProgramResources().FindArt(platform::rc::ArtKind::Icon, name);
    if (!art) return nullptr;
    key = "file:" + art->file;
    if (auto it = Loaded().find(key); it != Loaded().end()) return it->second.get();
    const platform::EmbeddedFile* file = platform::rc::ArtFile(*art);
    if (!file) return nullptr;
    image = QImage::fromData(file->data, int(file->size));
    // An image that cannot be decoded gives no icon and nothing is cached.
    if (image.isNull()) return nullptr;
  }
  auto icon = std::make_unique<HICON__>(HICON__{Fit(image), true});
  HICON h = icon.get();
  Loaded()[key] = std::move(icon);
  return h;
}

// Frees nothing, since every icon is shared; succeeds for any non-null handle.
BOOL DestroyIcon(HICON icon) { return icon ? TRUE : FALSE; }

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  platform::Surface* s = platform::SurfaceOfDC(dc);
  if (!s || !icon) return FALSE;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) {
      const QRgb c = icon->image.pixel(i, j);
      // Pixels under half alpha are skipped and the rest are drawn fully opaque; pixels outside
      // the surface are skipped one by one.
      if (qAlpha(c) < 128 || !s->Contains(x + i, y + j)) continue;
      s->Set(x + i, y + j, RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c))));
    }
  // The whole 32 x 32 box is reported, even where it lies off the surface.
  s->NotifyChanged(x, y, x + 32, y + 32);
  return TRUE;
}

namespace platform::qt {

const QImage* IconImage(HICON icon) { return icon ? &icon->image : nullptr; }

}  // namespace platform::qt
