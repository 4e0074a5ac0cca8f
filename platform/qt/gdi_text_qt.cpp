// Text of the GDI: TextOut, GetTextExtent and GetTextMetrics, drawn by Qt
// straight into the surface's rows in fixed families without antialiasing,
// so every glyph pixel has exactly the text colour.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <map>
#include <tuple>

#include "qt/text_qt.h"
#include "winapi/gdi_internal.h"

using namespace platform::winapi;

namespace {

struct FontEntry {
  QFont font;
  QFontMetrics metrics;
};

// The Qt font for a context's font at its resolution, made once per face,
// size and weight.
const FontEntry* FontFor(const Dc& dc) {
  if (!QGuiApplication::instance()) return nullptr;  // no toolkit: no text
  // Kept to the end of the process: Qt fonts must not outlive the toolkit
  // in static destructors.
  static auto& cache = *new std::map<std::tuple<int, int, bool>, FontEntry>;
  const Font& f = *dc.font;
  const int pixels = std::max(1, FontPixelSize(dc, f));
  const auto key = std::make_tuple(int(f.face), pixels, f.bold);
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont font(f.face == Font::Face::Fixed       ? QStringLiteral("DejaVu Sans Mono")
               : f.face == Font::Face::Condensed ? QStringLiteral("DejaVu Sans Condensed")
                                                 : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(f.bold);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    it = cache.emplace(key, FontEntry{font, QFontMetrics(font)}).first;
  }
  return &it->second;
}

QString Shown(LPCSTR text, int count) { return platform::qt::FromProgram(std::string_view(text, std::size_t(count))); }

}  // namespace

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  Dc* d = FindDc(dc);
  if (!d || count < 0 || (count > 0 && !text)) return FALSE;
  const FontEntry* entry = FontFor(*d);
  if (!entry) return FALSE;
  const QString string = Shown(text, count);
  const int width = entry->metrics.horizontalAdvance(string);
  const int ascent = entry->metrics.ascent();
  const int height = entry->metrics.height();

  // Step 1: where the text's box lies on the device.
  const UINT align = d->state.textAlign;
  const bool useCp = align & TA_UPDATECP;
  const POINT at = useCp ? d->state.position : POINT{x, y};
  const DevicePoint p = ToDevice(*d, at.x, at.y);
  std::int64_t left = p.x, top = p.y;
  switch (align & TA_CENTER) {
    case TA_RIGHT: left -= width; break;
    case TA_CENTER: left -= width / 2; break;
    default: break;
  }
  switch (align & TA_BASELINE) {
    case TA_BOTTOM: top -= height; break;
    case TA_BASELINE: top -= ascent; break;
    default: break;
  }
  if (useCp && (align & TA_CENTER) != TA_CENTER) {
    const int advance = int(ToLogicalDx(*d, width));
    d->state.position.x += (align & TA_CENTER) == TA_RIGHT ? -advance : advance;
  }

  // Step 2: the background box, then the glyphs.
  if (!d->surface || d->surface->width() == 0 || d->surface->height() == 0) return TRUE;
  platform::Surface& s = *d->surface;
  const Span box = Clip(s, left, top, left + width, top + height);
  if (d->state.bkMode == OPAQUE) {
    const std::uint32_t bk = platform::Surface::FromColorRef(d->state.bkColor);
    for (int row = box.top; row < box.bottom; ++row)
      std::fill(s.Row(row) + box.left, s.Row(row) + box.right, bk);
  }
  // Glyphs far outside the surface are not worth a painter.
  constexpr std::int64_t kFar = 1 << 20;
  if (left < -kFar || left > kFar || top < -kFar || top > kFar) return TRUE;
  QImage view(reinterpret_cast<uchar*>(s.Row(0)), s.width(), s.height(), s.width() * 4,
              QImage::Format_RGB32);
  QRect inked;
  {
    QPainter painter(&view);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const COLORREF c = d->state.textColor;
    painter.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    painter.setFont(entry->font);
    const QPoint origin(int(left), int(top) + ascent);
    painter.drawText(origin, string);
    inked = entry->metrics.boundingRect(string).translated(origin);
  }
  Changed(s, Clip(s, std::min<std::int64_t>(box.left, inked.left()),
                  std::min<std::int64_t>(box.top, inked.top()),
                  std::max<std::int64_t>(box.right, inked.right() + 1),
                  std::max<std::int64_t>(box.bottom, inked.bottom() + 1)));
  return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  Dc* d = FindDc(dc);
  if (!d || count < 0 || (count > 0 && !text)) return 0;
  const FontEntry* entry = FontFor(*d);
  if (!entry) return 0;
  const int width = entry->metrics.horizontalAdvance(Shown(text, count));
  const auto w = std::llabs(ToLogicalDx(*d, width));
  const auto h = std::llabs(ToLogicalDy(*d, entry->metrics.height()));
  return DWORD(LOWORD(std::uintptr_t(w))) | (DWORD(LOWORD(std::uintptr_t(h))) << 16);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* out) {
  Dc* d = FindDc(dc);
  if (!d || !out) return FALSE;
  const FontEntry* entry = FontFor(*d);
  if (!entry) return FALSE;
  const QFontMetrics& m = entry->metrics;
  auto dy = [&](int v) { return int(std::llabs(ToLogicalDy(*d, v))); };
  auto dx = [&](int v) { return int(std::llabs(ToLogicalDx(*d, v))); };
  const bool fixed = d->font->face == Font::Face::Fixed;
  TEXTMETRIC t{};
  t.tmHeight = dy(m.height());
  t.tmAscent = dy(m.ascent());
  t.tmDescent = dy(m.descent());
  t.tmInternalLeading = dy(std::max(0, m.height() - entry->font.pixelSize()));
  t.tmExternalLeading = dy(std::max(0, m.leading()));
  t.tmAveCharWidth = dx(m.averageCharWidth());
  t.tmMaxCharWidth = dx(m.maxWidth());
  t.tmWeight = d->font->bold ? 700 : 400;
  t.tmFirstChar = 0x20;
  t.tmLastChar = 0xFF;
  t.tmDefaultChar = 0x80;
  t.tmBreakChar = 0x20;
  // The low bit set means a variable pitch; the family is swiss or modern.
  t.tmPitchAndFamily = fixed ? 0x30 : 0x21;
  t.tmDigitizedAspectX = d->dpiX;
  t.tmDigitizedAspectY = d->dpiY;
  *out = t;
  return TRUE;
}
