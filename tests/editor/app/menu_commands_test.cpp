// The Remove and Show families and Change Selected Only as tables over
// their ids; Select Color, About, command 134, the help pages and the keys
// of the menu's hints.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "editor/ids/dialog_ids.h"
#include "editor/ids/panel_ids.h"
#include "tests/editor/app/command_test_support.h"
#include "winapi/commdlg.h"
#include "winapi/help.h"
#include "winapi/keys.h"

namespace editor::testing {
namespace {

// One kind of object: its count, and the seed of the sample its i-th object
// came from (each sample's first vertex lies at x = 7 x seed plus an
// offset of its kind).
struct Kind {
  const char* name;
  // The kind's name, matched against the kind strings of the Remove and Show tables.
  std::int32_t TDrawing::*count;
  // Reads the x of the i-th object's first vertex; Seeds calls it with indices 1 to the count, so
  // the lists are taken as 1-based here.
  std::function<double(const TDrawing&, std::int32_t)> x;
  double offset;
  // Deletes one object; the Show test calls it with (1, 1) until the count reaches 0, always
  // taking the first object.
  void (TDrawing::*remove)(std::int32_t, std::int16_t);
};
// Built once on first call: twelve kinds, discs included, though no Remove row names discs, so
// every table can check all kinds.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"tags", &TDrawing::TagCount, [](const TDrawing& d, int i) { return d.TagList[i]->Position.x; }, 0, &TDrawing::DeleteTag},
      {"rectangles", &TDrawing::RectCount, [](const TDrawing& d, int i) { return d.RectList[i]->Corner[0].x; }, -5, &TDrawing::DeleteRect},
      {"bars", &TDrawing::BarCount, [](const TDrawing& d, int i) { return d.BarList[i]->Corner[0].x; }, -40, &TDrawing::DeleteBar},
      {"points", &TDrawing::PointCount, [](const TDrawing& d, int i) { return d.PointList[i]->Position.x; }, -3.5, &TDrawing::DeletePoint},
      {"bols", &TDrawing::BolCount, [](const TDrawing& d, int i) { return d.BolList[i]->Center.x; }, -40.7, &TDrawing::DeleteBol},
      {"bitmaps", &TDrawing::BitmapCount, [](const TDrawing& d, int i) { return d.BitmapList[i]->Corner[0].x; }, 0, &TDrawing::DeleteBitmap},
      {"boxes", &TDrawing::BoxCount, [](const TDrawing& d, int i) { return d.BoxList[i]->Corner[0].x; }, 0, &TDrawing::DeleteBox},
      {"solid boxes", &TDrawing::SolidBoxCount,
       [](const TDrawing& d, int i) { return d.SolidBoxList[i]->Corner[0].x; }, 0, &TDrawing::DeleteSolidBox},
      {"lines", &TDrawing::LinesCount, [](const TDrawing& d, int i) { return d.LinesList[i]->Start.x; }, 1, &TDrawing::DeleteLines},
      {"lights", &TDrawing::LightCount, [](const TDrawing& d, int i) { return d.LightList[i]->Center.x; }, 0, &TDrawing::DeleteLight},
      {"triangles", &TDrawing::TriangleCount,
       [](const TDrawing& d, int i) { return d.TriangleList[i]->Corner[0].x; }, 0, &TDrawing::DeleteTriangle},
      {"discs", &TDrawing::DiscCount, [](const TDrawing& d, int i) { return d.DiscList[i]->Center.x; }, 5, &TDrawing::DeleteDisc},
  };
  return kinds;
}
// The seeds of the kind's objects, in list order.
std::vector<int> Seeds(const TDrawing& d, const Kind& k) {
  std::vector<int> seeds;
  // Inverts x = 7 x seed + offset and rounds, so float error in the stored x does not matter; e.g.
  // a bar at x = -26 gives (-26 + 40) / 7 = 2.
  for (std::int32_t i = 1; i <= d.*(k.count); ++i) seeds.push_back(int(std::lround((k.x(d, i) - k.offset) / 7)));
  return seeds;
}

class MenuCommands : public CommandTest {
 protected:
  // True when the frame's menu shows the command's item checked, looked up by command id.
  bool Checked(UINT id) { return GetMenuState(GetMenu(frame()->HWindow), id, MF_BYCOMMAND) & MF_CHECKED; }
  // Marks a pixel of the view, so that a redraw shows as its loss.
  void MarkView() {
    // The view is redrawn before the mark is set, so that only a redraw after MarkView can clear
    // pixel (0, 0).
    view().RedrawView();
    HDC dc = GetDC(view().HWindow);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    ReleaseDC(view().HWindow, dc);
  }
  // Relies on the view never painting RGB(1, 2, 3) at (0, 0) itself.
  bool ViewRedrawn() { return ClientPicture(view().HWindow).Get(0, 0) != RGB(1, 2, 3); }
};

TEST_F(MenuCommands, RemoveTakesAKindWholeInEditModeAndItsSelectionInCorrectMode) {
  struct Row {
    UINT id;
    const char* kind;
  };
  const Row rows[] = {{CM_REMOVETAGS, "tags"},         {CM_REMOVERECTANGLES, "rectangles"},
                      {CM_REMOVEBARS, "bars"},         {CM_REMOVEPOINTS, "points"},
                      {CM_REMOVEBOLS, "bols"},         {CM_REMOVEBITMAPS, "bitmaps"},
                      {CM_REMOVEBOXES, "boxes"},       {CM_REMOVESOLIDBOXES, "solid boxes"},
                      {CM_REMOVELINES, "lines"},       {CM_REMOVELIGHTS, "lights"},
                      {CM_REMOVETRIANGLES, "triangles"}, {CM_REMOVETAGS2, "tags"}};
  // Five samples, the first two, the fourth and the last (adjacent ones and
  // the list's end) selected; sample 6 marked 2, which counts as not
  // selected here.
  const std::int16_t selection[] = {1, 1, 0, 1, 1, 2};
  // Every Remove row runs in both modes, on a drawing rebuilt from scratch, so no row sees another
  // row's removals.
  for (std::int16_t mode : {kEditMode, kCorrectMode}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.kind) + (mode == kEditMode ? ", Edit mode" : ", Correct mode"));
      drawing().Clear();
      // Each seed adds one sample of every kind, carrying that seed's selection flag.
      for (int seed = 1; seed <= 6; ++seed) AddSampleObjects(drawing(), seed, 0, selection[seed - 1]);
      frame()->EditMode = mode;
      // Cleared so that the check below shows the command itself set Modified.
      drawing().Modified = 0;
      MarkView();
      // The item is there only for the commands of a menu item.
      if (row.id == CM_REMOVETAGS2)
        SendMessage(frame()->HWindow, WM_COMMAND, row.id, 0);
      else
        ASSERT_TRUE(Choose(row.id));
      // All twelve kinds are checked, so a command that removes from a second kind fails even if
      // its own kind is right.
      for (const Kind& k : Kinds()) {
        std::vector<int> left = Seeds(drawing(), k);
        // Sorted, so the check does not depend on the order deletion leaves in the list.
        std::sort(left.begin(), left.end());
        const std::vector<int> all = {1, 2, 3, 4, 5, 6};
        if (std::string(k.name) != row.kind) {
          EXPECT_EQ(left, all) << k.name;
        } else {
          // Edit mode empties the kind; Correct mode removes only the objects flagged 1, leaving
          // seed 3 (flag 0) and seed 6 (flag 2).
          const std::vector<int> kept = mode == kEditMode ? std::vector<int>() : std::vector<int>({3, 6});
          EXPECT_EQ(left, kept) << k.name;
        }
      }
      // Exactly 1, not just nonzero.
      EXPECT_EQ(drawing().Modified, 1);
      EXPECT_TRUE(ViewRedrawn());
    }
  }
  // A kind with no objects: nothing changes.
  drawing().Clear();
  drawing().Modified = 0;
  // Choose still succeeds on an empty kind, but Modified stays 0.
  ASSERT_TRUE(Choose(CM_REMOVEBARS));
  EXPECT_EQ(drawing().Modified, 0);
}

TEST_F(MenuCommands, ShowHidesAndShowsItsOwnKindAndMovesOnlyItsOwnCheck) {
  struct Row {
    UINT id;
    std::int16_t TPerspectiveView::*flag;
    const char* kind;  // the kind it hides, 0: the selected objects
  };
  const Row rows[] = {{CM_SHOWTAGS, &TPerspectiveView::ShowTags, "tags"},
                      {CM_SHOWRECTANGLES, &TPerspectiveView::ShowRects, "rectangles"},
                      {CM_SHOWBARS, &TPerspectiveView::ShowBars, "bars"},
                      {CM_SHOWPOINTS, &TPerspectiveView::ShowPoints, "points"},
                      {CM_SHOWBOLS, &TPerspectiveView::ShowBols, "bols"},
                      {CM_SHOWBITMAPS, &TPerspectiveView::ShowBitmaps, "bitmaps"},
                      {CM_SHOWBOXES, &TPerspectiveView::ShowBoxes, "boxes"},
                      {CM_SHOWSOLIDBOXES, &TPerspectiveView::ShowSolidBoxes, "solid boxes"},
                      {CM_SHOWLINES, &TPerspectiveView::ShowLines, "lines"},
                      {CM_SHOWLIGHTS, &TPerspectiveView::ShowLights, "lights"},
                      {CM_SHOWTRIANGLES, &TPerspectiveView::ShowTriangles, "triangles"},
                      {CM_SHOWSELECTED, &TPerspectiveView::ShowSelected, nullptr},
                      {CM_SHOWDISCS, &TPerspectiveView::ShowDiscs, "discs"}};
  // One sample of each kind alone in the view, so that hiding the kind
  // leaves the view black.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind ? row.kind : "selected");
    // CM_SHOWDISCS has no menu item: it is sent as a raw WM_COMMAND and left out of the check
    // comparisons.
    const bool item = row.id != CM_SHOWDISCS;
    drawing().Clear();
    // The sample is added selected only for the Show Selected row, whose kind is null.
    AddSampleObjects(drawing(), 1, 0, row.kind ? 0 : 1);
    // Everything but the kind goes; or, for the selected objects, the disc,
    // which is drawn selected or not.
    for (const Kind& k : Kinds())
      if (row.kind ? std::string(k.name) != row.kind : k.count == &TDrawing::DiscCount)
        while (drawing().*(k.count) > 0) (drawing().*(k.remove))(1, 1);
    // True when the client picture differs from a same-sized surface filled with 0 in at least one
    // place, i.e. something is drawn.
    const auto drawn = [&] {
      const platform::Surface p = ClientPicture(view().HWindow);
      return Differences(p, platform::Surface(p.width(), p.height(), 0)) > 0;
    };
    view().RedrawView();
    ASSERT_TRUE(drawn());
    // Kept so the end of the loop can show that hiding and showing leave Modified unchanged.
    const std::int16_t modified = drawing().Modified;
    // Pass 1 hides the kind (flag 0, nothing drawn, item unchecked), pass 2 shows it again, so
    // every kind starts shown.
    for (int time = 1; time <= 2; ++time) {
      std::vector<bool> before;
      // A snapshot of every item's check before the command; the disc row is stored as false and
      // never compared.
      for (const Row& r : rows) before.push_back(r.id != CM_SHOWDISCS && Checked(r.id));
      if (item)
        ASSERT_TRUE(Choose(row.id));
      else
        SendMessage(frame()->HWindow, WM_COMMAND, row.id, 0);
      const bool shown = time == 2;
      EXPECT_EQ(view().*(row.flag), shown ? 1 : 0);
      EXPECT_EQ(drawn(), shown);
      for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].id == CM_SHOWDISCS) continue;
        // Only the chosen row's check follows the flag; all other checks must be as they were
        // before the command.
        EXPECT_EQ(Checked(rows[i].id), rows[i].id == row.id ? shown : bool(before[i])) << rows[i].id;
      }
    }
    EXPECT_EQ(drawing().Modified, modified);
  }
}

TEST_F(MenuCommands, ChangeSelectedOnlyFlipsItsFlagAndCheck) {
  // ChangeSelectedOnly starts at 1, and each choice flips it: 0, then 1, then 0, with the check
  // following.
  for (std::int16_t expected : {0, 1, 0}) {
    ASSERT_TRUE(Choose(CM_CHANGESELECTEDONLY));
    EXPECT_EQ(frame()->ChangeSelectedOnly, expected);
    EXPECT_EQ(Checked(CM_CHANGESELECTEDONLY), expected == 1);
  }
}

TEST_F(MenuCommands, SelectColorTakesTheChosenColourOnOkOnlyAndTheSwatchShowsIt) {
  auto& responder = ModalResponder::Get();
  TColorButton& swatch = *frame()->ControlPanel->Swatch(PANEL_CURRENT_COLOR);
  auto swatchShows = [&] {
    HDC dc = GetDC(swatch.HWindow);
    // Pixel (5, 5) lies inside the swatch, clear of its edge.
    const COLORREF inside = GetPixel(dc, 5, 5);
    ReleaseDC(swatch.HWindow, dc);
    return inside;
  };
  frame()->CurrentColor = RGB(10, 20, 30);
  // A cancelled dialog with a different colour, which must not be taken.
  responder.AnswerColorDialog(false, RGB(1, 1, 1));
  ASSERT_TRUE(Choose(CM_SELECTCOLOR));
  EXPECT_EQ(frame()->CurrentColor, RGB(10, 20, 30));
  EXPECT_EQ(swatch.Color, RGB(10, 20, 30)) << "the current colour, also after Cancel";
  EXPECT_EQ(swatchShows(), RGB(10, 20, 30));
  // Both swatch checks come from the same current colour: the swatch's Color field and the pixel
  // it paints.
  responder.AnswerColorDialog(true, RGB(200, 100, 50));
  ASSERT_TRUE(Choose(CM_SELECTCOLOR));
  EXPECT_EQ(frame()->CurrentColor, RGB(200, 100, 50));
  EXPECT_EQ(swatch.Color, RGB(200, 100, 50));
  EXPECT_EQ(swatchShows(), RGB(200, 100, 50));
  // The responder records both dialogs; the second also opens with RGB(10, 20, 30), since the
  // cancelled one changed nothing.
  const auto dialogs = responder.TakeColorDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].request.owner, frame()->HWindow);
  EXPECT_EQ(dialogs[0].request.initial, RGB(10, 20, 30));
  // The flags must be CC_RGBINIT alone.
  EXPECT_EQ(dialogs[0].request.flags, DWORD(CC_RGBINIT));
  EXPECT_EQ(dialogs[1].request.initial, RGB(10, 20, 30));
}

TEST_F(MenuCommands, AboutShowsTheEditorsPictureAndVersion) {
  constexpr int kAboutPicture = IDC_ABOUT_PICTURE;
  std::string text, picture;
  bool hasPicture = false;
  // Runs while the About dialog is open: collects its text, checks for the picture control, takes
  // a screenshot, then clicks OK to end the dialog so Choose can return.
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const std::string t = Text(child);
      // Only an exact match is kept; text stays empty if no child shows it.
      if (t == "Editor 1.1") text = t;
    }
    hasPicture = GetDlgItem(dialog, kAboutPicture) != nullptr;
    ProcessMessages();  // painted, for the picture
    picture = platform::testing::SaveScreenshot(dialog, "about");
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  ASSERT_TRUE(Choose(CM_ABOUT));
  const auto dialogs = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].request.templateName, "DIALOG_3");
  EXPECT_EQ(dialogs[0].request.caption, "About Editor");
  EXPECT_EQ(dialogs[0].request.owner, frame()->HWindow);
  EXPECT_EQ(text, "Editor 1.1");
  EXPECT_TRUE(hasPicture);
  EXPECT_FALSE(picture.empty());
  // The button's faces (its id + 1000 and + 3000) are the About picture,
  // not a panel button's that shares the number.
  for (int face : {kAboutPicture + 1000, kAboutPicture + 3000}) {
    // Each face must load from the program's resources and be larger than 200 by 150, which tells
    // it apart from a panel button's face.
    HBITMAP bitmap = LoadBitmap(platform::ProgramInstance(), MAKEINTRESOURCE(face));
    ASSERT_TRUE(bitmap) << face;
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_GT(info.bmWidth, 200) << face;
    EXPECT_GT(info.bmHeight, 150) << face;
    // Frees each loaded bitmap before the next face is tried.
    DeleteObject(bitmap);
  }
}

TEST_F(MenuCommands, CommandWithoutAnItemSaysItIsNotImplemented) {
  // There is no menu item for this command, so it is sent directly; exactly one BWCC box with
  // style 0 must follow.
  SendMessage(frame()->HWindow, WM_COMMAND, CM_NOTIMPLEMENTED, 0);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Bwcc);
  EXPECT_EQ(boxes[0].text, "Not yet implemented");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, frame()->HWindow);
}

// The editor's own help pages, as the source tree holds them.
std::vector<std::string> HelpPages() {
  // Lists every file name in the help directory, sorted like the std::set below, so the two can be
  // compared as vectors.
  std::vector<std::string> pages;
  for (const auto& e : fs::directory_iterator(fs::path(DAXEL_SOURCE_ROOT) / "resources/daxel/help"))
    pages.push_back(e.path().filename().string());
  std::sort(pages.begin(), pages.end());
  return pages;
}
std::string PageSource(const std::string& page) {
  // Reads the whole page as raw text, for the link and mark searches.
  std::ifstream in(fs::path(DAXEL_SOURCE_ROOT) / "resources/daxel/help" / page);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(MenuCommands, HelpShowsTheEditorsPagesAndEveryLinkLeadsToOne) {
  // The Help Index item must open the help window on the index page, with its title and heading.
  ASSERT_TRUE(Choose(CM_HELPINDEX));
  auto shown = platform::testing::ReadHelpWindow();
  ASSERT_TRUE(shown.shown);
  EXPECT_EQ(shown.title, "Daxel editor help");
  EXPECT_NE(shown.text.find("The Daxel editor"), std::string::npos);
  // Every page is reached from the index, and every link of every page
  // leads to a page, and to a mark that the page has.
  const std::regex link("href=\"([^\"#]+)(#([^\"]+))?\"");
  // The index counts as reached, because the window opens on it directly and not through a link.
  std::set<std::string> reached = {"daxel.html"};
  for (const std::string& page : HelpPages()) {
    SCOPED_TRACE(page);
    const std::string source = PageSource(page);
    for (auto m = std::sregex_iterator(source.begin(), source.end(), link); m != std::sregex_iterator(); ++m) {
      const std::string target = (*m)[1], mark = (*m)[3];
      reached.insert(target);
      // The linking page is opened first, then the link, so each link is followed from the page
      // that holds it.
      platform::testing::FollowHelpLink(page);
      platform::testing::FollowHelpLink(target + (mark.empty() ? "" : "#" + mark));
      shown = platform::testing::ReadHelpWindow();
      // "Cannot find" in the window marks a link that led nowhere.
      EXPECT_EQ(shown.text.find("Cannot find"), std::string::npos) << target;
      EXPECT_FALSE(shown.text.empty()) << target;
      if (!mark.empty()) {
        // The mark must exist in the target page as name="mark".
        EXPECT_NE(PageSource(target).find("name=\"" + mark + "\""), std::string::npos) << mark;
      }
    }
  }
  // Equal sets both ways: every page is linked to, and no link leads outside the help directory.
  EXPECT_EQ(std::vector<std::string>(reached.begin(), reached.end()), HelpPages());
  platform::testing::CloseHelpWindow();
  // Help on help is the layer's page.
  ASSERT_TRUE(Choose(CM_HELPUSINGHELP));
  shown = platform::testing::ReadHelpWindow();
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(shown.text.find("Cannot find"), std::string::npos);
  platform::testing::CloseHelpWindow();
}

TEST(HelpPages, SayThatThePovV2FileCountsLinesAndImportsNoObjects) {
  // A plain test with no editor started: it reads only the two help sources.
  for (const char* page : {"menus.html", "dialogs.html"}) {
    SCOPED_TRACE(page);
    std::string text = PageSource(page);
    // Newlines become spaces, so phrases broken across source lines still match.
    std::replace(text.begin(), text.end(), '\n', ' ');
    const std::size_t item = text.find("Pov v2 file");
    ASSERT_NE(item, std::string::npos);
    // Spans from "Pov v2 file" to the next "</li>"; if there is none, find gives npos and substr
    // takes the rest of the text.
    const std::string told = text.substr(item, text.find("</li>", item) - item);
    EXPECT_EQ(told.find("reads the objects"), std::string::npos) << told;
    EXPECT_NE(told.find("imports no objects"), std::string::npos) << told;
    EXPECT_NE(told.find("lines"), std::string::npos) << told;
  }
}

TEST_F(MenuCommands, TheKeysOfTheHintsDoWhatTheHintsSay) {
  HMENU menu = GetMenu(frame()->HWindow);
  // Returns an item's full menu string, the '&' mnemonic and the tab-separated key hint included,
  // read into 64 characters.
  const auto hint = [&](UINT id) {
    char text[64] = {};
    GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND);
    return std::string(text);
  };
  EXPECT_EQ(hint(CM_EDITCUT), "&Cut\tShift+Del");
  EXPECT_EQ(hint(CM_EDITCOPY), "C&opy\tCtrl+Ins");
  EXPECT_EQ(hint(CM_EDITPASTE), "&Paste\tShift+Ins");
  EXPECT_EQ(hint(CM_EDITDELETE), "&Delete\tCtrl+Del");
  EXPECT_EQ(hint(CM_FILENEW), "&New\tCtrl+N");
  EXPECT_EQ(hint(CM_FILESAVE), "&Save\tCtrl+S");
  EXPECT_EQ(hint(CM_HELPINDEX), "&Index\tF1");
  auto& responder = ModalResponder::Get();
  const HWND f = frame()->HWindow;
  // Ctrl+N: a new drawing.
  drawing().AddPoint(1, 2, 3, {}, 0);
  drawing().Modified = 0;
  platform::testing::KeyAt(f, 'N', false, true);
  // Processing the messages lets the frame act on the key before the check.
  ProcessMessages();
  EXPECT_EQ(drawing().PointCount, 0);
  // Ctrl+O opens, Ctrl+S saves: each shows its dialog.
  platform::testing::KeyAt(f, 'O', false, true);
  ProcessMessages();
  platform::testing::KeyAt(f, 'S', false, true);
  ProcessMessages();
  // The open and save dialogs are recorded in the order the keys were sent.
  const auto dialogs = responder.TakeFileDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_FALSE(dialogs[0].request.save);
  EXPECT_TRUE(dialogs[1].request.save);
  // F1: the index.
  platform::testing::KeyAt(f, VK_F1);
  ProcessMessages();
  EXPECT_EQ(platform::testing::ReadHelpWindow().title, "Daxel editor help");
  platform::testing::CloseHelpWindow();
}

}  // namespace
}  // namespace editor::testing
