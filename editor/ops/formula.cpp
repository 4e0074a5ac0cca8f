// The formula tokenizer and evaluator.
//
// Each formula is read once per run into a small postfix program, which
// then gives its value for every t of the run.
#include "editor/ops/formula.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSymbol(char c) { return c != '\0' && std::strchr("tT()+-*/", c) != nullptr; }

// ---- the postfix program --------------------------------------------------------------

enum class TOp : std::uint8_t { Number, Variable, Negate, Add, Subtract, Multiply, Divide };

struct TStep {
  TOp op;
  double number;
};

class TProgram {
 public:
  void Emit(TOp op, double number = 0.0) { steps_.push_back({op, number}); }

  double Value(double t, std::vector<double>& stack) const {
    stack.clear();
    for (const TStep& s : steps_) {
      switch (s.op) {
        case TOp::Number: stack.push_back(s.number); continue;
        case TOp::Variable: stack.push_back(t); continue;
        case TOp::Negate: stack.back() = -stack.back(); continue;
        default: break;
      }
      const double b = stack.back();
      stack.pop_back();
      double& a = stack.back();
      switch (s.op) {
        case TOp::Add: a = a + b; break;
        case TOp::Subtract: a = a - b; break;
        case TOp::Multiply: a = a * b; break;
        case TOp::Divide: a = a / b; break;
        default: break;
      }
    }
    return stack.empty() ? 0.0 : stack.back();
  }

 private:
  std::vector<TStep> steps_;
};

// ---- reading one formula ----------------------------------------------------------------

// Recursive descent over tokens [pos, end): sums of products of signed
// factors.  Each routine answers false when no operand was there at all.
class TReader {
 public:
  TReader(const TStrangeToken& strange, const TFormulaTokens& tokens, int begin, int end, TProgram& out)
      : strange_(strange), tokens_(tokens), pos_(begin), end_(end), out_(out) {}

  void Read() {
    if (!Sum()) out_.Emit(TOp::Number, 0.0);
  }

 private:
  char Peek() const { return pos_ < end_ ? tokens_.Token[pos_][0] : '\0'; }
  void Strange() {
    if (strange_) strange_();
  }
  void SkipStrange() {
    Strange();
    ++pos_;
  }

  bool Sum() {
    if (!Product()) return false;
    for (;;) {
      const char c = Peek();
      if (c == '\0') return true;
      if (c == '+' || c == '-') {
        ++pos_;
        if (!Product()) {
          Strange();  // an operator with nothing after it is dropped
          return true;
        }
        out_.Emit(c == '+' ? TOp::Add : TOp::Subtract);
      } else if (c == ')' && depth_ > 0) {
        return true;  // the group's own closing
      } else {
        SkipStrange();  // an operand straight after an operand, or a ')' too many
      }
    }
  }

  bool Product() {
    if (!Factor()) return false;
    for (;;) {
      const char c = Peek();
      if (c != '*' && c != '/') return true;
      ++pos_;
      if (!Factor()) {
        Strange();
        return true;
      }
      out_.Emit(c == '*' ? TOp::Multiply : TOp::Divide);
    }
  }

  bool Factor() {
    for (;;) {
      const char c = Peek();
      if (c == '\0') return false;
      if (c == '+' || c == '-') {
        ++pos_;
        if (!Factor()) {
          Strange();
          return false;
        }
        if (c == '-') out_.Emit(TOp::Negate);
        return true;
      }
      if (IsDigit(c)) {
        // A long run of digits fills several tokens in a row.
        double value = 0.0;
        while (pos_ < end_ && IsDigit(tokens_.Token[pos_][0])) {
          for (const char* d = tokens_.Token[pos_]; *d; ++d) value = value * 10.0 + (*d - '0');
          ++pos_;
        }
        out_.Emit(TOp::Number, value);
        return true;
      }
      if (c == 't' || c == 'T') {
        ++pos_;
        out_.Emit(TOp::Variable);
        return true;
      }
      if (c == '(') {
        ++pos_;
        ++depth_;
        if (!Sum()) {
          Strange();  // an empty group counts as 0
          out_.Emit(TOp::Number, 0.0);
        }
        if (Peek() == ')') ++pos_;  // a group still open at the end is closed there
        --depth_;
        return true;
      }
      if (c == ')' && depth_ > 0) return false;
      SkipStrange();  // '*', '/' or an unmatched ')' where an operand belongs
    }
  }

  const TStrangeToken& strange_;
  const TFormulaTokens& tokens_;
  int pos_;
  int end_;
  int depth_ = 0;
  TProgram& out_;
};

TProgram Compile(const TStrangeToken& strange, const TFormulaTokens& tokens, int which) {
  TProgram program;
  const int count = tokens.Count < 0 ? 0 : (tokens.Count > kFormulaTokenCount ? kFormulaTokenCount : tokens.Count);
  auto clamp = [count](int i) { return i < 0 ? 0 : (i > count ? count : i); };
  const int begin = clamp(tokens.First[which]);
  const int end = clamp(tokens.First[which + 1]);
  TReader(strange, tokens, begin, end < begin ? begin : end, program).Read();
  return program;
}

}  // namespace

void TokenizeFormula(const char* fx, const char* fy, const char* fz, TFormulaTokens* tokens) {
  TFormulaTokens& tk = *tokens;
  tk.Count = 0;
  const char* texts[3] = {fx, fy, fz};
  for (int f = 0; f < 3; ++f) {
    tk.First[f] = tk.Count;
    int length = 0;  // of the number token being built; 0 when there is none
    for (const char* p = texts[f] ? texts[f] : ""; *p; ++p) {
      const char c = *p;
      if (IsDigit(c)) {
        if (length == kFormulaTokenSize - 1) length = 0;  // full: the run goes on in a new token
        if (length == 0) {
          if (tk.Count == kFormulaTokenCount) continue;  // the table is full
          ++tk.Count;
        }
        char* token = tk.Token[tk.Count - 1];
        token[length++] = c;
        token[length] = '\0';
      } else if (IsSymbol(c)) {
        length = 0;
        if (tk.Count == kFormulaTokenCount) continue;
        tk.Token[tk.Count][0] = c;
        tk.Token[tk.Count][1] = '\0';
        ++tk.Count;
      }
    }
  }
  tk.First[3] = tk.Count;
}

double EvaluateFormulaAt(const TFormulaTokens& tokens, int which, double t, const TStrangeToken& strange) {
  if (which < 0 || which > 2) return 0.0;
  std::vector<double> stack;
  return Compile(strange, tokens, which).Value(t, stack);
}

TFormulaOutcome EvaluateFormula(const TFormulaTokens& tokens, double from, double to, TDrawing* drawing,
                                TAttributes attributes, COLORREF color, const TStrangeToken& strange) {
  if (!(from < to)) return TFormulaOutcome::Added;
  if (!(std::ceil(to - from) <= double(kFormulaMostPoints))) return TFormulaOutcome::TooManyPoints;
  const TProgram fx = Compile(strange, tokens, 0), fy = Compile(strange, tokens, 1), fz = Compile(strange, tokens, 2);
  std::vector<double> stack;
  for (double t = from; t < to;) {
    const double x = fx.Value(t, stack), y = fy.Value(t, stack), z = fz.Value(t, stack);
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) drawing->AddPoint(x, y, z, attributes, color);
    const double next = t + 1.0;
    if (!(next > t)) break;
    t = next;
  }
  return TFormulaOutcome::Added;
}
