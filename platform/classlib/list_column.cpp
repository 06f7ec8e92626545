/*
 * Publishes a list view column's caption, width and alignment, and the words of the view style
 * enumeration. Each setter stores its value and calls Changed. The list view hooks its column
 * collection's OnUpdate to rebuild all window columns. While the owning list view has a window,
 * Width reads the window, so a width the user dragged is reported.
 */
#include "platform/classlib/list_view.h"

#include "platform/classlib/class_builder.h"
#include "platform/controls/control_messages.h"

namespace classlib {

using namespace user;
namespace cc = controls;

const EnumInfo& ViewStyleInfo() {
  static const EnumInfo info{"TViewStyle", {{"vsIcon", 0}, {"vsSmallIcon", 1}, {"vsList", 2}, {"vsReport", 3}}};
  return info;
}

const ClassInfo& TListColumn::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TListColumn>("TListColumn", TCollectionItem::ClassType())
          .String("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
          .Length("Width", &TListColumn::Width, &TListColumn::SetWidth)
          .Enumeration("Alignment", AlignmentInfo(), &TListColumn::Alignment, &TListColumn::SetAlignment)
          .Build();
  return info;
}

// The collection's owner must be a list view for the window to be asked. dynamic_cast gives null
// for any other owner, and Width then returns the stored value.
TListView* TListColumn::ListView() const { return dynamic_cast<TListView*>(Collection()->Owner()); }

void TListColumn::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

int TListColumn::Width() const {
  TListView* view = ListView();
  // The column's index in the collection doubles as its window column number, matching iSubItem in
  // RebuildColumns.
  if (view != nullptr && view->WindowHandle()) return int(view->Send(cc::LVM_GETCOLUMNWIDTH, WPARAM(Index())));
  return width_;
}

void TListColumn::SetWidth(int width) {
  width_ = width;
  Changed();
}

void TListColumn::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

}  // namespace classlib
