// Window objects through persistent streams: strings, null and object
// pointers built back by their registered names, a window's part and child
// lists, and damaged streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "owl/mdi.h"
#include "owl/object_streams.h"
#include "owl/window.h"

namespace {

// The folder is created on each call, which does nothing when it already exists, and the returned
// path lies inside it.
std::string Scratch(const std::string& name) {
  const auto dir = std::filesystem::current_path() / "object_streams";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(ObjectStreams, StringsAndPointersComeBackAsTheyWent) {
  const std::string path = Scratch("objects.bin");
  TWindow window(nullptr, "A title");
  window.Attr.Style = WS_CHILD | WS_CAPTION;
  window.Attr.ExStyle = WS_EX_NOPARENTNOTIFY;
  window.Attr.X = -3, window.Attr.Y = 20, window.Attr.W = 550, window.Attr.H = 425, window.Attr.Id = 7;
  // Clearing the auto-create flag lets the read-back object show that the flag travels with the
  // window.
  window.DisableAutoCreate();
  TMDIClient client(nullptr);
  {
    ofpstream os(path.c_str());
    os.writeString("hello");
    // A null string and an empty string are written differently: the null one reads back as
    // nullptr and the empty one as "".
    os.writeString(nullptr);
    os.writeString("");
    // The pointers are written as TStreamable so that each object carries its registered class
    // name, which the reader uses to build the right type.
    os << static_cast<TStreamable*>(nullptr) << &window << &client;
    ASSERT_TRUE(os.close());
  }
  ifpstream is(path.c_str());
  // Without a buffer, readString allocates the result, which is then released with delete[].
  char* hello = is.readString();
  EXPECT_STREQ(hello, "hello");
  delete[] hello;
  EXPECT_EQ(is.readString(), nullptr);
  char buffer[4];
  EXPECT_STREQ(is.readString(buffer, sizeof buffer), "");
  // `none` starts non-null, so a null result after reading proves that reading a null pointer
  // overwrote it.
  TStreamable *none = &client, *first = nullptr, *second = nullptr;
  is >> none >> first >> second;
  EXPECT_TRUE(is.good());
  EXPECT_EQ(none, nullptr);
  // The objects that were read are newly built, and the unique_ptrs delete them when the test
  // ends.
  std::unique_ptr<TStreamable> a(first), b(second);
  auto* w = dynamic_cast<TWindow*>(first);
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->Title, "A title");
  EXPECT_EQ(w->Attr.Style, window.Attr.Style);
  EXPECT_EQ(w->Attr.ExStyle, window.Attr.ExStyle);
  EXPECT_EQ(w->Attr.X, -3);
  EXPECT_EQ(w->Attr.H, 425);
  EXPECT_EQ(w->Attr.Id, 7);
  EXPECT_FALSE(w->IsFlagSet(WB_AUTOCREATE));
  EXPECT_NE(dynamic_cast<TMDIClient*>(second), nullptr);
}

TEST(ObjectStreams, ChildListsComeBackAsChildren) {
  const std::string path = Scratch("children.bin");
  TWindow parent(nullptr, "parent");
  // Passing &parent to each constructor puts the new window in the parent's child list, which
  // PutChildren writes out.
  new TWindow(&parent, "one");
  new TMDIClient(&parent);
  {
    ofpstream os(path.c_str());
    parent.PutChildren(os);
    ASSERT_TRUE(os.close());
  }
  TWindow other(nullptr, "other");
  ifpstream is(path.c_str());
  EXPECT_TRUE(other.GetChildren(is));
  ASSERT_EQ(other.ChildList().size(), 2u);
  EXPECT_STREQ(other.ChildList()[0]->Title, "one");
  // Rebuilt children are attached to the window that read them, not to the one that wrote them.
  EXPECT_EQ(other.ChildList()[0]->Parent, &other);
  EXPECT_NE(dynamic_cast<TMDIClient*>(other.ChildList()[1]), nullptr);
}

TEST(ObjectStreams, AnUnknownNameOrAShortStreamFailsWithoutAnObject) {
  const std::string path = Scratch("damaged.bin");
  {
    ofpstream os(path.c_str());
    os << std::uint8_t(1);
    // The record names a class that is not registered, so the reader has nothing to build.
    os.writeString("TNoSuchClass");
    os << std::uint8_t(1);
    ASSERT_TRUE(os.close());
  }
  ifpstream is(path.c_str());
  TStreamable* object = nullptr;
  is >> object;
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(object, nullptr);
  // A child list that claims more children than the file holds.
  {
    ofpstream os(path.c_str());
    // A count of 3 children with no data after it.
    os << std::uint16_t(3);
    ASSERT_TRUE(os.close());
  }
  ifpstream shortened(path.c_str());
  TWindow parent(nullptr, "parent");
  EXPECT_FALSE(parent.GetChildren(shortened));
  // GetChildren fails and keeps none of the children it may have begun to read.
  EXPECT_TRUE(parent.ChildList().empty());
}

}  // namespace
