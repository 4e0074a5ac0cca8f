// Cursors: the system cursors, the program's CURSOR resources, and
// SetCursor as an application-wide override cursor.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <map>
#include <memory>

#include "qt/native_window_qt.h"
#include "rc/resource_script.h"
#include "winapi/cursors.h"

// System cursors use only shape. A resource cursor has shape Qt::BitmapCursor together with its
// image and hot spot.
struct HCURSOR__ {
  Qt::CursorShape shape;
  QImage image;  // a resource cursor's picture (shape is Qt::BitmapCursor)
  int hotX = 0, hotY = 0;
};

namespace {

// The order matters: SystemCursor indexes this table, and Apply treats entry 0 as no override.
HCURSOR__ g_system[] = {
    {Qt::ArrowCursor, {}},     {Qt::IBeamCursor, {}},    {Qt::WaitCursor, {}},     {Qt::CrossCursor, {}},
    {Qt::UpArrowCursor, {}},   {Qt::SizeAllCursor, {}},  {Qt::ArrowCursor, {}},    {Qt::SizeFDiagCursor, {}},
    {Qt::SizeBDiagCursor, {}}, {Qt::SizeHorCursor, {}},  {Qt::SizeVerCursor, {}},
};

HCURSOR SystemCursor(unsigned id) {
  // The first id range maps to entries 0 to 4 and the second to entries 5 to 10, so 32642 gives
  // entry 7. Any other id gives null.
  if (id >= 32512 && id <= 32516) return &g_system[id - 32512];
  if (id >= 32640 && id <= 32645) return &g_system[5 + (id - 32640)];
  return nullptr;
}

// Starts at entry 0, so no override is set until SetCursor chooses something else.
HCURSOR g_current = &g_system[0];
bool g_overriding = false;

// Shows the current cursor over the whole program: an override for anything
// but the arrow, so windows keep their own cursors otherwise.
void Apply() {
  if (!QGuiApplication::instance()) return;
  // A null cursor counts like entry 0 and removes the override. The override is set once, changed
  // while it is set, and restored once, so at most one entry from here sits on Qt's override
  // stack.
  const bool want = g_current && g_current != &g_system[0];
  if (want && g_overriding) {
    QGuiApplication::changeOverrideCursor(platform::qt::CursorOf(g_current));
  } else if (want) {
    QGuiApplication::setOverrideCursor(platform::qt::CursorOf(g_current));
    g_overriding = true;
  } else if (g_overriding) {
    QGuiApplication::restoreOverrideCursor();
    g_overriding = false;
  }
}

// Keyed by the art file, so loading the same file again returns the same handle. The cursors are
// owned here for the program's lifetime.
std::map<std::string, std::unique_ptr<HCURSOR__>>& Loaded() {
  static std::map<std::string, std::unique_ptr<HCURSOR__>> cursors;
  return cursors;
}

// The hot spot of a .cur file sits in its first directory entry.
void ReadHotSpot(const unsigned char* d, std::size_t size, int& x, int& y) {
  // 22 bytes are the 6-byte header plus the first 16-byte entry, and bytes 2 and 3 must give type
  // 2. Otherwise the hot spot stays at the image's centre set by the caller.
  if (size < 22 || d[2] != 2 || d[3] != 0) return;
  x = d[10] | (d[11] << 8);
  y = d[12] | (d[13] << 8);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) {
    // Without an instance only integer ids name cursors, and a named system cursor gives null.
    if (!IS_INTRESOURCE(name)) return nullptr;
    return SystemCursor(unsigned(reinterpret_cast<std::uintptr_t>(name)));
  }
  const platform::rc::ArtResource* art =
      platform::rc::ProgramResources().FindArt(platform::rc::ArtKind::Cursor, name);
  if (!art) return nullptr;
  if (auto it = Loaded().find(art->file); it != Loaded().end()) return it->second.get();
  const platform::EmbeddedFile* file = platform::rc::ArtFile(*art);
  if (!file) return nullptr;
  QImage image = QImage::fromData(file->data, int(file->size));
  // When the format cannot be detected from the data, it is read again as CUR.
  if (image.isNull()) image = QImage::fromData(file->data, int(file->size), "CUR");
  if (image.isNull()) return nullptr;
  auto c = std::make_unique<HCURSOR__>();
  c->shape = Qt::BitmapCursor;
  c->image = image.convertToFormat(QImage::Format_ARGB32);
  c->hotX = c->image.width() / 2;
  c->hotY = c->image.height() / 2;
  ReadHotSpot(file->data, file->size, c->hotX, c->hotY);
  HCURSOR h = c.get();
  Loaded()[art->file] = std::move(c);
  return h;
}

// Nothing is freed, and handles stay valid; only a null cursor fails.
BOOL DestroyCursor(HCURSOR cursor) { return cursor ? TRUE : FALSE; }

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_current;
  g_current = cursor;
  Apply();
  return previous;
}

HCURSOR GetCursor() { return g_current; }

namespace platform::qt {

QCursor CursorOf(HCURSOR c) {
  // A null handle shows the arrow.
  if (!c) return QCursor(Qt::ArrowCursor);
  if (c->shape == Qt::BitmapCursor) return QCursor(QPixmap::fromImage(c->image), c->hotX, c->hotY);
  return QCursor(c->shape);
}

}  // namespace platform::qt
