// Window objects in persistent streams: their part, their child lists, and
// the classes a stream can build by name.
#include <cstring>

#include "owl/mdi.h"
#include "owl/window.h"

namespace {

// Registers factories so a stream can build a TWindow or a TMDIClient by name; each is made with
// null constructor arguments, so it has no parent and no window until its read fills it in and it
// is created.
const TStreamableClass windowClass("TWindow", [] { return static_cast<TStreamable*>(new TWindow(nullptr, nullptr)); });
const TStreamableClass clientClass("TMDIClient",
                                   [] { return static_cast<TStreamable*>(new TMDIClient(nullptr)); });

}  // namespace

void TWindowsObject::write(opstream& os) {
  os << std::uint16_t(flags_);
  os.writeString(Title);
}

// Reads the flags, then the title, in the order write puts them; the title the object held before
// is freed and replaced by the one read.
void* TWindowsObject::read(ipstream& is) {
  std::uint16_t flags = 0;
  is >> flags;
  flags_ = flags;
  char* title = is.readString();
  delete[] Title;
  Title = title;
  return this;
}

void TWindowsObject::PutChildren(opstream& os) {
  os << std::uint16_t(children_.size());
  for (TWindowsObject* child : children_) os << static_cast<TStreamable*>(child);
}

// Reads the count, then up to that many objects, stopping at the first stream failure; a window
// object read is taken out of any parent's list and added to this one, and anything else read is
// deleted.
BOOL TWindowsObject::GetChildren(ipstream& is) {
  std::uint16_t count = 0;
  is >> count;
  for (std::uint16_t k = 0; k < count && !is.fail(); ++k) {
    TStreamable* read = nullptr;
    is >> read;
    if (auto* child = dynamic_cast<TWindowsObject*>(read)) {
      if (child->Parent) child->Parent->RemoveChild(child);
      child->Parent = this;
      AddChild(child);
    } else {
      delete read;
    }
  }
  return !is.fail();
}

void TWindow::write(opstream& os) {
  TWindowsObject::write(os);
  os << std::uint32_t(Attr.Style) << std::uint32_t(Attr.ExStyle) << std::int32_t(Attr.X) << std::int32_t(Attr.Y)
     << std::int32_t(Attr.W) << std::int32_t(Attr.H) << std::int32_t(Attr.Id);
}

void* TWindow::read(ipstream& is) {
  TWindowsObject::read(is);
  std::uint32_t style = 0, exStyle = 0;
  std::int32_t x = 0, y = 0, w = 0, h = 0, id = 0;
  is >> style >> exStyle >> x >> y >> w >> h >> id;
  Attr.Style = style;
  Attr.ExStyle = exStyle;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
  Attr.Id = id;
  return this;
}
