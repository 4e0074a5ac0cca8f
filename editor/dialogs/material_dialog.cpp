/*
 * Edits one material block in place. Every control writes straight into *Attributes as it changes,
 * so there is nothing to apply on OK and Cancel undoes nothing. The texture list puts seven fixed
 * patterns at indices 0 to 6 and the drawing's texture bitmaps from index 7, so a list index is
 * the texture id. Adding turns the image viewer's picture into a new texture bitmap, deleting
 * renumbers the textures in the drawing and in the blocks outside it, and the bitmap browser opens
 * on top.
 */
#include "editor/dialogs/material_dialog.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "bwcc/bwcc.h"
#include "editor/dialogs/bitmap_shower_dialog.h"
#include "editor/dialogs/dialog_helpers.h"
#include "editor/ids/dialog_ids.h"
#include "editor/ops/materials.h"
#include "editor/pictures/picture_bitmap.h"
#include "editor/views/frame_state.h"
#include "editor/views/viewer.h"
#include "owl/application.h"
#include "scene/kinds.h"
#include "winapi/gdi.h"

using namespace editor::dialogs;

namespace {

constexpr const char* kPatterns[] = {"Solid color",
                                     "Horizontal stripes / 0.5 color",
                                     "vertical stripes / 0.5 color",
                                     "Checkered / 0.5 color",
                                     "Horizontal stripes / black",
                                     "vertical stripes / black",
                                     "Checkered / black"};
// Must equal the number of kPatterns entries; DeleteBitmapTexture uses it to tell patterns from
// bitmaps and to turn a list index into a bitmap number.
constexpr int kPatternCount = 7;

// Whether a block is one the drawing holds (a wall's or an object's),
// which a texture deletion renumbers by itself.
bool InDrawing(const TDrawing& d, const TAttributes* block) {
  // Compares addresses, not contents: first the five wall blocks, then the Attributes of every
  // placed record kind that has a material.
  const TWalls& w = d.Walls;
  for (const TAttributes* a :
       {&w.FloorAttributes, &w.SkyAttributes, &w.BackAttributes, &w.LeftAttributes, &w.RightAttributes})
    if (a == block) return true;
  bool held = false;
  scene::ForEachRecordOf(scene::TPlacedKinds{}, d, [&](const auto& r) {
    // The if constexpr skips kinds without a material, which have no Attributes member whose
    // address could be taken.
    if constexpr (scene::WithMaterial<std::remove_cvref_t<decltype(r)>>) held = held || &r.Attributes == block;
  });
  return held;
}

// A material value as its bar shows it: the 32-bit float times 100,
// truncated (0.9 shows as 89).
int PercentOf(float value) { return ScrollPositionOf(double(value) * 100.0); }
// The inverse of PercentOf: position 89 gives 0.89f, so a scroll that ends on an unchanged bar
// stores 0.89 for a value of 0.9.
float FromPercent(int position) { return float(position / 100.0); }

}  // namespace

TMaterialDialog::TMaterialDialog(TWindowsObject* parent, LPCSTR name, TAttributes* attributes, TDrawing* drawing)
    : TDialog(parent, name), Attributes(attributes), Drawing(drawing) {
  TextureList = new TListBox(this, IDC_MATERIAL_TEXTURES);
  ColorUsageGroup = new TGroupBox(this, IDC_MATERIAL_COLOR_USAGE);
  SeeListButton = new TButton(this, IDC_MATERIAL_SEE_LIST);
  AddBitmapButton = new TButton(this, IDC_MATERIAL_ADD_BITMAP);
  ReflectionBar = new TScrollBar(this, IDC_MATERIAL_REFLECTION);
  RefractionBar = new TScrollBar(this, IDC_MATERIAL_REFRACTION);
  DiffusityBar = new TScrollBar(this, IDC_MATERIAL_DIFFUSITY);
  AbsorptionBar = new TScrollBar(this, IDC_MATERIAL_ABSORPTION);
  RoughnessBar = new TScrollBar(this, IDC_MATERIAL_ROUGHNESS);
  LightRadio = new TRadioButton(this, IDC_MATERIAL_LIGHT, ColorUsageGroup);
  AmbienceRadio = new TRadioButton(this, IDC_MATERIAL_AMBIENCE, ColorUsageGroup);
  XYRadio = new TRadioButton(this, IDC_MATERIAL_MAP_XY, nullptr);
  ZXRadio = new TRadioButton(this, IDC_MATERIAL_MAP_ZX, nullptr);
  ZYRadio = new TRadioButton(this, IDC_MATERIAL_MAP_ZY, nullptr);
  XYZRadio = new TRadioButton(this, IDC_MATERIAL_MAP_XYZ, nullptr);
}

void TMaterialDialog::SetupWindow() {
  TDialog::SetupWindow();
  FillTextureList();
  const TAttributes& a = *Attributes;
  // No selection for an id that names no entry.
  TextureList->SetSelIndex(a.Texture >= 0 && a.Texture < TextureList->GetCount() ? a.Texture : -1);
  ReflectionBar->SetPosition(PercentOf(a.Reflection));
  RefractionBar->SetPosition(PercentOf(a.Refraction));
  DiffusityBar->SetPosition(PercentOf(a.Diffusity));
  AbsorptionBar->SetPosition(PercentOf(a.Absorption));
  // Roughness is shown at twice its value; RoughnessScrolled halves the position back, so odd
  // positions round down (7 stores 3).
  RoughnessBar->SetPosition(a.Roughness * 2);
  // ColorUsage 1 means light; any other value checks the ambience radio.
  LightRadio->SetCheck(a.ColorUsage == 1 ? BST_CHECKED : BST_UNCHECKED);
  AmbienceRadio->SetCheck(a.ColorUsage == 1 ? BST_UNCHECKED : BST_CHECKED);
  // Mapping ids 0 to 3 are ZX, XY, ZY and XYZ, the order of CheckMapping's array; any other id
  // leaves all four radios unchecked and warns.
  if (a.Mapping >= 0 && a.Mapping <= 3) CheckMapping(a.Mapping);
  else BWCCMessageBox(HWindow, "Unknown mapping ID", "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

void TMaterialDialog::FillTextureList() {
  for (const char* pattern : kPatterns) TextureList->AddString(pattern);
  // Bitmaps are numbered from 1, so bitmap k lands at list index kPatternCount + k - 1.
  for (std::int32_t k = 1; k <= Drawing->TextureBitmapCount; ++k)
    TextureList->AddString(Drawing->TextureBitmapList[k]->Name);
}

void TMaterialDialog::CheckMapping(std::int16_t mapping) {
  // The order of this array defines the mapping ids and must match the MappingZX to MappingXYZ
  // handlers.
  TRadioButton* radios[] = {ZXRadio, XYRadio, ZYRadio, XYZRadio};
  for (int m = 0; m < 4; ++m) radios[m]->SetCheck(m == mapping ? BST_CHECKED : BST_UNCHECKED);
}

// ---- the controls ----------------------------------------------------------------

void TMaterialDialog::TextureChosen(TMessage&) {
  const int index = TextureList->GetSelIndex();
  // No selection (-1) leaves the texture as it was.
  if (index >= 0) Attributes->Texture = std::int16_t(index);
}

void TMaterialDialog::ReflectionScrolled(TMessage& msg) {
  if (ScrollActionEnded(msg)) Attributes->Reflection = FromPercent(ReflectionBar->GetPosition());
}
void TMaterialDialog::RefractionScrolled(TMessage& msg) {
  if (ScrollActionEnded(msg)) Attributes->Refraction = FromPercent(RefractionBar->GetPosition());
}
void TMaterialDialog::DiffusityScrolled(TMessage& msg) {
  if (ScrollActionEnded(msg)) Attributes->Diffusity = FromPercent(DiffusityBar->GetPosition());
}
void TMaterialDialog::AbsorptionScrolled(TMessage& msg) {
  if (ScrollActionEnded(msg)) Attributes->Absorption = FromPercent(AbsorptionBar->GetPosition());
}
void TMaterialDialog::RoughnessScrolled(TMessage& msg) {
  if (ScrollActionEnded(msg)) Attributes->Roughness = std::int16_t(RoughnessBar->GetPosition() / 2);
}

void TMaterialDialog::MappingZX(TMessage&) {
  CheckMapping(0);
  Attributes->Mapping = 0;
}
void TMaterialDialog::MappingXY(TMessage&) {
  CheckMapping(1);
  Attributes->Mapping = 1;
}
void TMaterialDialog::MappingZY(TMessage&) {
  CheckMapping(2);
  Attributes->Mapping = 2;
}
void TMaterialDialog::MappingXYZ(TMessage&) {
  CheckMapping(3);
  Attributes->Mapping = 3;
}
void TMaterialDialog::ColorToLight(TMessage&) { Attributes->ColorUsage = 1; }
void TMaterialDialog::ColorToAmbience(TMessage&) { Attributes->ColorUsage = 0; }

// ---- the texture bitmaps ------------------------------------------------------------

void TMaterialDialog::AddBitmapFromViewer(TMessage&) {
  TEditorFrameState* frame = FrameOf(this);
  // Null when there is no frame, no viewer or no picture; the check below turns that into a
  // warning.
  const editor::pictures::TViewerPicture* image = frame && frame->ImageViewer ? &frame->ImageViewer->Image : nullptr;
  BITMAP picture{};
  // Only what the picture holds is copied: after a failed read the
  // viewer's size may already be the new file's while its picture is the
  // old one.
  if (!image || !image->Picture || !GetObject(image->Picture, sizeof picture, &picture) ||
      std::min<int>(image->Width, picture.bmWidth) <= 0 || std::min<int>(image->Height, picture.bmHeight) <= 0) {
    BWCCMessageBox(HWindow, "\n\nThe viewer holds no picture to add", "Warning", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int width = std::min<int>(image->Width, picture.bmWidth);
  const int height = std::min<int>(image->Height, picture.bmHeight);
  const std::string name = image->Name();

  // AddTextureBitmap shows failure only by not growing the count, so the count before the call is
  // the test.
  const std::int32_t before = Drawing->TextureBitmapCount;
  Drawing->AddTextureBitmap(width, height, name.c_str());
  if (Drawing->TextureBitmapCount <= before) return;  // the drawing has said why
  // The new bitmap is the last one, at index TextureBitmapCount.
  TBitmapObject& texture = *Drawing->TextureBitmapList[Drawing->TextureBitmapCount];
  editor::pictures::CopyPictureToColumns(image->Picture, texture);
  // Appended at the end of the list, which matches the new bitmap's number.
  TextureList->AddString(texture.Name);
}

void TMaterialDialog::DeleteBitmapTexture(TMessage&) {
  const int index = TextureList->GetSelIndex();
  if (index < 0) return;
  // Indices 0 to 6 are the fixed patterns, which have no bitmap to remove.
  if (index < kPatternCount) {
    BWCCMessageBox(HWindow, "\n\n Can only delete bitmap textures", "Warning", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The blocks outside the drawing that may name a texture: the edited one
  // and the frame's current attributes, each renumbered once.
  TEditorFrameState* frame = FrameOf(this);
  // A block inside the drawing is renumbered along with the drawing, so passing it again would
  // renumber it twice.
  TAttributes* edited = InDrawing(*Drawing, Attributes) ? nullptr : Attributes;
  // Left out when the dialog is editing the frame's current attributes themselves, because edited
  // already covers them.
  TAttributes* current = frame && &frame->CurrentAttributes != Attributes ? &frame->CurrentAttributes : nullptr;
  // List index 7 is bitmap 1, so the index minus (kPatternCount - 1) gives the bitmap number; for
  // example, index 9 removes bitmap 3.
  RemoveTexture(Drawing, std::int16_t(index - (kPatternCount - 1)), {edited, current});
  // The list is rebuilt from the drawing because a deletion shifts the index of every later
  // bitmap; the list's selection then moves to index 0.
  TextureList->ClearList();
  FillTextureList();
  TextureList->SetSelIndex(0);
}

void TMaterialDialog::SeeBitmapList(TMessage&) {
  // Without bitmaps the browser would have nothing to show, so it is not opened.
  if (Drawing->TextureBitmapCount <= 0) {
    BWCCMessageBox(HWindow, "No bitmaps imported in this drawing", "ERROR", MB_OK);
    return;
  }
  // Modal: ExecDialog returns when the browser closes.
  GetApplication()->ExecDialog(new TBitmapShowerDialog(this, "BitmapShower", Drawing));
}

DEFINE_RESPONSE_TABLE(TMaterialDialog, TDialog)
  EV_CHILD(IDC_MATERIAL_TEXTURES, TextureChosen)
  EV_CHILD(IDC_MATERIAL_REFLECTION, ReflectionScrolled)
  EV_CHILD(IDC_MATERIAL_REFRACTION, RefractionScrolled)
  EV_CHILD(IDC_MATERIAL_DIFFUSITY, DiffusityScrolled)
  EV_CHILD(IDC_MATERIAL_ABSORPTION, AbsorptionScrolled)
  EV_CHILD(IDC_MATERIAL_ROUGHNESS, RoughnessScrolled)
  EV_CHILD(IDC_MATERIAL_MAP_ZX, MappingZX)
  EV_CHILD(IDC_MATERIAL_MAP_XY, MappingXY)
  EV_CHILD(IDC_MATERIAL_MAP_ZY, MappingZY)
  EV_CHILD(IDC_MATERIAL_MAP_XYZ, MappingXYZ)
  EV_CHILD(IDC_MATERIAL_LIGHT, ColorToLight)
  EV_CHILD(IDC_MATERIAL_AMBIENCE, ColorToAmbience)
  EV_CHILD(IDC_MATERIAL_ADD_BITMAP, AddBitmapFromViewer)
  EV_CHILD(IDC_MATERIAL_DELETE, DeleteBitmapTexture)
  EV_CHILD(IDC_MATERIAL_SEE_LIST, SeeBitmapList)
END_RESPONSE_TABLE;
