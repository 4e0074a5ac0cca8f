/*
 * Steps through the drawing's objects of one kind, shows each one's coordinates as labelled lines,
 * and lets the user toggle its selection, pick its colour, edit its material, and change a corner
 * coordinate of a rectangle, bar or bitmap. A radio button sets Kind, the scroll bar sets
 * ObjectNumber from 1 to Count, and Refresh rebuilds every control from those two. CurrentObject
 * gathers fresh pointers into the current record on each call, and every handler writes through
 * them straight into the drawing.
 */
#include "editor/dialogs/values_dialog.h"

#include <iterator>
#include <string>
#include <vector>

#include "bwcc/bwcc.h"
#include "editor/dialogs/dialog_helpers.h"
#include "editor/dialogs/material_dialog.h"
#include "editor/ids/dialog_ids.h"
#include "editor/ops/number_helpers.h"
#include "owl/application.h"
#include "scene/kinds.h"

using namespace editor::dialogs;

namespace {

// The twelve kinds in the order of the dialog's radio members, their radio
// buttons and their draw-type codes.
using TListedKinds = scene::TKindOrder<scene::TLinesKind, scene::TRectKind, scene::TBarKind, scene::TBoxKind,
                                       scene::TSolidBoxKind, scene::TLightKind, scene::TPointKind, scene::TBitmapKind,
                                       scene::TTriangleKind, scene::TBolKind, scene::TTagKind, scene::TDiscKind>;
// kRadios and kKinds are parallel arrays: entry i pairs a radio button with its draw-type code, so
// both must follow the order of TListedKinds.
constexpr int kRadios[TListedKinds::kSize] = {IDC_VALUES_LINES,  IDC_VALUES_RECTANGLES, IDC_VALUES_BARS,
                                              IDC_VALUES_BOXES,  IDC_VALUES_SOLIDBOXES, IDC_VALUES_LAMPS,
                                              IDC_VALUES_POINTS, IDC_VALUES_BITMAPS,    IDC_VALUES_TRIANGLES,
                                              IDC_VALUES_BOLS,   IDC_VALUES_TAGS,       IDC_VALUES_DISCS};
constexpr auto kKinds = scene::DrawTypes(TListedKinds{});
static_assert(TListedKinds::kSize == 12);

constexpr int kValueFieldSize = 30;

std::string Line(const char* label, double value) { return std::string(label) + FormatReal(value); }

// The lines of points given one by one: x, y and z of point 0, then of
// point 1 ..., labelled with the axis, the point's number and a blank.
void AddPoints(std::vector<std::string>& lines, const TVector3D* points, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i) + " ";
    lines.push_back("x" + n + FormatReal(points[i].x));
    lines.push_back("y" + n + FormatReal(points[i].y));
    lines.push_back("z" + n + FormatReal(points[i].z));
  }
}

void AddCentre(std::vector<std::string>& lines, const TVector3D& c, double radius) {
  lines.push_back(Line("x  ", c.x));
  lines.push_back(Line("y  ", c.y));
  lines.push_back(Line("z  ", c.z));
  lines.push_back(Line("r  ", radius));
}

// The lines of a record of each type.
std::vector<std::string> LinesOf(const TLineObject& r) {
  std::vector<std::string> lines;
  const TVector3D ends[2] = {r.Start, r.End};
  AddPoints(lines, ends, 2);
  return lines;
}
std::vector<std::string> LinesOf(const TPointObject& r) {
  // A point's labels are two characters wide, the one case PickLine treats differently.
  return {Line("x ", r.Position.x), Line("y ", r.Position.y), Line("z ", r.Position.z)};
}
// Rects, bars, triangles, boxes and bitmaps: their corners.
template <typename R>
std::vector<std::string> LinesOf(const R& r) {
  std::vector<std::string> lines;
  // std::size takes the corner count from the record's Corner array type.
  AddPoints(lines, r.Corner, int(std::size(r.Corner)));
  return lines;
}
// Bols and lamps.
std::vector<std::string> LinesOf(const TBolObject& r) {
  std::vector<std::string> lines;
  AddCentre(lines, r.Center, r.Radius);
  return lines;
}
std::vector<std::string> LinesOf(const TTagObject& r) {
  // The tag's text gets a line of its own; it has no corners, so EditValue never writes to it.
  return {Line("x  ", r.Position.x), Line("y  ", r.Position.y), Line("z  ", r.Position.z),
          std::string("t  ") + r.Text};
}
std::vector<std::string> LinesOf(const TDiscObject& r) {
  std::vector<std::string> lines;
  AddCentre(lines, r.Center, r.Radius);
  lines.push_back(Line("dx ", r.Normal.x));
  lines.push_back(Line("dy ", r.Normal.y));
  lines.push_back(Line("dz ", r.Normal.z));
  return lines;
}

// The corners that the value field sets: a rectangle's, a bar's and a
// bitmap's.
template <typename R>
TVector3D* TypedCorners(R&) {
  // Every other record type gets null, so EditValue leaves it alone.
  return nullptr;
}
TVector3D* TypedCorners(TRectObject& r) { return r.Corner; }
TVector3D* TypedCorners(TBarObject& r) { return r.Corner; }
TVector3D* TypedCorners(TBitmapObject& r) { return r.Corner; }

// What the dialog shows and changes of a record: its selection, and its
// material and colour where it has them.
template <typename R>
TValuesDialog::TObjectFields FieldsOf(R& r) {
  TValuesDialog::TObjectFields f;
  f.Selected = &r.Selected;
  // if constexpr compiles the member access only for record types that have the member. Otherwise
  // the pointer stays null, which each handler checks before use.
  if constexpr (scene::WithMaterial<R>) f.Attributes = &r.Attributes;
  if constexpr (scene::Coloured<R>) f.Color = &r.Color;
  f.Corners = TypedCorners(r);
  // The lines are a copy taken now; ListValues calls this again after an edit to show the new
  // value.
  f.Lines = LinesOf(r);
  return f;
}

}  // namespace

TValuesDialog::TValuesDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, std::int16_t kind)
    : TDialog(parent, name), Drawing(drawing), Kind(kind) {
  NumberText = new TStatic(this, IDC_VALUES_NUMBER, 20);
  ObjectBar = new TScrollBar(this, IDC_VALUES_OBJECT_BAR);
  KindGroup = new TGroupBox(this, IDC_VALUES_KINDS);
  // Created in kRadios order, so KindRadios[i] belongs with kKinds[i].
  for (int i = 0; i < 12; ++i) KindRadios[i] = new TRadioButton(this, kRadios[i], KindGroup);
  SelectedBox = new TCheckBox(this, IDC_VALUES_SELECTED, nullptr);
  LineList = new TListBox(this, IDC_VALUES_LINE_LIST);
  ValueField = new TEdit(this, IDC_VALUES_FIELD, kValueFieldSize);
}

TValuesDialog::~TValuesDialog() = default;

bool TValuesDialog::KnownKind() const {
  for (std::int16_t k : kKinds)
    if (k == Kind) return true;
  return false;
}

std::int32_t TValuesDialog::CountOf(std::int16_t kind) const {
  std::int32_t count = 0;
  // count stays 0 unless WithKindOfDrawType calls the lambda for this code.
  scene::WithKindOfDrawType(kind, [&](auto k) { count = decltype(k)::Count(*Drawing); });
  return count;
}

TValuesDialog::TObjectFields TValuesDialog::CurrentObject() {
  TObjectFields f;
  const std::int32_t i = ObjectNumber;
  // The drawing's own count too: an object the dialog counted may be gone.
  if (i < 1 || i > CountOf(Kind)) return f;
  scene::WithKindOfDrawType(Kind, [&](auto k) { f = FieldsOf(*decltype(k)::List(*Drawing)[i]); });
  return f;
}

void TValuesDialog::SetupWindow() {
  TDialog::SetupWindow();
  // Starts on the last object of the kind the caller passed.
  Refresh(1);
}

void TValuesDialog::SetValueField(const std::string& text) {
  // EditValue ignores the EN_CHANGE that its own SetText raises.
  filling_ = true;
  ValueField->SetText(text.c_str());
  filling_ = false;
}

void TValuesDialog::Refresh(std::int16_t reset) {
  SelectedBox->Uncheck();
  SelectedLine = 0;
  for (TRadioButton* radio : KindRadios) radio->Uncheck();
  if (KnownKind()) {
    for (int i = 0; i < 12; ++i)
      if (kKinds[i] == Kind) KindRadios[i]->Check();
    // A nonzero reset recounts and jumps to the last object: with 5 rectangles, ObjectNumber and
    // Count both become 5 and the bar sits at 5. With reset 0 the number taken from the scroll bar
    // is kept.
    if (reset) ObjectNumber = Count = CountOf(Kind);
    if (ObjectNumber >= 1) {
      const TObjectFields f = CurrentObject();
      if (f.Selected && *f.Selected != 0) SelectedBox->Check();
    }
  } else {
    BWCCMessageBox(nullptr, "Unknown tool id", "ERROR", MB_OK);
    if (reset) ObjectNumber = Count = 0;
  }
  if (reset) {
    ObjectBar->SetRange(1, Count);
    ObjectBar->SetPosition(Count);
  }
  NumberText->SetText(std::to_string(ObjectNumber).c_str());
  ListValues();
  SetValueField("");
  // A selection set from code sends no LBN_SELCHANGE, so the value field stays empty until the
  // user picks a line.
  if (Count > 0) LineList->SetSelIndex(0);
}

void TValuesDialog::ListValues() {
  LineList->ClearList();
  // ObjectNumber 0 means the kind has no objects.
  if (ObjectNumber == 0) return;
  if (!KnownKind()) {
    BWCCMessageBox(nullptr, "Unknown tool id", "ERROR", MB_OK);
    return;
  }
  for (const std::string& line : CurrentObject().Lines) LineList->AddString(line.c_str());
}

// ---- the controls ----------------------------------------------------------------

void TValuesDialog::SelectKind(TMessage& msg) {
  // The low word of WParam is the clicked control's id; an id found in no entry leaves Kind
  // unchanged.
  const int id = LOWORD(msg.WParam);
  for (int i = 0; i < 12; ++i)
    if (kRadios[i] == id) Kind = kKinds[i];
  Refresh(1);
}

void TValuesDialog::ScrollObject(TMessage& msg) {
  // The bar's range keeps the position between 1 and Count.
  if (!ScrollActionEnded(msg) || Count == 0) return;
  ObjectNumber = ObjectBar->GetPosition();
  Refresh(0);
}

void TValuesDialog::PickLine(TMessage&) {
  if (Count <= 0) return;
  const int line = LineList->GetSelIndex();
  if (line < 0) return;
  SelectedLine = std::int16_t(line);
  // One extra character holds the terminator, and the resize trims the string at the first NUL.
  std::string text(std::size_t(LineList->GetStringLen(line)) + 1, '\0');
  LineList->GetString(text.data(), line);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  // Past its label: two characters for a point's lines, three for all others.
  const std::size_t label = Kind == DRAW_POINT ? 2 : 3;
  // Shown only: the coordinate keeps its full value until the user types.
  SetValueField(text.size() > label ? text.substr(label) : std::string());
}

void TValuesDialog::EditValue(TMessage& msg) {
  // An emptied field writes nothing, so clearing it before typing does not set the coordinate to
  // 0.
  if (filling_ || HIWORD(msg.WParam) != EN_CHANGE || Count <= 0 || ValueField->GetTextLen() == 0) return;
  const double v = ReadNumber(ValueField);
  const int point = SelectedLine / 3, axis = SelectedLine % 3;
  TObjectFields f = CurrentObject();
  // Triangles and boxes return here, since TypedCorners gives them no corners, and only corners 0
  // to 3 can be written.
  if (!f.Corners || (Kind != DRAW_RECT && Kind != DRAW_BAR && Kind != DRAW_BITMAP) || point > 3) return;
  TVector3D& c = f.Corners[point];
  (axis == 0 ? c.x : axis == 1 ? c.y : c.z) = v;
  // Rebuilding the list clears its selection, but SelectedLine is kept, so further typing goes on
  // changing the same coordinate.
  ListValues();
}

void TValuesDialog::ChooseObjectColor(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED || ObjectNumber == 0) return;
  if (!KnownKind()) {
    BWCCMessageBox(nullptr, "Unknown tool id", "ERROR", MB_OK);
    return;
  }
  TObjectFields f = CurrentObject();
  if (!f.Color) {
    // Only bitmaps and tags get a warning; any other kind without a colour returns silently.
    if (Kind == DRAW_BITMAP || Kind == DRAW_TAG)
      BWCCMessageBox(HWindow, "\n\nObject has no color", "Warning", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The dialog is given the record's own colour, so the choice lands directly in the drawing.
  ChooseColorFor(HWindow, *f.Color);
}

void TValuesDialog::EditObjectAttributes(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED || ObjectNumber == 0) return;
  if (!KnownKind()) {
    BWCCMessageBox(nullptr, "Unknown tool id", "ERROR", MB_OK);
    return;
  }
  TObjectFields f = CurrentObject();
  if (!f.Attributes) {
    if (Kind == DRAW_TAG)
      BWCCMessageBox(HWindow, "\n\nObject has no attribute", "Warning", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Above this dialog, which stays disabled while the material is edited.
  GetApplication()->ExecDialog(new TMaterialDialog(this, "Material", f.Attributes, Drawing));
}

void TValuesDialog::ToggleSelected(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  // With no object the click has nothing to toggle, so the box is unchecked again.
  if (ObjectNumber == 0) {
    SelectedBox->Uncheck();
    return;
  }
  if (!KnownKind()) {
    BWCCMessageBox(nullptr, "Unknown tool id", "ERROR", MB_OK);
    return;
  }
  // Selected is null when the object number is out of range, and then nothing is toggled.
  if (std::int16_t* selected = CurrentObject().Selected) ToggleFlag(*selected);
}

DEFINE_RESPONSE_TABLE(TValuesDialog, TDialog)
  EV_CHILD(IDC_VALUES_LINES, SelectKind)
  EV_CHILD(IDC_VALUES_RECTANGLES, SelectKind)
  EV_CHILD(IDC_VALUES_BARS, SelectKind)
  EV_CHILD(IDC_VALUES_BOXES, SelectKind)
  EV_CHILD(IDC_VALUES_SOLIDBOXES, SelectKind)
  EV_CHILD(IDC_VALUES_LAMPS, SelectKind)
  EV_CHILD(IDC_VALUES_POINTS, SelectKind)
  EV_CHILD(IDC_VALUES_BITMAPS, SelectKind)
  EV_CHILD(IDC_VALUES_TRIANGLES, SelectKind)
  EV_CHILD(IDC_VALUES_BOLS, SelectKind)
  EV_CHILD(IDC_VALUES_TAGS, SelectKind)
  EV_CHILD(IDC_VALUES_DISCS, SelectKind)
  EV_CHILD(IDC_VALUES_OBJECT_BAR, ScrollObject)
  EV_CHILD(IDC_VALUES_LINE_LIST, PickLine)
  EV_CHILD(IDC_VALUES_FIELD, EditValue)
  EV_CHILD(IDC_VALUES_COLOR, ChooseObjectColor)
  EV_CHILD(IDC_VALUES_ATTRIBUTES, EditObjectAttributes)
  EV_CHILD(IDC_VALUES_SELECTED, ToggleSelected)
END_RESPONSE_TABLE;
