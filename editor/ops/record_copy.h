// Appending a copy of a record through the drawing's add of its kind: the
// same points, material, colour and kind's own values, a disc's rim as the
// record has it, a bitmap's pixels in a store of the copy's own.  The copy
// is unselected.  Each returns the new record, or nullptr when the add
// failed (the drawing has warned).  Internal to editor/ops.
#pragma once

#include "scene/drawing.h"

namespace editor::ops_detail {

TLineObject* AppendCopy(TDrawing& d, const TLineObject& r);
TRectObject* AppendCopy(TDrawing& d, const TRectObject& r);
TBarObject* AppendCopy(TDrawing& d, const TBarObject& r);
TTriangleObject* AppendCopy(TDrawing& d, const TTriangleObject& r);
TPointObject* AppendCopy(TDrawing& d, const TPointObject& r);
TTagObject* AppendCopy(TDrawing& d, const TTagObject& r);
TDiscObject* AppendCopy(TDrawing& d, const TDiscObject& r);
TBitmapObject* AppendCopy(TDrawing& d, const TBitmapObject& r);

// Boxes and solid boxes, bols and lights share their record types.
enum class TBoxKind { Box, SolidBox };
enum class TBolKind { Bol, Light };
TBoxObject* AppendCopy(TDrawing& d, const TBoxObject& r, TBoxKind kind);
TBolObject* AppendCopy(TDrawing& d, const TBolObject& r, TBolKind kind);

}  // namespace editor::ops_detail
