// The material dialog (template "MATERIAL"): one material block edited in
// place, and the drawing's texture bitmaps added from the image viewer,
// deleted and browsed.
//
// Every control writes into the block the moment the user changes it (a
// scroll bar when its action ends); OK and Cancel only close the dialog,
// with IDOK or IDCANCEL, and leave the block as the user left it.
//
// Callers: Edit > Set Attributes (on the frame's current attributes), the
// walls dialog's Attribute buttons (a wall's block), the values dialog's
// attributes button (an object's block) and the controls panel's material
// button (a copy of the current attributes):
//
//   TMaterialDialog(frame or a dialog above it, "Material", &block, drawing)
//
// run through the application's ExecDialog.  The parent is the window the
// dialog stays above (and disables while it is up); the editor frame is
// found among it and its parents, for the image viewer's picture and for
// the frame's current attributes, which a texture deletion renumbers.
#pragma once

#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

class TEditorFrameState;

class TMaterialDialog : public TDialog {
 public:
  TMaterialDialog(TWindowsObject* parent, LPCSTR name, TAttributes* attributes, TDrawing* drawing);

  void SetupWindow() override;

  // The seven patterns, then the name of each texture bitmap: an entry's
  // index is its texture id.
  virtual void FillTextureList();
  // A texture bitmap made from the image viewer's picture, named after its
  // file, and its entry in the list.
  virtual void AddBitmapFromViewer(TMessage& msg);
  // Deletes the selected texture bitmap; the texture ids of the objects,
  // the walls, the edited block and the frame's current attributes follow.
  virtual void DeleteBitmapTexture(TMessage& msg);
  // The texture-bitmap browser.
  virtual void SeeBitmapList(TMessage& msg);

  void TextureChosen(TMessage& msg);
  void ReflectionScrolled(TMessage& msg);
  void RefractionScrolled(TMessage& msg);
  void DiffusityScrolled(TMessage& msg);
  void AbsorptionScrolled(TMessage& msg);
  void RoughnessScrolled(TMessage& msg);
  void MappingZX(TMessage& msg);
  void MappingXY(TMessage& msg);
  void MappingZY(TMessage& msg);
  void MappingXYZ(TMessage& msg);
  void ColorToLight(TMessage& msg);
  void ColorToAmbience(TMessage& msg);

  // ---- members, in declared order ------------------------------------------------
  TAttributes* Attributes;  // the edited block, not owned
  TListBox* TextureList;
  TGroupBox* ColorUsageGroup;
  TButton* SeeListButton;
  TButton* AddBitmapButton;
  TScrollBar* ReflectionBar;
  TScrollBar* RefractionBar;
  TScrollBar* DiffusityBar;
  TScrollBar* AbsorptionBar;
  TScrollBar* RoughnessBar;
  TRadioButton* LightRadio;     // colour usage 1
  TRadioButton* AmbienceRadio;  // colour usage 0
  TRadioButton* XYRadio;
  TRadioButton* ZXRadio;
  TRadioButton* ZYRadio;
  TRadioButton* XYZRadio;
  TDrawing* Drawing;  // not owned

  DECLARE_RESPONSE_TABLE(TMaterialDialog);

 private:
  void CheckMapping(std::int16_t mapping);
};
