// The class library's scroller: a window's view onto a larger picture.
//
// Implements: TScroller(window, xUnit, yUnit, xRange, yRange) with XPos,
//   YPos (in units, 0 to the range), XRange, YRange, XUnit, YUnit (pixels a
//   unit), XLine, YLine (units a line step, 1), XPage, YPage (units a page,
//   the client size), AutoOrg, TrackMode; SetUnits, SetRange (a negative
//   range counts as 0: nothing to scroll), SetPageSize, SetSBarRange (the
//   window's own scroll bars: range 0 to the range, hidden when it is 0),
//   ScrollTo and ScrollBy (clamped; the window repaints), HScroll and
//   VScroll for the bars' SB_* codes (the thumb moves the view while it is
//   dragged when TrackMode is set), BeginView (the paint context's window
//   origin moves to the scroll position, so drawing at (0, 0) shows the
//   picture's top-left scrolled), EndView, IsVisibleRect.  TWindow owns its
//   Scroller: it passes WM_HSCROLL/WM_VSCROLL of its own bars, its new size
//   and its paint context to it and deletes it with itself.
// Leaves out: AutoMode (scrolling while the mouse drags outside), scaling of
//   ranges beyond 32767 units.
#pragma once

#include "winapi/types.h"
#include "winapi/window.h"

class TWindow;

class TScroller {
 public:
  TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
  virtual ~TScroller() = default;
  TScroller(const TScroller&) = delete;
  TScroller& operator=(const TScroller&) = delete;

  TWindow* Window;  // not owned: the window owns the scroller
  long XPos = 0, YPos = 0;
  long XRange, YRange;
  int XUnit, YUnit;
  long XLine = 1, YLine = 1;
  long XPage = 1, YPage = 1;
  BOOL AutoOrg = TRUE;
  BOOL TrackMode = TRUE;
  BOOL HasHSBar, HasVSBar;

  virtual void SetUnits(int xUnit, int yUnit);
  virtual void SetRange(long xRange, long yRange);
  virtual void SetPageSize();
  virtual void SetSBarRange();
  virtual void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
  virtual void BeginView(HDC dc, PAINTSTRUCT& ps);
  virtual void EndView();
  virtual void HScroll(WORD code, int thumbPos);
  virtual void VScroll(WORD code, int thumbPos);
  // Whether a rectangle of the picture (units) shows in the client area.
  BOOL IsVisibleRect(long x, long y, long w, long h);
};

using PTScroller = TScroller*;
