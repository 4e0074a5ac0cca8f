// Composition: a window's client image with its children drawn over it,
// and the non-client areas the layer draws for child windows.
#include <QFont>
#include <QPainterPath>
#include <QPolygon>

#include "qt/native_window_qt.h"
#include "qt/text_qt.h"
#include "winapi/resources.h"

namespace platform::qt {

namespace {

// Splits the system colour into its red, green and blue parts.
QColor Sys(int index) {
  const COLORREF c = GetSysColor(index);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// RECT's right and bottom are exclusive, so width is right - left: {10, 20, 30, 25} becomes
// QRect(10, 20, 20, 5).
QRect ToQ(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QFont CaptionFont() {
  // The font is set in pixels, not points, and antialiasing is off, so captions render the same on
  // any screen.
  QFont f("DejaVu Sans");
  f.setPixelSize(11);
  f.setBold(true);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

QFont IconTitleFont() {
  QFont f("DejaVu Sans");
  f.setPixelSize(10);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// The face is filled first. QRect's right() and bottom() are the last pixel inside, and the light
// top and left lines stop one pixel short, so the dark bottom and right lines own both far
// corners. sunken swaps the two colours.
void Bevel(QPainter& p, const QRect& r, bool sunken = false) {
  p.fillRect(r, Sys(COLOR_BTNFACE));
  const QColor light = Sys(COLOR_BTNHIGHLIGHT), dark = Sys(COLOR_BTNSHADOW);
  p.setPen(sunken ? dark : light);
  p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
  p.setPen(sunken ? light : dark);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// The base lies half away from the tip on the opposite side, so up points the tip upward. A tip at
// (50, 10) with half 4 and up set gives a base from (46, 14) to (54, 14).
void Triangle(QPainter& p, QPoint tip, int half, bool up) {
  QPolygon t;
  const int dy = up ? half : -half;
  t << tip << QPoint(tip.x() - half, tip.y() + dy) << QPoint(tip.x() + half, tip.y() + dy);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(t);
  p.setBrush(Qt::NoBrush);
}

// A small black arrow about a point: 0 up, 1 down, 2 left, 3 right.
void Arrow(QPainter& p, QPoint c, int direction) {
  // Each arrow is 7 pixels across and 4 along its direction, with the tip 2 pixels past c.
  QPolygon t;
  switch (direction) {
    case 0: t << QPoint(c.x(), c.y() - 2) << QPoint(c.x() - 3, c.y() + 1) << QPoint(c.x() + 3, c.y() + 1); break;
    case 1: t << QPoint(c.x(), c.y() + 2) << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1); break;
    case 2: t << QPoint(c.x() - 2, c.y()) << QPoint(c.x() + 1, c.y() - 3) << QPoint(c.x() + 1, c.y() + 3); break;
    default: t << QPoint(c.x() + 2, c.y()) << QPoint(c.x() - 1, c.y() - 3) << QPoint(c.x() - 1, c.y() + 3); break;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(t);
  p.setBrush(Qt::NoBrush);
}

// A black line on the box's left edge separates it from what lies before. Minimise points down
// below the centre, maximise points up above it, and restore draws both, smaller.
void CaptionBox(QPainter& p, const QRect& r, int kind) {  // 0 minimise, 1 maximise, 2 restore
  p.setPen(Qt::black);
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  const QRect face(r.left() + 1, r.top(), r.width() - 1, r.height());
  Bevel(p, face);
  const QPoint c = face.center();
  if (kind == 0) Triangle(p, QPoint(c.x(), c.y() + 2), 4, false);
  else if (kind == 1) Triangle(p, QPoint(c.x(), c.y() - 2), 4, true);
  else {
    Triangle(p, QPoint(c.x(), c.y() - 5), 3, true);
    Triangle(p, QPoint(c.x(), c.y() + 5), 3, false);
  }
}

// The arrow boxes and the thumb are squares as large as the bar is thick. track leaves out both
// arrows and one thumb, and span is at least 1, so the division cannot be by zero. Example: a
// vertical bar 16 wide and 100 high gives track 52, and pos 5 in 0..10 puts the thumb at 16 + 5 *
// 52 / 10 = 42. An empty range draws no thumb.
void ScrollBar(QPainter& p, const QRect& r, bool vertical, const winapi::ScrollBarState& s) {
  p.fillRect(r, Sys(COLOR_SCROLLBAR));
  p.setPen(Qt::black);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  const int arrow = vertical ? r.width() : r.height();
  QRect first = vertical ? QRect(r.left(), r.top(), arrow, arrow) : QRect(r.left(), r.top(), arrow, arrow);
  QRect last = vertical ? QRect(r.left(), r.bottom() - arrow + 1, arrow, arrow)
                        : QRect(r.right() - arrow + 1, r.top(), arrow, arrow);
  Bevel(p, first.adjusted(1, 1, -1, -1));
  Bevel(p, last.adjusted(1, 1, -1, -1));
  Arrow(p, first.center(), vertical ? 0 : 2);
  Arrow(p, last.center(), vertical ? 1 : 3);
  const int length = vertical ? r.height() : r.width();
  const int track = std::max(length - 3 * arrow, 1);
  const int span = std::max(s.max - s.min, 1);
  const int at = arrow + (s.pos - s.min) * track / span;
  QRect thumb = vertical ? QRect(r.left(), r.top() + at, arrow, arrow) : QRect(r.left() + at, r.top(), arrow, arrow);
  if (s.max != s.min) Bevel(p, thumb.adjusted(1, 1, -1, -1));
}

// The insets are taken without the scroll-bar styles, so f is the border's thickness alone. With f
// = 4 the outline sits at pixel 0, pixels 1 and 2 from each edge are filled with the border
// colour, and a second line sits at pixel 3. Only WS_THICKFRAME uses the active or inactive border
// colour; any other thick border uses the button face.
void Frame(QPainter& p, const winapi::WindowRecord& w, const QRect& outer) {
  const RECT in = NonClientInsets(w.style & ~(WS_HSCROLL | WS_VSCROLL), w.exStyle, false);
  const int f = in.left;
  if (f == 0) return;
  p.setPen(Sys(COLOR_WINDOWFRAME));
  p.setBrush(Qt::NoBrush);
  p.drawRect(outer.adjusted(0, 0, -1, -1));
  if (f > 1) {
    const QColor border = (w.style & WS_THICKFRAME)
                              ? Sys(w.ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                              : Sys(COLOR_BTNFACE);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    QPainterPath ring;
    ring.addRect(inner);
    ring.addRect(outer.adjusted(f - 1, f - 1, -(f - 1), -(f - 1)));
    p.fillPath(ring, border);
    p.setPen(Sys(COLOR_WINDOWFRAME));
    p.drawRect(outer.adjusted(f - 1, f - 1, -f, -f));
  }
}

}  // namespace

QImage ImageOf(const Surface& s) {
  // The image wraps the surface's pixels without copying, 4 bytes per pixel, so it stays valid
  // only while the surface lives unchanged. An empty surface gives a null image.
  if (s.width() == 0 || s.height() == 0) return QImage();
  return QImage(reinterpret_cast<const uchar*>(s.Row(0)), s.width(), s.height(), s.width() * 4,
                QImage::Format_RGB32);
}

// parentOrigin is the parent's client top-left in painter coordinates, and clip is the part still
// visible through every ancestor. Minimised windows draw their icon and title only. Other windows
// draw the frame, caption and scroll bars, then the client image, then their children, with the
// clip narrowed to the client.
void PaintChild(QPainter& p, const winapi::WindowRecord& w, QPoint parentOrigin, const QRect& clip) {
  if (!w.visible) return;
  const QRect outer = ToQ(w.rect).translated(parentOrigin);
  if (w.state == winapi::ShowState::Minimized) {
    const QRect title = ToQ(winapi::IconTitle(w)).translated(parentOrigin);
    // A minimised window is skipped only when neither its icon nor its title reaches the clip.
    if (!clip.intersects(outer.united(title))) return;
    p.save();
    p.setClipRect(clip);
    // With no icon, the window's client image stands in for it.
    const QImage* icon = IconImage(winapi::IconShown(w));
    if (icon) p.drawImage(outer.topLeft(), *icon);
    else p.drawImage(outer.topLeft(), ImageOf(*w.client));
    p.setFont(IconTitleFont());
    const QString text = FromProgram(w.text);
    const QRect textRect = p.fontMetrics().boundingRect(title, Qt::AlignHCenter | Qt::AlignTop, text);
    // The title is centred at the top of its area, widened 2 pixels on each side for the
    // background, and kept inside the title rect.
    const QRect box = textRect.adjusted(-2, 0, 2, 0).intersected(title);
    p.fillRect(box, w.ncActive ? Sys(COLOR_ACTIVECAPTION) : Sys(COLOR_WINDOW));
    p.setPen(w.ncActive ? Sys(COLOR_CAPTIONTEXT) : Sys(COLOR_WINDOWTEXT));
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, p.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
    p.restore();
    return;
  }
  if (!clip.intersects(outer)) return;
  p.save();
  p.setClipRect(clip);
  Frame(p, w, outer);
  const winapi::Caption cap = winapi::CaptionLayout(w);
  if (!winapi::IsEmpty(cap.bar)) {
    // Caption rectangles are relative to the window's outer top-left.
    QRect bar = ToQ(cap.bar).translated(outer.topLeft());
    p.fillRect(bar.adjusted(0, 0, 0, -1), Sys(w.ncActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    p.setPen(Sys(COLOR_WINDOWFRAME));
    p.drawLine(bar.left(), bar.bottom(), bar.right(), bar.bottom());
    QRect textArea = bar.adjusted(2, 0, -2, -1);
    // The title ends 2 pixels before the first caption box present.
    if (!winapi::IsEmpty(cap.minBox)) textArea.setRight(outer.left() + cap.minBox.left - 2);
    else if (!winapi::IsEmpty(cap.maxBox)) textArea.setRight(outer.left() + cap.maxBox.left - 2);
    p.setFont(CaptionFont());
    p.setPen(Sys(w.ncActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const QString title = FromProgram(w.text);
    p.drawText(textArea, Qt::AlignCenter, p.fontMetrics().elidedText(title, Qt::ElideRight, textArea.width()));
    if (!winapi::IsEmpty(cap.minBox)) CaptionBox(p, ToQ(cap.minBox).translated(outer.topLeft()), 0);
    if (!winapi::IsEmpty(cap.maxBox))
      CaptionBox(p, ToQ(cap.maxBox).translated(outer.topLeft()), w.state == winapi::ShowState::Maximized ? 2 : 1);
  }
  if (!winapi::IsEmpty(winapi::ScrollBarRect(w, SB_VERT)))
    ScrollBar(p, ToQ(winapi::ScrollBarRect(w, SB_VERT)).translated(outer.topLeft()), true, w.vscroll);
  if (!winapi::IsEmpty(winapi::ScrollBarRect(w, SB_HORZ)))
    ScrollBar(p, ToQ(winapi::ScrollBarRect(w, SB_HORZ)).translated(outer.topLeft()), false, w.hscroll);
  const QRect client = ToQ(winapi::ClientArea(w)).translated(outer.topLeft());
  // Children are clipped to this intersection, so nothing they draw leaves the parent's client
  // area or any ancestor's.
  const QRect inside = clip.intersected(client);
  p.restore();
  if (inside.isEmpty()) return;
  p.save();
  p.setClipRect(inside);
  p.drawImage(client.topLeft(), ImageOf(*w.client));
  p.restore();
  // Children are painted in list order, so later ones cover earlier ones.
  for (HWND c : w.children)
    if (const winapi::WindowRecord* child = winapi::Find(c)) PaintChild(p, *child, client.topLeft(), inside);
}

// A top-level window's image starts at its client's top-left, so no frame or caption is drawn
// here, and children are placed relative to (0, 0).
void PaintTopLevel(QPainter& p, const winapi::WindowRecord& top, const QRect& area) {
  p.save();
  p.setClipRect(area);
  p.drawImage(QPoint(0, 0), ImageOf(*top.client));
  p.restore();
  const RECT c = winapi::ClientArea(top);
  const QRect clip = area.intersected(QRect(0, 0, c.right - c.left, c.bottom - c.top));
  for (HWND h : top.children)
    if (const winapi::WindowRecord* child = winapi::Find(h)) PaintChild(p, *child, QPoint(0, 0), clip);
  const RECT outline = winapi::DragOutline(top.handle);
  if (!winapi::IsEmpty(outline)) {
    p.save();
    p.setClipRect(clip);
    // NotDestination inverts the pixels under the outline. The side strips start 2 pixels down and
    // stop 2 pixels short, so no corner pixel is inverted twice and turned back.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    const QRect o = ToQ(outline);
    p.fillRect(QRect(o.left(), o.top(), o.width(), 2), Qt::black);
    p.fillRect(QRect(o.left(), o.bottom() - 1, o.width(), 2), Qt::black);
    p.fillRect(QRect(o.left(), o.top() + 2, 2, o.height() - 4), Qt::black);
    p.fillRect(QRect(o.right() - 1, o.top() + 2, 2, o.height() - 4), Qt::black);
    p.restore();
  }
}

}  // namespace platform::qt

namespace platform::backend {

// For a top-level window the image covers its client area. For a child it covers the whole window
// rect, and the origin shifts so that the window's own top-left lands at (0, 0). An unknown handle
// or an empty area gives a 0 by 0 surface.
Surface Compose(HWND hwnd) {
  const winapi::WindowRecord* w = winapi::Find(hwnd);
  if (!w) return Surface(0, 0);
  QRect area;
  QPoint origin;
  if (winapi::IsTopLevel(*w)) {
    const RECT c = winapi::ClientArea(*w);
    area = QRect(0, 0, c.right - c.left, c.bottom - c.top);
  } else {
    area = QRect(0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    origin = QPoint(-w->rect.left, -w->rect.top);
  }
  if (area.isEmpty()) return Surface(0, 0);
  QImage image(area.size(), QImage::Format_RGB32);
  // Black shows wherever nothing paints.
  image.fill(Qt::black);
  {
    // The painter lives in this block, so painting is finished before the scan lines are read.
    QPainter p(&image);
    if (winapi::IsTopLevel(*w)) qt::PaintTopLevel(p, *w, area);
    else qt::PaintChild(p, *w, origin, area);
  }
  Surface s(area.width(), area.height());
  for (int y = 0; y < area.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy(row, row + area.width(), s.Row(y));
  }
  return s;
}

}  // namespace platform::backend
