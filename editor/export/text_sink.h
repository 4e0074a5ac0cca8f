// Where the exporters put their text: a growing buffer that either keeps the
// whole text (for tests and callers that want it in memory) or passes it on
// to a file stream in large pieces.  The bytes go out exactly as given, so a
// "\n" is one line feed and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "scene/records.h"

class opstream;

namespace editor::exports {

class TextSink {
 public:
  // Keeps everything in memory; Text() gives it.
  TextSink() = default;
  // Passes the text on to out (which must outlive the sink) as it grows;
  // the last piece goes out on Flush or when the sink is destroyed.
  explicit TextSink(opstream& out);
  ~TextSink();
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  TextSink& operator<<(std::string_view text) {
    text_.append(text);
    if (out_ && text_.size() >= kPiece) Flush();
    return *this;
  }
  TextSink& operator<<(const char* text) { return *this << std::string_view(text); }

  // A number in the five-decimal form of FormatReal.  A value that is not a
  // number or is infinite (only a damaged drawing holds one) goes out as 0,
  // since no scene language reads "nan" or "inf".
  TextSink& Real(double x);

  // The text so far of a memory sink (of a stream sink, what is not yet
  // passed on).
  const std::string& Text() const { return text_; }
  void Flush();

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  std::string text_;
  opstream* out_ = nullptr;
};

// Writes the file at path (a DOS or host path) whole: the text goes to a
// new file beside it, which takes the name only once every byte is on the
// disk.  False when that failed; the file of that name, if any, is then as
// it was.
bool WriteWholeFile(const char* path, const std::function<void(TextSink&)>& write);

// ---- the shared number forms -------------------------------------------------

// The depth shift added to the z of every written position.
constexpr double kDepthShift = 500.0;

// a, separator, b, separator, c.
void WriteTriple(TextSink& out, double a, double b, double c, std::string_view separator);
// A position: x, y and z + the depth shift.
void WritePosition(TextSink& out, const TVector3D& p, std::string_view separator);

// The colour components: red, green, blue, each byte of the COLORREF / 255.
double Red(COLORREF c);
double Green(COLORREF c);
double Blue(COLORREF c);
// R " green " G " blue " B: the words of POV-Ray's colours after "red ".
void WriteColourWords(TextSink& out, COLORREF c);

}  // namespace editor::exports
