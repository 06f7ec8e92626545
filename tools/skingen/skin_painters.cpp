#include "tools/skingen/skin_painters.h"

#include <algorithm>
#include <stdexcept>

#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_object_records.h"
#include "skin/data/skin_values.h"
#include "tools/skingen/skin_canvas.h"

namespace skingen {

namespace {

using gdi::Rect;
using namespace skin;

// The theme: a soft blue-grey frame, light controls, a calm blue accent.
constexpr Rgb kBandTop{132, 154, 182};
constexpr Rgb kBandBottom{94, 116, 148};
constexpr Rgb kOutline{52, 68, 94};
constexpr Rgb kFace{233, 237, 243};
constexpr Rgb kPaper{240, 243, 247};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFieldBorder{128, 146, 170};
constexpr Rgb kControlBorder{112, 130, 158};
constexpr Rgb kHotBorder{72, 118, 184};
constexpr Rgb kDownBorder{56, 92, 150};
constexpr Rgb kAccentTop{124, 168, 226};
constexpr Rgb kAccentBottom{72, 120, 190};
constexpr Rgb kGlyph{62, 78, 104};
constexpr Rgb kDisabledGlyph{160, 170, 184};

// Picture sizes of the default skin; the description places everything inside them.
constexpr gdi::Size kFrameSize{162, 140};
constexpr gdi::Size kActiveSizes[] = {{84, 154}, {88, 80}, {70, 116}, {42, 22}, {516, 289}};
constexpr int kActiveDepths[] = {8, 8, 8, 8, 24};
// The window shape on the frame picture.
constexpr Rect kWindow{4, 3, 159, 137};
constexpr int kTopRadius = 7;
constexpr int kBottomRadius = 3;

enum class Look { Normal, Hot, Down, Inactive, Disabled };

Rect At(const Rect& relative, const Rect& skinRect) { return relative.offsetBy(skinRect.left, skinRect.top); }

Rgb BandAt(int y) { return Mix(kBandTop, kBandBottom, std::clamp((y - kWindow.top) / 20.0, 0.0, 1.0)); }

void ButtonBox(Canvas& c, const Rect& r, Look look, int radius = 3) {
  switch (look) {
    case Look::Normal:
      c.RoundBox(r, radius, {252, 253, 254}, {212, 221, 234}, kControlBorder);
      c.Gloss(r.inflatedBy(-1, -1), 0.25);
      break;
    case Look::Hot:
      c.RoundBox(r, radius, {255, 255, 255}, {192, 215, 246}, kHotBorder);
      c.Gloss(r.inflatedBy(-1, -1), 0.3);
      break;
    case Look::Down:
      c.RoundBox(r, radius, {170, 192, 224}, {212, 225, 243}, kDownBorder);
      break;
    case Look::Inactive:
    case Look::Disabled:
      c.RoundBox(r, radius, {240, 242, 245}, {226, 229, 234}, {170, 178, 190});
      break;
  }
}

void Field(Canvas& c, const Rect& r) {
  c.Fill(r, kWhite);
  c.Frame(r, kFieldBorder);
  c.HLine(r.left + 1, r.right - 1, r.top + 1, {226, 231, 239});
}

void Header(Canvas& c, const Rect& r, Look look) {
  Rgb top = look == Look::Hot ? Rgb{255, 255, 255} : look == Look::Down ? Rgb{204, 217, 236} : Rgb{252, 253, 254};
  Rgb bottom = look == Look::Hot ? Rgb{212, 229, 250} : look == Look::Down ? Rgb{228, 236, 246} : Rgb{224, 231, 240};
  c.VGradient(r, top, bottom);
  c.HLine(r.left, r.right, r.bottom - 1, look == Look::Hot ? Rgb{96, 146, 210} : Rgb{168, 182, 204});
  c.VLine(r.right - 1, r.top + 3, r.bottom - 3, {190, 200, 216});
  c.VLine(r.left, r.top + 3, r.bottom - 3, kWhite);
}

void SelectionBar(Canvas& c, const Rect& r, bool focus) {
  c.RoundBox(r, 2, kAccentTop, kAccentBottom, {60, 100, 165});
  c.Gloss(r.inflatedBy(-1, -1), 0.2);
  if (focus) {
    for (int x = r.left + 2; x < r.right - 2; x += 2) {
      c.Put(x, r.top + 1, kWhite);
      c.Put(x, r.bottom - 2, kWhite);
    }
  }
}

void CheckBox(Canvas& c, const Rect& r, bool round, bool checked, Look look) {
  Rect box = r.inflatedBy(-1, -1);
  Rgb border = look == Look::Hot ? kHotBorder : look == Look::Disabled ? Rgb{170, 178, 190} : kControlBorder;
  Rgb top = look == Look::Disabled ? Rgb{238, 240, 243} : kWhite;
  Rgb bottom = look == Look::Hot ? Rgb{214, 230, 250} : look == Look::Disabled ? Rgb{230, 233, 238} : Rgb{226, 232, 241};
  c.RoundBox(box, round ? box.width() / 2 : 2, top, bottom, border);
  Rgb mark = look == Look::Disabled ? kDisabledGlyph : Rgb{40, 90, 160};
  if (checked) c.DrawGlyph(round ? Glyph::Dot : Glyph::Check, box, mark);
}

// --- Frame picture and mask -----------------------------------------------------------------

bool InWindow(double px, double py) {
  if (px < kWindow.left || py < kWindow.top || px >= kWindow.right || py >= kWindow.bottom) return false;
  int radius = py < (kWindow.top + kWindow.bottom) / 2.0 ? kTopRadius : kBottomRadius;
  double cx = std::clamp(px, double(kWindow.left + radius), double(kWindow.right - radius));
  double cy = std::clamp(py, double(kWindow.top + radius), double(kWindow.bottom - radius));
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= double(radius) * radius;
}

void PaintFrame(Canvas& c, gdi::Bitmap& mask, const TbsSkinData& forms) {
  const Rect client = forms.clientrect;
  for (int y = 0; y < kFrameSize.cy; ++y) {
    for (int x = 0; x < kFrameSize.cx; ++x) {
      bool inside = InWindow(x + 0.5, y + 0.5);
      mask.setPixelAt(x, y, inside ? gdi::makePixel(0, 0, 0) : gdi::makePixel(255, 255, 255));
      if (!inside) {
        c.Put(x, y, kOutline);
      } else if (y < client.top) {
        c.Put(x, y, BandAt(y));
      } else {
        c.Put(x, y, kBandBottom);
      }
    }
  }
  // A dark outline along the shape, with a light line inside it along the top.
  for (int y = 0; y < kFrameSize.cy; ++y) {
    for (int x = 0; x < kFrameSize.cx; ++x) {
      if (!InWindow(x + 0.5, y + 0.5)) continue;
      bool edge = !InWindow(x - 0.5, y + 0.5) || !InWindow(x + 1.5, y + 0.5) || !InWindow(x + 0.5, y - 0.5) ||
                  !InWindow(x + 0.5, y + 1.5);
      if (edge) {
        c.Put(x, y, kOutline);
      } else if (y == kWindow.top + 1 || (y < client.top && !InWindow(x + 0.5, y - 1.5))) {
        c.Put(x, y, Lighter(kBandTop, 0.45));
      }
    }
  }
  c.Fill(client, kFace);
  c.HLine(client.left, client.right, client.top - 1, Darker(kBandBottom, 0.25));
}

// --- Skin objects -----------------------------------------------------------------------------

Glyph CommandGlyph(TbsSkinCommand command, bool restore) {
  switch (command) {
    case cmClose: return Glyph::Close;
    case cmMaximize: return restore ? Glyph::Restore : Glyph::Maximize;
    case cmMinimize: return restore ? Glyph::Restore : Glyph::Minimize;
    case cmRollUp: return restore ? Glyph::RollDown : Glyph::RollUp;
    case cmSysMenu: return Glyph::Album;
    default: return Glyph::Menu;
  }
}

void CaptionButton(Canvas& c, const Rect& r, TbsSkinCommand command, bool restore, Look look) {
  if (r.isEmpty()) return;
  c.VGradient(r, BandAt(5), BandAt(19));  // what the title band shows around the round corners
  Glyph glyph = CommandGlyph(command, restore);
  if (glyph == Glyph::Album) {
    if (look == Look::Hot) c.RoundBox(r, 3, {190, 212, 240}, {140, 172, 216}, {200, 220, 246});
    if (look == Look::Down) c.RoundBox(r, 3, {92, 118, 156}, {120, 146, 182}, kOutline);
    Rgb frame = look == Look::Disabled || look == Look::Inactive ? Rgb{150, 156, 166} : kOutline;
    c.DrawGlyph(Glyph::Album, r, frame);
    return;
  }
  bool close = command == cmClose;
  Rgb glyphColor{246, 248, 252};
  switch (look) {
    case Look::Normal:
      c.RoundBox(r, 3, {168, 188, 214}, {120, 142, 174}, {70, 88, 118});
      break;
    case Look::Hot:
      if (close) {
        c.RoundBox(r, 3, {240, 128, 110}, {196, 62, 48}, {136, 40, 30});
      } else {
        c.RoundBox(r, 3, {196, 218, 246}, {120, 160, 214}, {60, 94, 150});
      }
      break;
    case Look::Down:
      if (close) {
        c.RoundBox(r, 3, {160, 46, 36}, {204, 90, 76}, {120, 30, 24});
      } else {
        c.RoundBox(r, 3, {90, 116, 154}, {132, 156, 190}, {50, 66, 96});
      }
      break;
    case Look::Inactive:
      c.RoundBox(r, 3, {186, 194, 206}, {160, 168, 182}, {120, 128, 142});
      glyphColor = {232, 235, 240};
      break;
    case Look::Disabled:
      c.RoundBox(r, 3, {168, 180, 198}, {150, 162, 182}, {120, 132, 152});
      glyphColor = {196, 204, 216};
      break;
  }
  if (look == Look::Normal || look == Look::Hot) c.Gloss(r.inflatedBy(-1, -1), 0.3);
  c.DrawGlyph(glyph, r, glyphColor);
}

void PaintStdButton(Canvas& frame, std::vector<Canvas>& pictures, const TbsDataSkinStdButton& b) {
  if (b.activepictureindex < 0 || std::size_t(b.activepictureindex) >= pictures.size()) return;
  Canvas& p = pictures[std::size_t(b.activepictureindex)];
  CaptionButton(b.skinrectinapicture ? p : frame, b.skinrect, b.command, false, Look::Normal);
  CaptionButton(p, b.activeskinrect, b.command, false, Look::Hot);
  CaptionButton(p, b.downrect, b.command, false, Look::Down);
  CaptionButton(p, b.inactiveskinrect, b.command, false, Look::Inactive);
  CaptionButton(p, b.disableskinrsect, b.command, false, Look::Disabled);
  CaptionButton(p, b.restorerect, b.command, true, Look::Normal);
  CaptionButton(p, b.restoreactiverect, b.command, true, Look::Hot);
  CaptionButton(p, b.restoredownrect, b.command, true, Look::Down);
  CaptionButton(p, b.restoreinactiverect, b.command, true, Look::Inactive);
}

void MenuBarButton(Canvas& c, const Rect& r, TbsSkinCommand command, Look look) {
  if (r.isEmpty()) return;
  c.VGradient(r, {240, 243, 248}, {222, 229, 239});
  if (look != Look::Normal) ButtonBox(c, r, look == Look::Down ? Look::Down : Look::Hot, 2);
  Glyph glyph = CommandGlyph(command, false);
  c.DrawGlyph(glyph, r, glyph == Glyph::Album ? kOutline : kGlyph);
}

void PaintObjects(Canvas& frame, std::vector<Canvas>& pictures, const TbsSkinData& data) {
  for (const auto& record : data.SkinObjects) {
    auto picture = [&](int index) -> Canvas* {
      return index >= 0 && std::size_t(index) < pictures.size() ? &pictures[std::size_t(index)] : nullptr;
    };
    Canvas* p = picture(record->activepictureindex);
    if (auto* bar = dynamic_cast<const TbsDataSkinMainMenuBarButton*>(record.get())) {
      if (p == nullptr) continue;
      MenuBarButton(*p, bar->skinrect, bar->command, Look::Normal);
      MenuBarButton(*p, bar->activeskinrect, bar->command, Look::Hot);
      MenuBarButton(*p, bar->downrect, bar->command, Look::Down);
    } else if (auto* std = dynamic_cast<const TbsDataSkinStdButton*>(record.get())) {
      PaintStdButton(frame, pictures, *std);
    } else if (auto* caption = dynamic_cast<const TbsDataSkinCaption*>(record.get())) {
      // The normal look is the title band itself; the active look is a brighter glossy band
      // that stays even when stretched across the caption.
      if (p != nullptr && !caption->activeskinrect.isEmpty()) {
        Rect r = caption->activeskinrect;
        p->VGradient(r, {108, 152, 210}, {58, 98, 160});
        p->Gloss(r, 0.3);
        p->HLine(r.left, r.right, r.top, {170, 200, 236});
      }
    } else if (auto* item = dynamic_cast<const TbsDataSkinMenuItem*>(record.get())) {
      if (p == nullptr) continue;
      auto stripe = [&](const Rect& r) {
        p->Fill(r, {250, 251, 253});
        p->VGradient({r.left, r.top, r.left + 20, r.bottom}, {228, 234, 243}, {216, 224, 236});
      };
      stripe(item->skinrect);
      stripe(item->activeskinrect);
      SelectionBar(*p, item->activeskinrect.inflatedBy(-1, -1), false);
      stripe(item->dividerrect);
      int y = (item->dividerrect.top + item->dividerrect.bottom) / 2;
      p->HLine(item->dividerrect.left + 24, item->dividerrect.right - 4, y - 1, {196, 205, 218});
      p->HLine(item->dividerrect.left + 24, item->dividerrect.right - 4, y, kWhite);
    } else if (auto* barItem = dynamic_cast<const TbsDataSkinMainMenuItem*>(record.get())) {
      if (p == nullptr) continue;
      p->VGradient(barItem->skinrect, {240, 243, 248}, {222, 229, 239});
      p->VGradient(barItem->activeskinrect, {240, 243, 248}, {222, 229, 239});
      SelectionBar(*p, barItem->activeskinrect.inflatedBy(-1, -1), false);
      p->VGradient(barItem->downrect, {240, 243, 248}, {222, 229, 239});
      ButtonBox(*p, barItem->downrect.inflatedBy(-1, -1), Look::Down, 2);
    }
  }
}

// --- Controls ---------------------------------------------------------------------------------

void PaintButtonControl(Canvas& c, const TbsDataSkinButtonControl& b) {
  const bool header = b.RecordName == "resizebutton";
  const bool tool = b.RecordName.rfind("tool", 0) == 0 || b.RecordName.rfind("bigtool", 0) == 0;
  auto paint = [&](const Rect& r, Look look) {
    if (r.isEmpty()) return;
    if (header) {
      Header(c, r, look);
    } else if (tool && look == Look::Normal) {
      c.VGradient(r, {244, 246, 250}, {226, 232, 241});
    } else if (tool) {
      c.VGradient(r, {244, 246, 250}, {226, 232, 241});
      ButtonBox(c, r.inflatedBy(-1, -1), look, 3);
    } else {
      ButtonBox(c, r, look, 4);
    }
  };
  paint(b.skinrect, Look::Normal);
  paint(b.activeskinrect, Look::Hot);
  paint(b.downskinrect, Look::Down);
  paint(b.disabledskinrect, Look::Disabled);
  if (auto* menu = dynamic_cast<const TbsDataSkinMenuButtonControl*>(&b); menu && !menu->trackbuttonrect.isEmpty()) {
    c.VGradient(menu->trackbuttonrect, {244, 246, 250}, {226, 232, 241});
    c.VLine(menu->trackbuttonrect.left, menu->trackbuttonrect.top + 3, menu->trackbuttonrect.bottom - 3, {190, 200, 216});
    c.DrawGlyph(Glyph::ArrowDown, menu->trackbuttonrect, kGlyph);
  }
}

void PaintPanel(Canvas& c, const TbsDataSkinPanelControl& panel) {
  const Rect r = panel.skinrect;
  if (!panel.captionrect.isEmpty()) {
    // A group box: a rounded frame with a caption band over the client part.
    const int bandBottom = r.top + panel.clientrect.top;
    c.Fill(r, kFace);
    c.RoundBox(r, 5, [&](int y) {
      return y < bandBottom ? Mix(Rgb{222, 231, 244}, Rgb{200, 214, 234}, double(y - r.top) / std::max(1, bandBottom - r.top))
                            : kFace;
    }, {150, 168, 192});
    c.HLine(r.left + 1, r.right - 1, bandBottom - 1, {176, 192, 214});
  } else if (panel.RecordName == "statusbar") {
    c.VGradient(r, {228, 233, 241}, {204, 213, 226});
    c.HLine(r.left, r.right, r.top, {150, 166, 188});
    c.HLine(r.left, r.right, r.top + 1, kWhite);
  } else if (panel.RecordName == "panel") {
    c.Fill(r, kFace);
    c.RoundBox(r, 3, {246, 248, 251}, {230, 235, 243}, {160, 175, 196});
  } else {
    c.VGradient(r, {244, 246, 250}, {222, 229, 239});
    c.HLine(r.left, r.right, r.bottom - 1, {170, 182, 200});
  }
  if (!panel.uncheckimagerect.isEmpty()) CheckBox(c, panel.uncheckimagerect, false, false, Look::Normal);
  if (!panel.checkimagerect.isEmpty()) CheckBox(c, panel.checkimagerect, false, true, Look::Normal);
}

void PaintLabel(Canvas& c, const TbsDataSkinLabelControl& label) {
  const Rect r = label.skinrect;
  if (label.RecordName.find("status") != std::string::npos) {
    c.Fill(r, {238, 241, 246});
    c.HLine(r.left, r.right, r.top, {150, 166, 188});
    c.VLine(r.left, r.top, r.bottom, {150, 166, 188});
    c.HLine(r.left, r.right, r.bottom - 1, kWhite);
    c.VLine(r.right - 1, r.top, r.bottom, kWhite);
  } else {
    c.Fill(r, kFace);
  }
}

void SmallButton(Canvas& c, const Rect& r, Look look, Glyph glyph) {
  if (r.isEmpty()) return;
  ButtonBox(c, r, look, 2);
  c.DrawGlyph(glyph, r, look == Look::Disabled ? kDisabledGlyph : kGlyph);
}

void PaintScrollBar(Canvas& c, const TbsDataSkinScrollBarControl& s) {
  const Rect r = s.skinrect;
  const bool horizontal = r.width() > r.height();
  const Glyph towardStart = horizontal ? Glyph::ArrowLeft : Glyph::ArrowUp;
  const Glyph towardEnd = horizontal ? Glyph::ArrowRight : Glyph::ArrowDown;
  if (horizontal) {
    c.VGradient(r, {222, 228, 237}, {240, 243, 247});
  } else {
    c.HGradient(r, {222, 228, 237}, {240, 243, 247});
  }
  Rect up = At(s.upbuttonrect, r);
  // Whatever lies beyond the end button is the corner between two scroll bars: a size grip.
  if (horizontal && up.right < r.right) {
    Rect corner{up.right, r.top, r.right, r.bottom};
    c.Fill(corner, kFace);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j <= i; ++j) {
        c.Put(corner.right - 4 - 3 * j, corner.bottom - 4 - 3 * (2 - i), {150, 166, 188});
      }
    }
  }
  SmallButton(c, At(s.downbuttonrect, r), Look::Normal, towardStart);
  SmallButton(c, up, Look::Normal, towardEnd);
  SmallButton(c, s.activedownbuttonrect, Look::Hot, towardStart);
  SmallButton(c, s.activeupbuttonrect, Look::Hot, towardEnd);
  SmallButton(c, s.downdownbuttonrect, Look::Down, towardStart);
  SmallButton(c, s.downupbuttonrect, Look::Down, towardEnd);
  const Glyph grip = s.thumbrect.width() < s.thumbrect.height() ? Glyph::GripVertical : Glyph::Grip;
  auto thumb = [&](const Rect& t, Look look) {
    if (t.isEmpty()) return;
    c.Fill(t, horizontal ? Rgb{232, 236, 242} : Rgb{232, 236, 242});
    if (look == Look::Down) {
      c.RoundBox(t, 3, {176, 200, 234}, {128, 164, 214}, kDownBorder);
    } else {
      c.RoundBox(t, 3, {240, 244, 250}, {196, 210, 230}, look == Look::Hot ? kHotBorder : Rgb{112, 132, 162});
    }
    Rect middle{t.left + 5, t.top + 5, t.right - 5, t.bottom - 5};
    c.DrawGlyph(grip, middle, {120, 136, 160});
  };
  thumb(s.thumbrect, Look::Normal);
  thumb(s.activethumbrect, Look::Hot);
  thumb(s.downthumbrect, Look::Down);
  auto glyphImage = [&](const Rect& g) {
    if (g.isEmpty()) return;
    c.Fill(g, {214, 224, 238});
    c.DrawGlyph(g.width() >= g.height() ? Glyph::Grip : Glyph::GripVertical, g, {120, 136, 160});
  };
  glyphImage(s.glyphrect);
  glyphImage(s.activeglyphrect);
  glyphImage(s.downglyphrect);
}

void PaintControls(Canvas& c, const TbsSkinData& data) {
  for (const auto& record : data.SkinControls) {
    if (record->pictureindex != 4) continue;
    const TbsDataSkinControl* r = record.get();
    if (auto* b = dynamic_cast<const TbsDataSkinButtonControl*>(r)) {
      PaintButtonControl(c, *b);
    } else if (auto* panel = dynamic_cast<const TbsDataSkinPanelControl*>(r)) {
      PaintPanel(c, *panel);
    } else if (auto* label = dynamic_cast<const TbsDataSkinLabelControl*>(r)) {
      PaintLabel(c, *label);
    } else if (auto* scroll = dynamic_cast<const TbsDataSkinScrollBarControl*>(r)) {
      PaintScrollBar(c, *scroll);
    } else if (auto* edit = dynamic_cast<const TbsDataSkinEditControl*>(r)) {
      Field(c, edit->skinrect);
      Rect button = edit->buttonrect.isEmpty() ? Rect{} : At(edit->buttonrect, edit->skinrect);
      SmallButton(c, button, Look::Normal, Glyph::Menu);
      SmallButton(c, edit->activebuttonrect, Look::Hot, Glyph::Menu);
      SmallButton(c, edit->downbuttonrect, Look::Down, Glyph::Menu);
      SmallButton(c, edit->unenabledbuttonrect, Look::Disabled, Glyph::Menu);
    } else if (auto* list = dynamic_cast<const TbsDataSkinListBox*>(r)) {
      if (!list->captionrect.isEmpty()) {
        const int bandBottom = list->skinrect.top + list->clientrect.top;
        c.RoundBox(list->skinrect, 4, [&](int y) {
          return y < bandBottom ? Mix(Rgb{222, 231, 244}, Rgb{200, 214, 234}, double(y - list->skinrect.top) / 20.0)
                                : kWhite;
        }, kFieldBorder);
      } else {
        Field(c, list->skinrect);
      }
      c.Fill(list->itemrect, kWhite);
      SelectionBar(c, list->activeitemrect, false);
      SelectionBar(c, list->focusitemrect, true);
      if (auto* check = dynamic_cast<const TbsDataSkinCheckListBox*>(list)) {
        CheckBox(c, check->checkimagerect, false, true, Look::Normal);
        CheckBox(c, check->uncheckimagerect, false, false, Look::Normal);
      }
    } else if (auto* combo = dynamic_cast<const TbsDataSkinComboBox*>(r)) {
      Field(c, combo->skinrect);
      SmallButton(c, At(combo->buttonrect, combo->skinrect), Look::Normal, Glyph::ArrowDown);
      SmallButton(c, combo->activebuttonrect, Look::Hot, Glyph::ArrowDown);
      SmallButton(c, combo->downbuttonrect, Look::Down, Glyph::ArrowDown);
      SmallButton(c, combo->unenabledbuttonrect, Look::Disabled, Glyph::ArrowDown);
    } else if (auto* spin = dynamic_cast<const TbsDataSkinSpinEditControl*>(r)) {
      Field(c, spin->skinrect);
      SmallButton(c, At(spin->upbuttonrect, spin->skinrect), Look::Normal, Glyph::ArrowUp);
      SmallButton(c, At(spin->downbuttonrect, spin->skinrect), Look::Normal, Glyph::ArrowDown);
      SmallButton(c, spin->activeupbuttonrect, Look::Hot, Glyph::ArrowUp);
      SmallButton(c, spin->activedownbuttonrect, Look::Hot, Glyph::ArrowDown);
      SmallButton(c, spin->downupbuttonrect, Look::Down, Glyph::ArrowUp);
      SmallButton(c, spin->downdownbuttonrect, Look::Down, Glyph::ArrowDown);
    } else if (auto* box = dynamic_cast<const TbsDataSkinScrollBoxControl*>(r)) {
      Field(c, box->skinrect);
    } else if (auto* check = dynamic_cast<const TbsDataSkinCheckRadioControl*>(r)) {
      const bool round = check->RecordName == "radiobox";
      c.Fill(check->skinrect, kFace);
      CheckBox(c, check->uncheckimagerect, round, false, Look::Normal);
      CheckBox(c, check->checkimagerect, round, true, Look::Normal);
      CheckBox(c, check->activeuncheckimagerect, round, false, Look::Hot);
      CheckBox(c, check->activecheckimagerect, round, true, Look::Hot);
      CheckBox(c, check->unenableduncheckimagerect, round, false, Look::Disabled);
      CheckBox(c, check->unenabledcheckimagerect, round, true, Look::Disabled);
    } else if (auto* gauge = dynamic_cast<const TbsDataSkinGaugeControl*>(r)) {
      c.Fill(gauge->skinrect, kFace);
      c.RoundBox(gauge->skinrect, 3, {218, 224, 233}, {242, 245, 249}, {150, 166, 188});
      if (gauge->vertical) {
        c.HGradient(gauge->progressrect, kAccentTop, kAccentBottom);
      } else {
        c.VGradient(gauge->progressrect, kAccentTop, kAccentBottom);
      }
      c.Gloss(gauge->progressrect, 0.3);
    } else if (auto* splitter = dynamic_cast<const TbsDataSkinSplitterControl*>(r)) {
      Rect s = splitter->skinrect;
      c.Fill(s, kFace);
      c.DrawGlyph(s.width() < s.height() ? Glyph::Grip : Glyph::GripVertical,
                  {s.left, (s.top + s.bottom) / 2 - 4, s.right, (s.top + s.bottom) / 2 + 4}, {150, 166, 188});
    } else if (auto* track = dynamic_cast<const TbsDataSkinTrackBarControl*>(r)) {
      c.Fill(track->skinrect, kFace);
      Rect groove = At(track->trackarea, track->skinrect);
      c.Fill(groove, kWhite);
      c.HLine(groove.left, groove.right, groove.top, {150, 166, 188});
      c.VLine(groove.left, groove.top, groove.bottom, {150, 166, 188});
      c.Fill(track->buttonrect, kFace);
      ButtonBox(c, track->buttonrect, Look::Normal, 3);
      c.Fill(track->activebuttonrect, kFace);
      ButtonBox(c, track->activebuttonrect, Look::Hot, 3);
    } else if (dynamic_cast<const TbsDataSkinUpDownControl*>(r) != nullptr) {
      // Painted by PaintUpDowns.
    } else if (auto* grid = dynamic_cast<const TbsDataSkinGridControl*>(r)) {
      Header(c, grid->fixedcellrect, Look::Normal);
      SelectionBar(c, grid->selectcellrect, false);
      SelectionBar(c, grid->focuscellrect, true);
    } else if (auto* tab = dynamic_cast<const TbsDataSkinTabControl*>(r)) {
      c.Fill(tab->skinrect, {248, 250, 252});
      c.Frame(tab->skinrect, {150, 168, 192});
      c.Fill(tab->tabsbgrect, kFace);
      auto tabLook = [&](const Rect& t, Rgb top, Rgb bottom) {
        c.Fill(t, kFace);
        c.RoundBox({t.left, t.top, t.right, t.bottom + 4}, 4, top, bottom, {150, 168, 192});
        c.HLine(t.left, t.right, t.bottom - 1, {150, 168, 192});
      };
      tabLook(tab->tabrect, {236, 241, 247}, {212, 222, 236});
      tabLook(tab->mouseintabrect, {246, 250, 255}, {214, 230, 250});
      tabLook(tab->activetabrect, {255, 255, 255}, {248, 250, 252});
      c.HLine(tab->activetabrect.left + 1, tab->activetabrect.right - 1, tab->activetabrect.bottom - 1, {248, 250, 252});
    } else if (auto* bar = dynamic_cast<const TbsDataSkinMainMenuBar*>(r)) {
      c.VGradient(bar->skinrect, {240, 243, 248}, {222, 229, 239});
      c.HLine(bar->skinrect.left, bar->skinrect.right, bar->skinrect.bottom - 1, {170, 182, 200});
    } else if (auto* controlBar = dynamic_cast<const TbsDataSkinControlBar*>(r)) {
      c.VGradient(controlBar->skinrect, {244, 246, 250}, {222, 229, 239});
      c.VGradient(controlBar->itemrect, {244, 246, 250}, {222, 229, 239});
      c.DrawGlyph(Glyph::GripVertical, {controlBar->itemrect.left + 2, controlBar->itemrect.top + 3,
                                        controlBar->itemrect.left + 6, controlBar->itemrect.bottom - 3},
                  {150, 166, 188});
    } else if (auto* expanel = dynamic_cast<const TbsDataSkinExPanelControl*>(r)) {
      const Rect s = expanel->skinrect;
      const int bandBottom = s.top + expanel->clientrect.top;
      c.RoundBox(s, 4, [&](int y) {
        return y < bandBottom ? Mix(Rgb{150, 172, 200}, Rgb{112, 136, 168}, double(y - s.top) / 20.0) : kFace;
      }, {110, 128, 156});
      CaptionButton(c, At(expanel->closebuttonrect, s), cmClose, false, Look::Normal);
      CaptionButton(c, expanel->closebuttonactiverect, cmClose, false, Look::Hot);
      CaptionButton(c, expanel->closebuttondownrect, cmClose, false, Look::Down);
    } else if (auto* slider = dynamic_cast<const TbsDataSkinSlider*>(r)) {
      for (const Rect& ruler : {slider->hrulerrect, slider->vrulerrect}) {
        c.Fill(ruler, kWhite);
        c.Frame(ruler, {150, 166, 188});
      }
      ButtonBox(c, slider->hthumbrect, Look::Normal, 2);
      ButtonBox(c, slider->vthumbrect, Look::Normal, 2);
    }
  }
}

// Up-down records drop their geometry when read; their button places come from the text.
void PaintUpDowns(Canvas& c, const TbsSkinDescription& d, const TbsSkinData& data) {
  for (const auto& record : data.SkinControls) {
    auto* updown = dynamic_cast<const TbsDataSkinUpDownControl*>(record.get());
    if (updown == nullptr || updown->pictureindex != 4) continue;
    const Rect s = updown->skinrect;
    const bool vertical = s.height() > s.width();
    const Glyph up = vertical ? Glyph::ArrowUp : Glyph::ArrowRight;
    const Glyph down = vertical ? Glyph::ArrowDown : Glyph::ArrowLeft;
    c.Fill(s, kFace);
    SmallButton(c, At(ReadSkinRect(d, updown->RecordName, "upbuttonrect"), s), Look::Normal, up);
    SmallButton(c, At(ReadSkinRect(d, updown->RecordName, "downbuttonrect"), s), Look::Normal, down);
    SmallButton(c, updown->activeupbuttonrect, Look::Hot, up);
    SmallButton(c, updown->activedownbuttonrect, Look::Hot, down);
    SmallButton(c, updown->downupbuttonrect, Look::Down, up);
    SmallButton(c, updown->downdownbuttonrect, Look::Down, down);
  }
}

void PaintPopupWindow(Canvas& c, const gdi::Size& size) {
  Rect all{0, 0, size.cx, size.cy};
  c.Fill(all, {250, 251, 253});
  c.VGradient({2, 2, 22, size.cy - 2}, {228, 234, 243}, {216, 224, 236});
  c.Frame(all, {110, 128, 155});
  c.Frame(all.inflatedBy(-1, -1), kWhite);
}

void PaintHintWindow(Canvas& c, const gdi::Size& size) {
  Rect all{0, 0, size.cx, size.cy};
  c.Fill(all, {255, 252, 232});
  c.RoundBox(all, 3, {255, 254, 240}, {250, 244, 212}, {150, 140, 100});
}

}  // namespace

SkinPictures PaintSkin(const TbsSkinDescription& description) {
  TbsSkinData data;
  data.MaskName = description.ReadString("PICTURES", "mask", "");
  data.LoadFormInfo(description);
  data.PopupWindowData.ReadFromDescription(description);
  data.HintWindowData.ReadFromDescription(description);
  data.LoadSkinObjectRecords(description);
  data.LoadSkinControlRecords(description);

  SkinPictures out;
  out.frame = gdi::Bitmap(kFrameSize.cx, kFrameSize.cy);
  out.mask = gdi::Bitmap(kFrameSize.cx, kFrameSize.cy);
  for (std::size_t i = 0; i < std::size(kActiveSizes); ++i) {
    out.active.emplace_back(kActiveSizes[i].cx, kActiveSizes[i].cy, gdi::makePixel(kPaper.r, kPaper.g, kPaper.b));
  }
  Canvas frame(out.frame);
  std::vector<Canvas> pictures;
  for (gdi::Bitmap& b : out.active) pictures.emplace_back(b);
  // Caption-button pictures sit on the title band.
  pictures[0].VGradient(out.active[0].bounds(), BandAt(5), BandAt(19));

  PaintFrame(frame, out.mask, data);
  if (auto index = data.PopupWindowData.windowpictureindex; index >= 0 && std::size_t(index) < pictures.size()) {
    PaintPopupWindow(pictures[std::size_t(index)], out.active[std::size_t(index)].size());
  }
  if (auto index = data.HintWindowData.windowpictureindex; index >= 0 && std::size_t(index) < pictures.size()) {
    PaintHintWindow(pictures[std::size_t(index)], out.active[std::size_t(index)].size());
  }
  PaintObjects(frame, pictures, data);
  PaintControls(pictures[4], data);
  PaintUpDowns(pictures[4], description, data);

  LimitTo256Colors(out.frame);
  out.frame.setBitsPerPixel(8);
  out.mask.setBitsPerPixel(1);
  for (std::size_t i = 0; i < out.active.size(); ++i) {
    if (kActiveDepths[i] == 8) LimitTo256Colors(out.active[i]);
    out.active[i].setBitsPerPixel(kActiveDepths[i]);
  }
  return out;
}

}  // namespace skingen
