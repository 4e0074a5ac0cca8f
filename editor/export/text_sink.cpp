/*
 * TextSink collects text in a string and, when it has a stream, passes it on whenever 64 KiB have
 * piled up. The rest goes out on Flush or when the sink is destroyed. WriteWholeFile ties a sink
 * to a file opened for atomic replacement, and the number helpers format everything through Real.
 */
#include "editor/export/text_sink.h"

#include <cmath>

#include "editor/ops/number_helpers.h"
#include "owl/streams.h"

namespace editor::exports {

// The extra 4 KiB lets appends that carry the text past kPiece fit before the flush, without
// growing the buffer.
TextSink::TextSink(opstream& out) : out_(&out) { text_.reserve(kPiece + 4096); }

TextSink::~TextSink() { Flush(); }

TextSink& TextSink::Real(double x) {
  // FormatReal's text lives until its next call: append it at once.
  return *this << FormatReal(std::isfinite(x) ? x : 0.0);
}

void TextSink::Flush() {
  if (!out_ || text_.empty()) return;
  out_->writeBytes(text_.data(), text_.size());
  text_.clear();
}

bool WriteWholeFile(const char* path, const std::function<void(TextSink&)>& write) {
  // A null path is opened as the empty name.
  ofpstream file(path ? path : "", platform::FileReplace::Atomic);
  if (!file.is_open()) return false;
  {
    // The inner scope destroys the sink, sending its last piece, before close; closing first would
    // lose that text.
    TextSink out(file);
    write(out);
  }
  return file.close();
}

void WriteTriple(TextSink& out, double a, double b, double c, std::string_view separator) {
  out.Real(a) << separator;
  out.Real(b) << separator;
  out.Real(c);
}

void WritePosition(TextSink& out, const TVector3D& p, std::string_view separator) {
  // A z of -20 is written as 480.
  WriteTriple(out, p.x, p.y, p.z + kDepthShift, separator);
}

double Red(COLORREF c) { return GetRValue(c) / 255.0; }
double Green(COLORREF c) { return GetGValue(c) / 255.0; }
double Blue(COLORREF c) { return GetBValue(c) / 255.0; }

void WriteColourWords(TextSink& out, COLORREF c) {
  out.Real(Red(c)) << " green ";
  out.Real(Green(c)) << " blue ";
  out.Real(Blue(c));
}

}  // namespace editor::exports
