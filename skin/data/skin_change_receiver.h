// The interface through which a form's frame hands the skin data's change messages on to the
// form's skinned controls. The frame walks its form's control tree and calls every control that
// implements this interface; the controls layer sits above the frame, so the frame knows the
// controls only through it.
#pragma once

namespace skin {

class TbsSkinData;

class SkinChangeReceiver {
 public:
  virtual ~SkinChangeReceiver() = default;

  // The skin data the control draws from (null when none is assigned).
  virtual TbsSkinData* ReceiverSkinData() const = 0;
  // Whether the control lets go of its skin before the skin data empties itself
  // (WM_SKINDATA_BEFORE_CHANGE). Edit boxes and list views do not: they only re-apply.
  virtual bool ReleasesBeforeChange() const { return true; }
  // WM_SKINDATA_BEFORE_CHANGE for the frame's own skin data: forget record indexes and
  // draw the unskinned look until the next ApplySkin.
  virtual void ReleaseSkin() = 0;
  // WM_SKINDATA_CHANGED: look the record up again by name and repaint.
  virtual void ApplySkin() = 0;
};

}  // namespace skin
