// System cursors and SetCursor as an application-wide override cursor.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "winapi/cursors.h"

struct HCURSOR__ {
  Qt::CursorShape shape;
};

namespace {

HCURSOR__ g_system[] = {
    {Qt::ArrowCursor},     {Qt::IBeamCursor},    {Qt::WaitCursor},     {Qt::CrossCursor},
    {Qt::UpArrowCursor},   {Qt::SizeAllCursor},  {Qt::ArrowCursor},    {Qt::SizeFDiagCursor},
    {Qt::SizeBDiagCursor}, {Qt::SizeHorCursor},  {Qt::SizeVerCursor},
};

HCURSOR SystemCursor(unsigned id) {
  if (id >= 32512 && id <= 32516) return &g_system[id - 32512];
  if (id >= 32640 && id <= 32645) return &g_system[5 + (id - 32640)];
  return nullptr;
}

HCURSOR g_current = &g_system[0];
bool g_overriding = false;

// Shows the current cursor over the whole program: an override for anything
// but the arrow, so windows keep their own cursors otherwise.
void Apply() {
  if (!QGuiApplication::instance()) return;
  const bool want = g_current && g_current->shape != Qt::ArrowCursor;
  if (want && g_overriding) {
    QGuiApplication::changeOverrideCursor(QCursor(g_current->shape));
  } else if (want) {
    QGuiApplication::setOverrideCursor(QCursor(g_current->shape));
    g_overriding = true;
  } else if (g_overriding) {
    QGuiApplication::restoreOverrideCursor();
    g_overriding = false;
  }
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr && IS_INTRESOURCE(name))
    return SystemCursor(unsigned(reinterpret_cast<std::uintptr_t>(name)));
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_current;
  g_current = cursor;
  Apply();
  return previous;
}

HCURSOR GetCursor() { return g_current; }
