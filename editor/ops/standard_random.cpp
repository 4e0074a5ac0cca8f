// The program's one pseudo-random sequence.
#include "editor/ops/standard_random.h"

namespace editor {

TStandardRandom& ProgramRandom() {
  static TStandardRandom sequence;
  return sequence;
}

}  // namespace editor
