// Leaving out the strokes that later strokes cover never changes a pixel:
// seeded runs of squares and lines crowded into a small picture and past
// its edges, drawn each at once and through a record, under the brushes and
// pens the record is told of; and a record that another one interrupts.
#include "editor/views/wire_strokes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/editor/views/canvas.h"

namespace editor::views {
namespace {

using testing::Canvas;

// Squares mostly 10 x 10 about a few recurring points, some of other sizes,
// empty or given right to left; lines from one of those points to a point
// near it, or far across, or of no length.
std::vector<Stroke> Crowd(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> coin(0, 99), place(-6, 45), near(-6, 6), far(-200, 250);
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < 12; ++i) points.push_back({place(rng), place(rng)});
  std::vector<Stroke> strokes;
  for (int i = 0; i < count; ++i) {
    const auto [x, y] = points[std::size_t(coin(rng)) % points.size()];
    const int kind = coin(rng);
    if (kind < 55) {
      if (kind < 48) strokes.push_back({Stroke::Kind::Square, true, 0, x - 5, y - 5, x + 5, y + 5});
      else strokes.push_back({Stroke::Kind::Square, true, 0, x + near(rng), y + near(rng), x + near(rng), y + near(rng)});
    } else {
      const int toX = kind < 90 ? x + near(rng) : kind < 97 ? far(rng) : x;
      const int toY = kind < 90 ? y + near(rng) : kind < 97 ? far(rng) : y;
      strokes.push_back({Stroke::Kind::Line, true, RGB(coin(rng) * 2, 255 - coin(rng), 90), x, y, toX, toY});
    }
  }
  return strokes;
}

void Draw(HDC dc, const Stroke& s) {
  if (s.kind == Stroke::Kind::Square) {
    Rectangle(dc, s.x0, s.y0, s.x1, s.y1);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, 1, s.color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, s.x0, s.y0);
  LineTo(dc, s.x1, s.y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// What the record keeps, drawn as the drawers draw it, with the current
// position it leaves.
void Replay(HDC dc, const StrokeRecord& record) {
  for (const Stroke& s : record)
    if (s.drawn) Draw(dc, s);
  if (record.Moved()) MoveTo(dc, record.EndX(), record.EndY());
}

void Record(StrokeRecord& record, const std::vector<Stroke>& strokes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const Stroke& s = strokes[i];
    if (s.kind == Stroke::Kind::Square) record.Square(s.x0, s.y0, s.x1, s.y1);
    else record.Line(s.x0, s.y0, s.x1, s.y1, s.color);
  }
}

void ExpectSame(const Canvas& at, const Canvas& through, const char* name, int run) {
  int wrong = 0;
  for (int y = 0; y < at.surface.height(); ++y)
    for (int x = 0; x < at.surface.width(); ++x) wrong += at.At(x, y) != through.At(x, y);
  EXPECT_EQ(wrong, 0) << name << ", run " << run;
  EXPECT_EQ(GetCurrentPosition(at.dc), GetCurrentPosition(through.dc)) << name << ", run " << run;
}

struct Context {
  const char* name;
  int brush;           // a stock brush, or -1 for a pattern
  int pen;             // a stock pen for the squares
  SquarePaint paints;  // what the record is told the squares paint
};

HBRUSH Pattern() {
  static const WORD rows[] = {0x5555, 0xAAAA, 0x3333, 0xCCCC, 0x5555, 0xAAAA, 0x3333, 0xCCCC};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(bits);
  DeleteObject(bits);
  return brush;
}

TEST(StrokeRecord, WhatItLeavesOutChangesNoPixel) {
  const Context contexts[] = {
      {"white brush, black pen", WHITE_BRUSH, BLACK_PEN, SquarePaint::Whole},
      {"grey brush, no pen", GRAY_BRUSH, NULL_PEN, SquarePaint::Whole},
      {"pattern brush", -1, WHITE_PEN, SquarePaint::Whole},
      {"hollow brush", NULL_BRUSH, WHITE_PEN, SquarePaint::Frame},
      {"hollow brush and no pen", NULL_BRUSH, NULL_PEN, SquarePaint::Nothing},
  };
  PendingStrokes pending;
  for (const Context& k : contexts) {
    HBRUSH pattern = k.brush < 0 ? Pattern() : nullptr;
    std::mt19937 rng(2024);
    std::size_t kept = 0, all = 0;
    for (int run = 0; run < 150; ++run) {
      const std::vector<Stroke> strokes = Crowd(rng, 1 + run * 3);
      Canvas at(40, 40, RGB(10, 20, 30)), through(40, 40, RGB(10, 20, 30));
      for (Canvas* c : {&at, &through}) {
        SelectObject(c->dc, pattern ? HGDIOBJ(pattern) : GetStockObject(k.brush));
        SelectObject(c->dc, GetStockObject(k.pen));
        MoveTo(c->dc, 7, 9);
      }
      for (const Stroke& s : strokes) Draw(at.dc, s);
      StrokeRecord record(pending, true, k.paints);
      Record(record, strokes, 0, strokes.size());
      record.Hide();
      Replay(through.dc, record);
      for (const Stroke& s : record) kept += s.drawn;
      all += strokes.size();
      record.Release();
      ExpectSame(at, through, k.name, run);
      for (Canvas* c : {&at, &through}) SelectObject(c->dc, GetStockObject(WHITE_BRUSH));
    }
    // The crowd repeats itself: a good part of it goes.
    EXPECT_LT(kept * 4, all * 3) << k.name;
    if (pattern) DeleteObject(pattern);
  }
  EXPECT_TRUE(pending.empty());
}

TEST(StrokeRecord, KeepsEverythingWhenItMayNotHide) {
  std::mt19937 rng(7);
  const std::vector<Stroke> strokes = Crowd(rng, 300);
  PendingStrokes pending;
  StrokeRecord record(pending, false, SquarePaint::Whole);
  Record(record, strokes, 0, strokes.size());
  record.Hide();
  ASSERT_EQ(std::size_t(record.end() - record.begin()), strokes.size());
  for (const Stroke& s : record) EXPECT_TRUE(s.drawn);
}

TEST(StrokeRecord, ARecordInterruptedByAnotherStaysExact) {
  std::mt19937 rng(99);
  PendingStrokes pending;
  for (int run = 0; run < 40; ++run) {
    const std::vector<Stroke> outer = Crowd(rng, 60), inner = Crowd(rng, 60);
    Canvas at, through;
    for (const Stroke& s : outer) Draw(at.dc, s);
    StrokeRecord record(pending, true, SquarePaint::Whole);
    Record(record, outer, 0, 30);
    {
      // Drawn inside the outer record: its strokes stand after the outer's
      // and go before the outer goes on.
      StrokeRecord nested(pending, true, SquarePaint::Whole);
      Record(nested, inner, 0, inner.size());
      nested.Hide();
      nested.Release();
    }
    Record(record, outer, 30, outer.size());
    record.Hide();
    Replay(through.dc, record);
    record.Release();
    ExpectSame(at, through, "interrupted", run);
  }
}

}  // namespace
}  // namespace editor::views
