/*
 * Builds every picture of a skin from its description in one theme, at a whole-number scale.
 * PaintSkin loads the description into TbsSkinData, makes the frame, mask and active bitmaps, and
 * hands them to a Painter that keeps only the theme. The Painter's small helpers (ButtonBox,
 * Field, Header, SelectionBar, CheckBox, SmallButton, CaptionButton) turn a Look into theme
 * colours and are shared by the per-record painters. The frame and mask come first, then popup and
 * hint backgrounds, skin objects, controls and up-downs, so later drawing lands on top of earlier
 * drawing. Last, each bitmap is reduced to its final bit depth.
 */
#include "tools/skingen/skin_painters.h"

#include <algorithm>
#include <stdexcept>

#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_object_records.h"
#include "skin/data/skin_values.h"
#include "tools/skingen/skin_canvas.h"
#include "tools/skingen/skin_themes.h"

namespace skingen {

namespace {

using gdi::Rect;
using namespace skin;

// The state a rectangle is drawn in. ButtonBox gives Inactive and Disabled the same colours, while
// CaptionButton gives each its own colours and glyph colour.
enum class Look { Normal, Hot, Down, Inactive, Disabled };

// Draws the pictures of one skin in one theme.
struct Painter {
  // Every colour, radius and size comes from this theme. It is held by reference, so the theme
  // must outlive the Painter.
  const Theme& t;

  // Moves a rectangle stored relative to a control's skin rect into picture coordinates by
  // shifting it by the skin rect's top-left corner. For example, relative {2, 3, 18, 19} inside a
  // skin rect starting at (100, 40) becomes {102, 43, 118, 59}.
  static Rect At(const Rect& relative, const Rect& skinRect) {
    return relative.offsetBy(skinRect.left, skinRect.top);
  }

  // Gives the title band colour at 1x row y by blending bandTop into bandBottom. The blend
  // fraction is the distance below window.top over titleBandHeight, clamped to 0..1, so rows above
  // the window give bandTop and rows past the band give bandBottom. For example, with window.top 0
  // and a 28-row band, y 14 is the halfway mix.
  Rgb BandAt(double y) const {
    return Mix(t.bandTop, t.bandBottom, std::clamp((y - t.window.top) / t.titleBandHeight, 0.0, 1.0));
  }

  void Box(Canvas& c, const Rect& r, int radius, const BoxColors& colors) const {
    c.RoundBox(r, radius, colors.top, colors.bottom, colors.border);
  }

  // Adds gloss only when the theme has some. The requested strength is scaled by the theme's
  // gloss, so 0.25 with gloss 0.8 applies 0.2.
  void Sheen(Canvas& c, const Rect& r, double strength) const {
    if (t.gloss > 0) c.Gloss(r, strength * t.gloss);
  }

  // The radius goes through the theme's Radius before use. Normal and Hot get a sheen inset by one
  // pixel so it stays inside the border. Down gets no sheen, and Inactive and Disabled share the
  // disabled colours.
  void ButtonBox(Canvas& c, const Rect& r, Look look, int radius = 3) const {
    radius = t.Radius(radius);
    switch (look) {
      case Look::Normal:
        Box(c, r, radius, t.buttonNormal);
        Sheen(c, r.inflatedBy(-1, -1), 0.25);
        break;
      case Look::Hot:
        Box(c, r, radius, t.buttonHot);
        Sheen(c, r.inflatedBy(-1, -1), 0.3);
        break;
      case Look::Down:
        Box(c, r, radius, t.buttonDown);
        break;
      case Look::Inactive:
      case Look::Disabled:
        Box(c, r, radius, t.buttonDisabled);
        break;
    }
  }

  // Draws a text field: a fill, a frame, and an inner line on the second row that stops one pixel
  // short of each side.
  void Field(Canvas& c, const Rect& r) const {
    c.Fill(r, t.field);
    c.Frame(r, t.fieldBorder);
    c.HLine(r.left + 1, r.right - 1, r.top + 1, t.fieldInnerLine);
  }

  // Only Hot and Down pick their own gradient ends; every other look uses the normal header
  // colours. The bottom line takes the hot colour only for Hot. The right separator and the left
  // light line each stop 3 pixels short of the top and bottom.
  void Header(Canvas& c, const Rect& r, Look look) const {
    Rgb top = look == Look::Hot ? t.headerHotTop : look == Look::Down ? t.headerDownTop : t.headerTop;
    Rgb bottom = look == Look::Hot    ? t.headerHotBottom
                 : look == Look::Down ? t.headerDownBottom
                                      : t.headerBottom;
    c.VGradient(r, top, bottom);
    c.HLine(r.left, r.right, r.bottom - 1, look == Look::Hot ? t.headerHotLine : t.headerLine);
    c.VLine(r.right - 1, r.top + 3, r.bottom - 3, t.headerSeparator);
    c.VLine(r.left, r.top + 3, r.bottom - 3, t.headerLight);
  }

  // Draws a rounded accent bar with a sheen. With focus, dots go on every second pixel of the
  // second row and the second-to-last row, from left+2 up to but not including right-2.
  void SelectionBar(Canvas& c, const Rect& r, bool focus) const {
    c.RoundBox(r, t.Radius(2), t.accentTop, t.accentBottom, t.selectionBorder);
    Sheen(c, r.inflatedBy(-1, -1), 0.2);
    if (focus) {
      for (int x = r.left + 2; x < r.right - 2; x += 2) {
        c.Put(x, r.top + 1, t.focusDots);
        c.Put(x, r.bottom - 2, t.focusDots);
      }
    }
  }

  // The box is inset one pixel from r. A round box gets a radius of half its width, which makes a
  // square box a circle; otherwise the radius is 2. Checked boxes get Dot when round and Check
  // otherwise, in the disabled glyph colour for Disabled.
  void CheckBox(Canvas& c, const Rect& r, bool round, bool checked, Look look) const {
    Rect box = r.inflatedBy(-1, -1);
    Rgb border = look == Look::Hot        ? t.hotBorder
                 : look == Look::Disabled ? t.buttonDisabled.border
                                          : t.controlBorder;
    Rgb top = look == Look::Disabled ? Rgb{238, 240, 243} : t.field;
    Rgb bottom = look == Look::Hot        ? Rgb{214, 230, 250}
                 : look == Look::Disabled ? Rgb{230, 233, 238}
                                          : Rgb{226, 232, 241};
    c.RoundBox(box, round ? box.width() / 2 : 2, top, bottom, border);
    Rgb mark = look == Look::Disabled ? t.disabledGlyph : Rgb{40, 90, 160};
    if (checked) c.DrawGlyph(round ? Glyph::Dot : Glyph::Check, box, mark);
  }

  // --- Frame picture and mask -----------------------------------------------------------------

  bool InWindow(double px, double py) const {
    // Tests a point in 1x coordinates against the window rectangle with rounded corners. The
    // rectangle is half-open, so right and bottom are outside. Points in the upper half use
    // topRadius and the rest use bottomRadius. The point is clamped into the rectangle shrunk by
    // the radius and counts as inside if it lies within the radius of that clamped point. For
    // example, with window {0,0,100,80} and radius 6, point (1,1) clamps to (6,6); its distance²
    // is 50 > 36, so it is outside, while (3,3) gives 18 and is inside.
    const Rect& w = t.window;
    if (px < w.left || py < w.top || px >= w.right || py >= w.bottom) return false;
    int radius = py < (w.top + w.bottom) / 2.0 ? t.topRadius : t.bottomRadius;
    double cx = std::clamp(px, double(w.left + radius), double(w.right - radius));
    double cy = std::clamp(py, double(w.top + radius), double(w.bottom - radius));
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= double(radius) * radius;
  }

  // The frame picture and its mask, worked out at each pixel of the canvas's scale: the window's
  // shape, its outline and highlight one 1x pixel wide.
  void PaintFrame(Canvas& c, gdi::Bitmap& mask, const TbsSkinData& forms) const {
    // The client rectangle from the form info, in 1x coordinates, like the window.
    const Rect client = forms.clientrect;
    // k device pixels make one 1x pixel. The loops below walk device pixels and test each one's
    // centre in 1x units, so with k = 2, device x 3 tests 1.75.
    const int k = c.Scale();
    // The centre of device pixel (x, y) in 1x coordinates, and its 1x row.
    auto at = [k](int v) { return (v + 0.5) / k; };
    for (int y = 0; y < t.frameSize.cy * k; ++y) {
      const int row = y / k;
      for (int x = 0; x < t.frameSize.cx * k; ++x) {
        const double px = at(x), py = at(y);
        bool inside = InWindow(px, py);
        // The mask is black inside the window shape and white outside it.
        mask.setPixelAt(x, y, inside ? gdi::makePixel(0, 0, 0) : gdi::makePixel(255, 255, 255));
        if (!inside) {
          c.PutDevice(x, y, t.outline);
        } else if (row < client.top) {
          // When k is 1, py - 0.5 equals row, so both choices agree. At higher scales py - 0.5
          // changes within a 1x row, which gives a finer gradient across the band.
          c.PutDevice(x, y, BandAt(k == 1 ? row : py - 0.5));
        } else {
          // Inside the shape and at or below the client top, the frame takes the band's bottom
          // colour.
          c.PutDevice(x, y, t.bandBottom);
        }
      }
    }
    // A dark outline along the shape, with a light line inside it along the top.
    for (int y = 0; y < t.frameSize.cy * k; ++y) {
      const int row = y / k;
      for (int x = 0; x < t.frameSize.cx * k; ++x) {
        const double px = at(x), py = at(y);
        if (!InWindow(px, py)) continue;
        bool edge = !InWindow(px - 1, py) || !InWindow(px + 1, py) || !InWindow(px, py - 1) || !InWindow(px, py + 1);
        if (edge) {
          c.PutDevice(x, y, t.outline);
        } else if (row == t.window.top + 1 || (row < client.top && !InWindow(px, py - 2))) {
          c.PutDevice(x, y, t.bandHighlight);
        }
      }
    }
    // The client area is filled after both passes, so anything they drew inside it is covered. A
    // line then goes on the row just above the client area.
    c.Fill(client, t.face);
    c.HLine(client.left, client.right, client.top - 1, t.clientTopLine);
  }

  // --- Skin objects -----------------------------------------------------------------------------

  static Glyph CommandGlyph(TbsSkinCommand command, bool restore) {
    // With restore set, maximize and minimize both show Restore and roll-up shows RollDown. The
    // system menu shows Album, and any command not listed shows Menu.
    switch (command) {
      case cmClose:
        return Glyph::Close;
      case cmMaximize:
        return restore ? Glyph::Restore : Glyph::Maximize;
      case cmMinimize:
        return restore ? Glyph::Restore : Glyph::Minimize;
      case cmRollUp:
        return restore ? Glyph::RollDown : Glyph::RollUp;
      case cmSysMenu:
        return Glyph::Album;
      default:
        return Glyph::Menu;
    }
  }

  // Empty rectangles are skipped. The background is the band gradient between 1x rows 5 and 19,
  // which is also the colour that shows around rounded corners. The system-menu glyph gets a box
  // only for Hot and Down. Close uses its own hot and pressed colours, and only Normal and Hot get
  // a sheen.
  void CaptionButton(Canvas& c, const Rect& r, TbsSkinCommand command, bool restore, Look look) const {
    if (r.isEmpty()) return;
    c.VGradient(r, BandAt(5), BandAt(19));  // what the title band shows around the round corners
    const int radius = t.roundCaptionButtons ? r.width() / 2 : 3;
    Glyph glyph = CommandGlyph(command, restore);
    if (glyph == Glyph::Album) {
      if (look == Look::Hot) Box(c, r, radius, t.sysMenuHot);
      if (look == Look::Down) Box(c, r, radius, t.sysMenuDown);
      Rgb frame = look == Look::Disabled || look == Look::Inactive ? t.sysMenuDisabledGlyph : t.sysMenuGlyph;
      c.DrawGlyph(Glyph::Album, r, frame);
      return;
    }
    bool close = command == cmClose;
    Rgb glyphColor = t.captionGlyph;
    switch (look) {
      case Look::Normal:
        Box(c, r, radius, t.captionNormal);
        break;
      case Look::Hot:
        Box(c, r, radius, close ? t.closeHot : t.captionHot);
        break;
      case Look::Down:
        Box(c, r, radius, close ? t.closeDown : t.captionDown);
        break;
      case Look::Inactive:
        Box(c, r, radius, t.captionInactive);
        glyphColor = t.captionInactiveGlyph;
        break;
      case Look::Disabled:
        Box(c, r, radius, t.captionDisabled);
        glyphColor = t.captionDisabledGlyph;
        break;
    }
    if (look == Look::Normal || look == Look::Hot) Sheen(c, r.inflatedBy(-1, -1), 0.3);
    c.DrawGlyph(glyph, r, glyphColor);
  }

  // Returns early when activepictureindex is outside the pictures. The normal image is drawn on
  // the frame unless skinrectinapicture is set. All other states go into the active picture, and
  // the restore images draw their glyphs with restore set.
  void PaintStdButton(Canvas& frame, std::vector<Canvas>& pictures, const TbsDataSkinStdButton& b) const {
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

  // Every look gets the menu-bar gradient first. Any look other than Normal then gets a radius-2
  // box: Down stays Down and every other look is drawn as Hot. The Album glyph is drawn in the
  // outline colour.
  void MenuBarButton(Canvas& c, const Rect& r, TbsSkinCommand command, Look look) const {
    if (r.isEmpty()) return;
    c.VGradient(r, {240, 243, 248}, {222, 229, 239});
    if (look != Look::Normal) ButtonBox(c, r, look == Look::Down ? Look::Down : Look::Hot, 2);
    Glyph glyph = CommandGlyph(command, false);
    c.DrawGlyph(glyph, r, glyph == Glyph::Album ? t.outline : t.glyph);
  }

  // For each skin object, the first dynamic_cast that succeeds decides how it is painted. A record
  // type derived from one tested earlier would therefore be painted as that earlier type.
  void PaintObjects(Canvas& frame, std::vector<Canvas>& pictures, const TbsSkinData& data) const {
    for (const auto& record : data.SkinObjects) {
      // Returns null when the index falls outside the pictures, so records whose picture does not
      // exist are skipped below.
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
        // PaintStdButton checks the picture index itself and may draw on the frame, so it does not
        // use p.
        PaintStdButton(frame, pictures, *std);
      } else if (auto* caption = dynamic_cast<const TbsDataSkinCaption*>(record.get())) {
        // The normal look is the title band itself; the active look is a brighter glossy band
        // that stays even when stretched across the caption.
        if (p != nullptr && !caption->activeskinrect.isEmpty()) {
          Rect r = caption->activeskinrect;
          p->VGradient(r, t.activeCaptionTop, t.activeCaptionBottom);
          Sheen(*p, r, 0.3);
          // Either a 2-pixel line along the bottom of the caption or a 1-pixel line along its top.
          if (t.captionLineBelow) {
            p->Fill({r.left, r.bottom - 2, r.right, r.bottom}, t.activeCaptionLine);
          } else {
            p->HLine(r.left, r.right, r.top, t.activeCaptionLine);
          }
        }
      } else if (auto* item = dynamic_cast<const TbsDataSkinMenuItem*>(record.get())) {
        if (p == nullptr) continue;
        // Fills a menu row and puts a 20-pixel gutter gradient at its left edge.
        auto stripe = [&](const Rect& r) {
          p->Fill(r, t.menuFill);
          p->VGradient({r.left, r.top, r.left + 20, r.bottom}, t.menuGutterTop, t.menuGutterBottom);
        };
        stripe(item->skinrect);
        stripe(item->activeskinrect);
        // The hot item gets the stripe first, then a selection bar inset one pixel over it.
        SelectionBar(*p, item->activeskinrect.inflatedBy(-1, -1), false);
        stripe(item->dividerrect);
        // The divider sits mid-row, with a dark line just above a light one, running from past the
        // gutter to 4 pixels before the right edge. For example, a divider rect from top 10 to
        // bottom 18 gives a dark line at y 13 and a light line at y 14.
        int y = (item->dividerrect.top + item->dividerrect.bottom) / 2;
        p->HLine(item->dividerrect.left + 24, item->dividerrect.right - 4, y - 1, t.dividerDark);
        p->HLine(item->dividerrect.left + 24, item->dividerrect.right - 4, y, t.dividerLight);
      } else if (auto* barItem = dynamic_cast<const TbsDataSkinMainMenuItem*>(record.get())) {
        if (p == nullptr) continue;
        p->VGradient(barItem->skinrect, {240, 243, 248}, {222, 229, 239});
        p->VGradient(barItem->activeskinrect, {240, 243, 248}, {222, 229, 239});
        // The hot menu-bar item is a selection bar on the bar gradient.
        SelectionBar(*p, barItem->activeskinrect.inflatedBy(-1, -1), false);
        p->VGradient(barItem->downrect, {240, 243, 248}, {222, 229, 239});
        // The pressed menu-bar item is a Down box inset one pixel, with radius 2.
        ButtonBox(*p, barItem->downrect.inflatedBy(-1, -1), Look::Down, 2);
      }
    }
  }

  // --- Controls ---------------------------------------------------------------------------------

  void PaintButtonControl(Canvas& c, const TbsDataSkinButtonControl& b) const {
    // The record's name chooses the style. "resizebutton" is drawn as a header, and names starting
    // with "tool" or "bigtool" are drawn as tool buttons. rfind with position 0 only matches at
    // the start, so it works as a prefix test.
    const bool header = b.RecordName == "resizebutton";
    const bool tool = b.RecordName.rfind("tool", 0) == 0 || b.RecordName.rfind("bigtool", 0) == 0;
    // Empty rectangles are skipped. A normal tool button is the flat tool gradient with no box.
    // Other tool looks add a box inset one pixel with radius 3, and plain buttons get a radius-4
    // box.
    auto paint = [&](const Rect& r, Look look) {
      if (r.isEmpty()) return;
      if (header) {
        Header(c, r, look);
      } else if (tool && look == Look::Normal) {
        c.VGradient(r, t.toolTop, t.toolBottom);
      } else if (tool) {
        c.VGradient(r, t.toolTop, t.toolBottom);
        ButtonBox(c, r.inflatedBy(-1, -1), look, 3);
      } else {
        ButtonBox(c, r, look, 4);
      }
    };
    paint(b.skinrect, Look::Normal);
    paint(b.activeskinrect, Look::Hot);
    paint(b.downskinrect, Look::Down);
    paint(b.disabledskinrect, Look::Disabled);
    // Menu buttons with a non-empty track button also get a separator on its left side and a down
    // arrow.
    if (auto* menu = dynamic_cast<const TbsDataSkinMenuButtonControl*>(&b);
        menu && !menu->trackbuttonrect.isEmpty()) {
      c.VGradient(menu->trackbuttonrect, t.toolTop, t.toolBottom);
      c.VLine(menu->trackbuttonrect.left, menu->trackbuttonrect.top + 3, menu->trackbuttonrect.bottom - 3,
              t.headerSeparator);
      c.DrawGlyph(Glyph::ArrowDown, menu->trackbuttonrect, t.glyph);
    }
  }

  // A non-empty captionrect makes a group box. clientrect.top is measured from the skin rect's
  // top, so it is added to r.top to get the picture row where the band ends. The blend divides by
  // at least 1, so a zero-height band never divides by zero. For example, with r.top 50 and
  // clientrect.top 20, the band ends at 70 and row 60 gets the halfway mix.
  void PaintPanel(Canvas& c, const TbsDataSkinPanelControl& panel) const {
    const Rect r = panel.skinrect;
    if (!panel.captionrect.isEmpty()) {
      // A group box: a rounded frame with a caption band over the client part.
      const int bandBottom = r.top + panel.clientrect.top;
      c.Fill(r, t.face);
      c.RoundBox(
          r, t.groupRadius,
          [&](int y) {
            return y < bandBottom ? Mix(t.groupBandTop, t.groupBandBottom,
                                        double(y - r.top) / std::max(1, bandBottom - r.top))
                                  : t.face;
          },
          t.groupBorder);
      c.HLine(r.left + 1, r.right - 1, bandBottom - 1, t.groupBandLine);
    } else if (panel.RecordName == "statusbar") {
      c.VGradient(r, t.statusTop, t.statusBottom);
      c.HLine(r.left, r.right, r.top, t.statusLine);
      c.HLine(r.left, r.right, r.top + 1, t.statusLight);
    } else if (panel.RecordName == "panel") {
      c.Fill(r, t.face);
      Box(c, r, t.Radius(3), t.panel);
    } else {
      c.VGradient(r, {244, 246, 250}, {222, 229, 239});
      c.HLine(r.left, r.right, r.bottom - 1, {170, 182, 200});
    }
    // The panel's check images are always drawn in the Normal look.
    if (!panel.uncheckimagerect.isEmpty()) CheckBox(c, panel.uncheckimagerect, false, false, Look::Normal);
    if (!panel.checkimagerect.isEmpty()) CheckBox(c, panel.checkimagerect, false, true, Look::Normal);
  }

  void PaintLabel(Canvas& c, const TbsDataSkinLabelControl& label) const {
    const Rect r = label.skinrect;
    // Any label whose name contains "status" is drawn sunken: dark lines on the top and left,
    // light lines on the bottom and right.
    if (label.RecordName.find("status") != std::string::npos) {
      c.Fill(r, t.statusPanelFill);
      c.HLine(r.left, r.right, r.top, t.statusLine);
      c.VLine(r.left, r.top, r.bottom, t.statusLine);
      c.HLine(r.left, r.right, r.bottom - 1, t.statusLight);
      c.VLine(r.right - 1, r.top, r.bottom, t.statusLight);
    } else {
      c.Fill(r, t.face);
    }
  }

  // Empty rectangles are skipped. Every small button is a radius-2 box with its glyph on top,
  // drawn in the disabled colour only for Disabled.
  void SmallButton(Canvas& c, const Rect& r, Look look, Glyph glyph) const {
    if (r.isEmpty()) return;
    ButtonBox(c, r, look, 2);
    c.DrawGlyph(glyph, r, look == Look::Disabled ? t.disabledGlyph : t.glyph, t.gripLight);
  }

  void PaintScrollBar(Canvas& c, const TbsDataSkinScrollBarControl& s) const {
    const Rect r = s.skinrect;
    // A bar wider than it is tall counts as horizontal, and a square bar counts as vertical. The
    // track gradient always runs across the bar's thickness.
    const bool horizontal = r.width() > r.height();
    const Glyph towardStart = horizontal ? Glyph::ArrowLeft : Glyph::ArrowUp;
    const Glyph towardEnd = horizontal ? Glyph::ArrowRight : Glyph::ArrowDown;
    if (horizontal) {
      c.VGradient(r, t.trackStart, t.trackEnd);
    } else {
      c.HGradient(r, t.trackStart, t.trackEnd);
    }
    // upbuttonrect is relative to the skin rect. It holds the arrow toward the end, while
    // downbuttonrect holds the arrow toward the start.
    Rect up = At(s.upbuttonrect, r);
    // Whatever lies beyond the end button is the corner between two scroll bars: a size grip.
    if (horizontal && up.right < r.right) {
      Rect corner{up.right, r.top, r.right, r.bottom};
      c.Fill(corner, t.face);
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= i; ++j) {
          c.Put(corner.right - 4 - 3 * j, corner.bottom - 4 - 3 * (2 - i), t.statusLine);
        }
      }
    }
    // Only the normal buttons are relative. The hot and pressed button rects are used as picture
    // coordinates.
    SmallButton(c, At(s.downbuttonrect, r), Look::Normal, towardStart);
    SmallButton(c, up, Look::Normal, towardEnd);
    SmallButton(c, s.activedownbuttonrect, Look::Hot, towardStart);
    SmallButton(c, s.activeupbuttonrect, Look::Hot, towardEnd);
    SmallButton(c, s.downdownbuttonrect, Look::Down, towardStart);
    SmallButton(c, s.downupbuttonrect, Look::Down, towardEnd);
    // A thumb narrower than it is tall gets the vertical grip.
    const Glyph grip = s.thumbrect.width() < s.thumbrect.height() ? Glyph::GripVertical : Glyph::Grip;
    // Each thumb is filled and then boxed. Down uses the pressed colours, and Hot only swaps in
    // the hot border. The grip sits in the box inset by 5 pixels on each side.
    auto thumb = [&](const Rect& box, Look look) {
      if (box.isEmpty()) return;
      c.Fill(box, t.thumbFill);
      if (look == Look::Down) {
        Box(c, box, t.Radius(3), t.thumbDown);
      } else {
        c.RoundBox(box, t.Radius(3), t.thumbNormal.top, t.thumbNormal.bottom,
                   look == Look::Hot ? t.hotBorder : t.thumbNormal.border);
      }
      Rect middle{box.left + 5, box.top + 5, box.right - 5, box.bottom - 5};
      c.DrawGlyph(grip, middle, t.thumbGrip, t.gripLight);
    };
    thumb(s.thumbrect, Look::Normal);
    thumb(s.activethumbrect, Look::Hot);
    thumb(s.downthumbrect, Look::Down);
    // Glyph images get a fill and a grip that runs along their longer side; empty ones are
    // skipped.
    auto glyphImage = [&](const Rect& g) {
      if (g.isEmpty()) return;
      c.Fill(g, t.scrollGlyphFill);
      c.DrawGlyph(g.width() >= g.height() ? Glyph::Grip : Glyph::GripVertical, g, t.thumbGrip, t.gripLight);
    };
    glyphImage(s.glyphrect);
    glyphImage(s.activeglyphrect);
    glyphImage(s.downglyphrect);
  }

  // Records whose pictureindex falls outside the pictures are skipped. The first cast that
  // succeeds picks the painter; subtypes are handled inside their base type's branch, as with menu
  // buttons and check list boxes.
  void PaintControls(std::vector<Canvas>& pictures, const TbsSkinData& data) const {
    for (const auto& record : data.SkinControls) {
      if (record->pictureindex < 0 || std::size_t(record->pictureindex) >= pictures.size()) continue;
      Canvas& c = pictures[std::size_t(record->pictureindex)];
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
        // An empty button rect stays Rect{}, so SmallButton skips it. The hot, pressed and
        // disabled rects are used as picture coordinates.
        Rect button = edit->buttonrect.isEmpty() ? Rect{} : At(edit->buttonrect, edit->skinrect);
        SmallButton(c, button, Look::Normal, Glyph::Menu);
        SmallButton(c, edit->activebuttonrect, Look::Hot, Glyph::Menu);
        SmallButton(c, edit->downbuttonrect, Look::Down, Glyph::Menu);
        SmallButton(c, edit->unenabledbuttonrect, Look::Disabled, Glyph::Menu);
      } else if (auto* list = dynamic_cast<const TbsDataSkinListBox*>(r)) {
        if (!list->captionrect.isEmpty()) {
          // A list with a caption gets a band whose blend fraction grows over 20 rows from the
          // top. Below the band the box takes the field colour.
          const int bandBottom = list->skinrect.top + list->clientrect.top;
          c.RoundBox(
              list->skinrect, 4,
              [&](int y) {
                return y < bandBottom ? Mix(Rgb{222, 231, 244}, Rgb{200, 214, 234},
                                            double(y - list->skinrect.top) / 20.0)
                                      : t.field;
              },
              t.fieldBorder);
        } else {
          Field(c, list->skinrect);
        }
        // The item area is filled, then the hot item gets a plain selection bar and the focused
        // item gets one with focus dots.
        c.Fill(list->itemrect, t.field);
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
        // A record named "radiobox" gets round boxes with dots; any other name gets square boxes
        // with checks.
        const bool round = check->RecordName == "radiobox";
        c.Fill(check->skinrect, t.face);
        CheckBox(c, check->uncheckimagerect, round, false, Look::Normal);
        CheckBox(c, check->checkimagerect, round, true, Look::Normal);
        CheckBox(c, check->activeuncheckimagerect, round, false, Look::Hot);
        CheckBox(c, check->activecheckimagerect, round, true, Look::Hot);
        CheckBox(c, check->unenableduncheckimagerect, round, false, Look::Disabled);
        CheckBox(c, check->unenabledcheckimagerect, round, true, Look::Disabled);
      } else if (auto* gauge = dynamic_cast<const TbsDataSkinGaugeControl*>(r)) {
        c.Fill(gauge->skinrect, t.face);
        c.RoundBox(gauge->skinrect, 3, t.gaugeWell.top, t.gaugeWell.bottom, t.gaugeWell.border);
        // A vertical gauge has its progress gradient running left to right; otherwise it runs top
        // to bottom.
        if (gauge->vertical) {
          c.HGradient(gauge->progressrect, t.accentTop, t.accentBottom);
        } else {
          c.VGradient(gauge->progressrect, t.accentTop, t.accentBottom);
        }
        // Gloss is called directly rather than through Sheen, so the progress bar shines even when
        // the theme's gloss is zero.
        c.Gloss(gauge->progressrect, 0.3);
      } else if (auto* splitter = dynamic_cast<const TbsDataSkinSplitterControl*>(r)) {
        Rect s = splitter->skinrect;
        c.Fill(s, t.face);
        // The grip sits in an 8-pixel-high strip centred vertically in the splitter.
        c.DrawGlyph(s.width() < s.height() ? Glyph::Grip : Glyph::GripVertical,
                    {s.left, (s.top + s.bottom) / 2 - 4, s.right, (s.top + s.bottom) / 2 + 4},
                    {150, 166, 188});
      } else if (auto* track = dynamic_cast<const TbsDataSkinTrackBarControl*>(r)) {
        c.Fill(track->skinrect, t.face);
        // trackarea is relative to the skin rect. The groove gets a field fill with a dark line
        // along its top and left.
        Rect groove = At(track->trackarea, track->skinrect);
        c.Fill(groove, t.field);
        c.HLine(groove.left, groove.right, groove.top, {150, 166, 188});
        c.VLine(groove.left, groove.top, groove.bottom, {150, 166, 188});
        // Each thumb is filled with the face colour before its box so the rounded corners show the
        // face.
        c.Fill(track->buttonrect, t.face);
        ButtonBox(c, track->buttonrect, Look::Normal, 3);
        c.Fill(track->activebuttonrect, t.face);
        ButtonBox(c, track->activebuttonrect, Look::Hot, 3);
      } else if (dynamic_cast<const TbsDataSkinUpDownControl*>(r) != nullptr) {
        // Painted by PaintUpDowns.
      } else if (auto* grid = dynamic_cast<const TbsDataSkinGridControl*>(r)) {
        Header(c, grid->fixedcellrect, Look::Normal);
        SelectionBar(c, grid->selectcellrect, false);
        SelectionBar(c, grid->focuscellrect, true);
      } else if (auto* tab = dynamic_cast<const TbsDataSkinTabControl*>(r)) {
        // The page is filled and framed, then the tab strip background is laid over it.
        c.Fill(tab->skinrect, {248, 250, 252});
        c.Frame(tab->skinrect, {150, 168, 192});
        c.Fill(tab->tabsbgrect, t.face);
        // Each tab's rounded box extends 4 pixels below the tab, so only its top corners look
        // round. A border line then closes the tab's bottom row.
        auto tabLook = [&](const Rect& tabRect, Rgb top, Rgb bottom) {
          c.Fill(tabRect, t.face);
          c.RoundBox({tabRect.left, tabRect.top, tabRect.right, tabRect.bottom + 4}, 4, top, bottom,
                     {150, 168, 192});
          c.HLine(tabRect.left, tabRect.right, tabRect.bottom - 1, {150, 168, 192});
        };
        tabLook(tab->tabrect, {236, 241, 247}, {212, 222, 236});
        tabLook(tab->mouseintabrect, {246, 250, 255}, {214, 230, 250});
        tabLook(tab->activetabrect, {255, 255, 255}, {248, 250, 252});
        // The active tab's bottom row is redrawn in the page colour, so it joins the page below.
        c.HLine(tab->activetabrect.left + 1, tab->activetabrect.right - 1, tab->activetabrect.bottom - 1,
                {248, 250, 252});
      } else if (auto* bar = dynamic_cast<const TbsDataSkinMainMenuBar*>(r)) {
        c.VGradient(bar->skinrect, {240, 243, 248}, {222, 229, 239});
        c.HLine(bar->skinrect.left, bar->skinrect.right, bar->skinrect.bottom - 1, {170, 182, 200});
      } else if (auto* controlBar = dynamic_cast<const TbsDataSkinControlBar*>(r)) {
        c.VGradient(controlBar->skinrect, {244, 246, 250}, {222, 229, 239});
        c.VGradient(controlBar->itemrect, {244, 246, 250}, {222, 229, 239});
        c.DrawGlyph(Glyph::GripVertical,
                    {controlBar->itemrect.left + 2, controlBar->itemrect.top + 3,
                     controlBar->itemrect.left + 6, controlBar->itemrect.bottom - 3},
                    {150, 166, 188});
      } else if (auto* expanel = dynamic_cast<const TbsDataSkinExPanelControl*>(r)) {
        const Rect s = expanel->skinrect;
        // The caption band ends clientrect.top rows below the skin rect's top. Its blend fraction
        // grows over 20 rows.
        const int bandBottom = s.top + expanel->clientrect.top;
        c.RoundBox(s, 4,
                   [&](int y) {
                     return y < bandBottom
                                ? Mix(Rgb{150, 172, 200}, Rgb{112, 136, 168}, double(y - s.top) / 20.0)
                                : t.face;
                   },
                   {110, 128, 156});
        // Only the normal close button is relative; the hot and pressed rects are used as picture
        // coordinates.
        CaptionButton(c, At(expanel->closebuttonrect, s), cmClose, false, Look::Normal);
        CaptionButton(c, expanel->closebuttonactiverect, cmClose, false, Look::Hot);
        CaptionButton(c, expanel->closebuttondownrect, cmClose, false, Look::Down);
      } else if (auto* slider = dynamic_cast<const TbsDataSkinSlider*>(r)) {
        // Both rulers are filled and framed the same way, and each thumb gets a Normal box.
        for (const Rect& ruler : {slider->hrulerrect, slider->vrulerrect}) {
          c.Fill(ruler, t.field);
          c.Frame(ruler, {150, 166, 188});
        }
        ButtonBox(c, slider->hthumbrect, Look::Normal, 2);
        ButtonBox(c, slider->vthumbrect, Look::Normal, 2);
      }
    }
  }

  // Up-down records drop their geometry when read; their button places come from the text.
  void PaintUpDowns(std::vector<Canvas>& pictures, const TbsSkinDescription& d,
                    const TbsSkinData& data) const {
    // This runs after PaintControls, which leaves up-down records alone. The normal button places
    // are read from the description text with ReadSkinRect and made absolute with At, while the
    // hot and pressed rects come from the record. A control taller than it is wide is vertical;
    // otherwise its arrows point right and left.
    for (const auto& record : data.SkinControls) {
      auto* updown = dynamic_cast<const TbsDataSkinUpDownControl*>(record.get());
      if (updown == nullptr || updown->pictureindex < 0 ||
          std::size_t(updown->pictureindex) >= pictures.size())
        continue;
      Canvas& c = pictures[std::size_t(updown->pictureindex)];
      const Rect s = updown->skinrect;
      const bool vertical = s.height() > s.width();
      const Glyph up = vertical ? Glyph::ArrowUp : Glyph::ArrowRight;
      const Glyph down = vertical ? Glyph::ArrowDown : Glyph::ArrowLeft;
      c.Fill(s, t.face);
      SmallButton(c, At(ReadSkinRect(d, updown->RecordName, "upbuttonrect"), s), Look::Normal, up);
      SmallButton(c, At(ReadSkinRect(d, updown->RecordName, "downbuttonrect"), s), Look::Normal, down);
      SmallButton(c, updown->activeupbuttonrect, Look::Hot, up);
      SmallButton(c, updown->activedownbuttonrect, Look::Hot, down);
      SmallButton(c, updown->downupbuttonrect, Look::Down, up);
      SmallButton(c, updown->downdownbuttonrect, Look::Down, down);
    }
  }

  // The popup gets a menu fill, a 20-pixel gutter from x 2 to 22 inset 2 pixels from the top and
  // bottom, an outer frame, and an inner frame one pixel in.
  void PaintPopupWindow(Canvas& c, const gdi::Size& size) const {
    Rect all{0, 0, size.cx, size.cy};
    c.Fill(all, t.menuFill);
    c.VGradient({2, 2, 22, size.cy - 2}, t.menuGutterTop, t.menuGutterBottom);
    c.Frame(all, t.menuBorder);
    c.Frame(all.inflatedBy(-1, -1), t.menuInnerBorder);
  }

  // The hint is filled first, so the area outside the rounded box keeps the hint background.
  void PaintHintWindow(Canvas& c, const gdi::Size& size) const {
    Rect all{0, 0, size.cx, size.cy};
    c.Fill(all, t.hintBackground);
    Box(c, all, t.Radius(3), t.hint);
  }

};  // struct Painter

}  // namespace

SkinPictures PaintSkin(const TbsSkinDescription& description, const Theme& theme, int scale) {
  // The description is read into skin data: the mask name from the PICTURES section, then the form
  // info, popup and hint data, and the object and control records.
  TbsSkinData data;
  data.MaskName = description.ReadString("PICTURES", "mask", "");
  data.LoadFormInfo(description);
  data.PopupWindowData.ReadFromDescription(description);
  data.HintWindowData.ReadFromDescription(description);
  data.LoadSkinObjectRecords(description);
  data.LoadSkinControlRecords(description);

  const Painter painter{theme};
  SkinPictures out;
  // The frame and mask are the theme's frame size times the scale. Each active picture is its
  // theme size times the scale, filled with the paper colour.
  out.frame = gdi::Bitmap(theme.frameSize.cx * scale, theme.frameSize.cy * scale);
  out.mask = gdi::Bitmap(theme.frameSize.cx * scale, theme.frameSize.cy * scale);
  for (const gdi::Size& size : theme.activeSizes) {
    out.active.emplace_back(size.cx * scale, size.cy * scale, gdi::makePixel(theme.paper.r, theme.paper.g, theme.paper.b));
  }
  Canvas frame(out.frame, scale);
  std::vector<Canvas> pictures;
  for (gdi::Bitmap& b : out.active) pictures.emplace_back(b, scale);
  // The first picture holds the caption buttons, which sit on the title band.
  if (!pictures.empty()) {
    const gdi::Size first = theme.activeSizes[0];
    // The whole first picture gets the same band gradient that CaptionButton draws behind buttons,
    // rows 5 to 19.
    pictures[0].VGradient({0, 0, first.cx, first.cy}, painter.BandAt(5), painter.BandAt(19));
  }

  painter.PaintFrame(frame, out.mask, data);
  if (auto index = data.PopupWindowData.windowpictureindex;
      index >= 0 && std::size_t(index) < pictures.size()) {
    // Popup and hint sizes come from the theme's entry at the same index. Pictures are made one
    // per size, so the index check covers both.
    painter.PaintPopupWindow(pictures[std::size_t(index)], theme.activeSizes[std::size_t(index)]);
  }
  if (auto index = data.HintWindowData.windowpictureindex;
      index >= 0 && std::size_t(index) < pictures.size()) {
    painter.PaintHintWindow(pictures[std::size_t(index)], theme.activeSizes[std::size_t(index)]);
  }
  // Objects, then controls, then up-downs, each drawn over what came before.
  painter.PaintObjects(frame, pictures, data);
  painter.PaintControls(pictures, data);
  painter.PaintUpDowns(pictures, description, data);

  // The frame is reduced to 256 colours before being set to 8 bits, and the mask is set to 1 bit.
  LimitTo256Colors(out.frame);
  out.frame.setBitsPerPixel(8);
  out.mask.setBitsPerPixel(1);
  for (std::size_t i = 0; i < out.active.size(); ++i) {
    // A picture with no listed depth gets 24 bits. Only 8-bit pictures are reduced to 256 colours
    // first.
    const int depth = i < theme.activeDepths.size() ? theme.activeDepths[i] : 24;
    if (depth == 8) LimitTo256Colors(out.active[i]);
    out.active[i].setBitsPerPixel(depth);
  }
  return out;
}

}  // namespace skingen
