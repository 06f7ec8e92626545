/*
 * Describes TbsSkinFrame to the class library as a class named "TbsSkinFrame" derived from
 * TComponent, and registers it together with TbsSkinHint. Each published property is bound either
 * to the frame's own accessor and setter, or to a field read and written directly through the Get
 * and Set templates. Sub-objects such as fonts and the logo bitmap are bound by accessor alone.
 * Events are bound to their handler fields. The description is built once and then shared, so
 * registration and every later lookup see the same ClassInfo.
 */
#include "skin/frame/skin_frame_classes.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/class_registry.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/tray_icon.h"
#include "skin/data/skin_data.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"

namespace skin {

namespace {

using F = TbsSkinFrame;

// Published fields that only hold their value.
template <auto Member>
auto Get(const F& frame) {
  // Member is a pointer to a data member of TbsSkinFrame fixed at compile time, so every property
  // gets its own instantiation that returns the field's value straight from the frame.
  return frame.*Member;
}
// The value type is the field's type with const and reference removed, taken by value and assigned
// directly. No setter method runs, so nothing else on the frame reacts to the change; fields that
// need a reaction are bound to their Set methods instead.
template <auto Member>
void Set(F& frame, std::remove_cvref_t<decltype(std::declval<F&>().*Member)> value) {
  frame.*Member = value;
}

}  // namespace

const classlib::ClassInfo& TbsSkinFrame::ClassType() {
  // A function-local static is built on the first call and initialised once, even under concurrent
  // first calls. Every later call returns the same object, so registry entries can keep pointers
  // to it.
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<F>("TbsSkinFrame", classlib::TComponent::ClassType())
          .Reference<TbsSkinData>("SkinData", &F::SkinData, &F::SetSkinData)
          .Reference<TbsSkinData>("MenusSkinData", &F::MenusSkinData, &F::SetMenusSkinData)
          .SetOf("BorderIcons", SkinBorderIconsInfo(), &F::BorderIcons, &F::SetBorderIcons)
          .Reference<classlib::TPopupMenu>("SystemMenu", &F::SystemMenu, &F::SetSystemMenu)
          .Boolean("UseDefaultSysMenu", &Get<&F::UseDefaultSysMenu>, &Set<&F::UseDefaultSysMenu>)
          .Object("DefCaptionFont", &F::DefCaptionFont)
          .Object("DefInActiveCaptionFont", &F::DefInActiveCaptionFont)
          .Boolean("UseFormCursorInNCArea", &Get<&F::UseFormCursorInNCArea>, &Set<&F::UseFormCursorInNCArea>)
          .Length("ClientWidth", &Get<&F::ClientWidth>, &Set<&F::ClientWidth>)
          .Length("ClientHeight", &Get<&F::ClientHeight>, &Set<&F::ClientHeight>)
          .Boolean("HideCaptionButtons", &F::HideCaptionButtons, &F::SetHideCaptionButtons)
          .Boolean("ShowIcon", &F::ShowIcon, &F::SetShowIcon)
          .Object("LogoBitMap", &F::LogoBitMap)
          .Boolean("LogoBitMapTransparent", &Get<&F::LogoBitMapTransparent>, &Set<&F::LogoBitMapTransparent>)
          .Length("MinWidth", &Get<&F::MinWidth>, &Set<&F::MinWidth>)
          .Length("MinHeight", &Get<&F::MinHeight>, &Set<&F::MinHeight>)
          .Length("MaxWidth", &Get<&F::MaxWidth>, &Set<&F::MaxWidth>)
          .Length("MaxHeight", &Get<&F::MaxHeight>, &Set<&F::MaxHeight>)
          .Boolean("MaximizeOnFullScreen", &Get<&F::MaximizeOnFullScreen>, &Set<&F::MaximizeOnFullScreen>)
          .Boolean("Magnetic", &Get<&F::Magnetic>, &Set<&F::Magnetic>)
          .Length("MagneticSize", &Get<&F::MagneticSize>, &Set<&F::MagneticSize>)
          .Boolean("AlphaBlend", &F::AlphaBlend, &F::SetAlphaBlend)
          .Boolean("AlphaBlendAnimation", &Get<&F::AlphaBlendAnimation>, &Set<&F::AlphaBlendAnimation>)
          .Integer("AlphaBlendValue", &F::AlphaBlendValue, &F::SetAlphaBlendValue)
          .Reference<classlib::TTrayIcon>("TrayIcon", &F::TrayIcon, &F::SetTrayIcon)
          .Boolean("AlwaysShowInTray", &Get<&F::AlwaysShowInTray>, &Set<&F::AlwaysShowInTray>)
          .Boolean("AlwaysMinimizeToTray", &Get<&F::AlwaysMinimizeToTray>, &Set<&F::AlwaysMinimizeToTray>)
          .Reference<TbsSkinHint>("SkinHint", &F::SkinHint, &F::SetSkinHint)
          .Boolean("ShowObjectHint", &Get<&F::ShowObjectHint>, &Set<&F::ShowObjectHint>)
          .Boolean("UseDefaultObjectHint", &Get<&F::UseDefaultObjectHint>, &Set<&F::UseDefaultObjectHint>)
          .Integer("MaxMenuItemsInWindow", &F::MaxMenuItemsInWindow, &F::SetMaxMenuItemsInWindow)
          .Boolean("UseSkinFontInMenu", &Get<&F::UseSkinFontInMenu>, &Set<&F::UseSkinFontInMenu>)
          .Length("DefMenuItemHeight", &F::DefMenuItemHeight, &F::SetDefMenuItemHeight)
          .Object("DefMenuItemFont", &F::DefMenuItemFont)
          .Boolean("MenusAlphaBlend", &Get<&F::MenusAlphaBlend>, &Set<&F::MenusAlphaBlend>)
          .Boolean("MenusAlphaBlendAnimation", &Get<&F::MenusAlphaBlendAnimation>, &Set<&F::MenusAlphaBlendAnimation>)
          .Integer("MenusAlphaBlendValue", &Get<&F::MenusAlphaBlendValue>, &Set<&F::MenusAlphaBlendValue>)
          .Event("OnChangeSkinData", &F::OnChangeSkinData)
          .Event("OnActivate", &F::OnActivate)
          .Event("OnDeActivate", &F::OnDeActivate)
          .Event("OnChangeRollUpState", &F::OnChangeRollUpState)
          .Event("OnSkinMenuOpen", &F::OnSkinMenuOpen)
          .Event("OnSkinMenuClose", &F::OnSkinMenuClose)
          .Event("OnMainMenuEnter", &F::OnMainMenuEnter)
          .Event("OnMainMenuExit", &F::OnMainMenuExit)
          .Event("OnMinimizeToTray", &F::OnMinimizeToTray)
          .Event("OnRestoreFromTray", &F::OnRestoreFromTray)
          .Event("OnMouseEnterEvent", &F::OnMouseEnterEvent)
          .Event("OnMouseLeaveEvent", &F::OnMouseLeaveEvent)
          .Event("OnMouseDownEvent", &F::OnMouseDownEvent)
          .Event("OnMouseUpEvent", &F::OnMouseUpEvent)
          .Event("OnMouseMoveEvent", &F::OnMouseMoveEvent)
          .Event("OnPaintEvent", &F::OnPaintEvent)
          .Event("OnActivateCustomObject", &F::OnActivateCustomObject)
          .Creatable()
          .Build();
  // Returned by reference to the static; the reference stays valid for the program's lifetime.
  return info;
}

// Both class infos are handed over in one call, and each ClassType builds its info on first use
// here if nothing asked for it earlier.
void RegisterSkinFrameClasses() { classlib::RegisterClasses({&TbsSkinFrame::ClassType(), &TbsSkinHint::ClassType()}); }

}  // namespace skin
