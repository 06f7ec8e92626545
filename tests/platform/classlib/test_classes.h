// Small component classes the class-library tests read layouts into: a widget publishing one
// property of every kind, and a form publishing methods for event binding.
#pragma once

#include <string>
#include <vector>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/class_registry.h"
#include "platform/classlib/collection.h"
#include "platform/classlib/colors.h"
#include "platform/classlib/component.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/font.h"
#include "platform/classlib/graphics.h"

namespace classlib_test {

using namespace classlib;

// Everything the test classes do that a test wants to see in order.
inline std::vector<std::string>& EventLog() {
  // A function-local static, so one log lives for the whole process and keeps entries from earlier
  // tests until someone clears it.
  static std::vector<std::string> log;
  return log;
}

// The enumerator ordinals must equal the values listed in AlignmentInfo and BorderIconInfo, since
// the setters receive those values as these enums.
enum TTestAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTestBorderIcon { biSystemMenu, biMinimize, biMaximize, biRollUp };

inline const EnumInfo& AlignmentInfo() {
  // These names and values are the words a layout or SetPropertyValue may use for the property. A
  // value outside the list is refused.
  static const EnumInfo info{"TAlignment", {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}}};
  return info;
}
inline const EnumInfo& BorderIconInfo() {
  static const EnumInfo info{"TBorderIcon",
                             {{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}, {"biRollUp", 3}}};
  return info;
}

// TTestColumn's Target refers to TTestWidget before the widget is defined.
class TTestWidget;

class TTestColumn : public TCollectionItem {
 public:
  explicit TTestColumn(TCollection* c) : TCollectionItem(c) {}
  // Defined at the end of the header, after TTestWidget, whose type its Target reference names.
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }
  TTestWidget* Target() const { return target; }
  void SetTarget(TTestWidget* t) { target = t; }
  TTestWidget* target = nullptr;
  const std::string& Caption() const { return caption; }
  void SetCaption(const std::string& c) { caption = c; }
  int Width() const { return width; }
  void SetWidth(int w) { width = w; }
  std::string caption;
  int width = 50;
};

class TTestWidget : public TComponent {
 public:
  // The owned column collection is given this widget as its owner.
  explicit TTestWidget(TComponent* owner) : TComponent(owner), columns(this) {}
  // Destruction is logged by name so tests can check the order in which components are freed.
  ~TTestWidget() override { EventLog().push_back("destroy " + Name()); }

  static const ClassInfo& ClassType() {
    // Each entry pairs a published name with its getter and setter. Color also takes
    // ColorConstants as a table of named colours, and Buddy's Reference<TTestWidget> makes the
    // setter accept only widgets. Font, Picture and Columns expose only a getter to the owned
    // object.
    static const ClassInfo info =
        ClassBuilder<TTestWidget>("TTestWidget", TComponent::ClassType())
            .String("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption)
            .Integer("Left", &TTestWidget::Left, &TTestWidget::SetLeft)
            .Integer("Small", &TTestWidget::Small, &TTestWidget::SetSmall)
            .Integer("Color", &TTestWidget::Color, &TTestWidget::SetColor, &ColorConstants())
            .Boolean("Visible", &TTestWidget::Visible, &TTestWidget::SetVisible)
            .Enumeration("Alignment", AlignmentInfo(), &TTestWidget::Alignment, &TTestWidget::SetAlignment)
            .SetOf("BorderIcons", BorderIconInfo(), &TTestWidget::BorderIcons, &TTestWidget::SetBorderIcons)
            .Object("Font", &TTestWidget::Font)
            .Object("Picture", &TTestWidget::Picture)
            .Collection("Columns", &TTestWidget::Columns)
            .Binary("Data", &TTestWidget::Data, &TTestWidget::SetData)
            .Strings("Lines", &TTestWidget::Lines, &TTestWidget::SetLines)
            .Reference<TTestWidget>("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy)
            .Boolean("Corrupt", &TTestWidget::Corrupt, &TTestWidget::SetCorrupt)
            .Event("OnClick", &TTestWidget::OnClick)
            .Event("OnMouse", &TTestWidget::OnMouse)
            .Creatable()
            .Build();
    return info;
  }
  const ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& Caption() const { return caption; }
  void SetCaption(const std::string& c) { caption = c; }
  int Left() const { return left; }
  void SetLeft(int l) { left = l; }
  std::int8_t Small() const { return small; }
  void SetSmall(std::int8_t s) { small = s; }
  TColor Color() const { return color; }
  void SetColor(TColor c) { color = c; }
  bool Visible() const { return visible; }
  void SetVisible(bool v) { visible = v; }
  TTestAlignment Alignment() const { return alignment; }
  void SetAlignment(TTestAlignment a) { alignment = a; }
  TSet<TTestBorderIcon> BorderIcons() const { return borderIcons; }
  void SetBorderIcons(TSet<TTestBorderIcon> s) { borderIcons = s; }
  TFont& Font() { return font; }
  TPicture& Picture() { return picture; }
  TOwnedCollection<TTestColumn>& Columns() { return columns; }
  const Bytes& Data() const { return data; }
  void SetData(const Bytes& d) { data = d; }
  const std::vector<std::string>& Lines() const { return lines; }
  void SetLines(const std::vector<std::string>& l) { lines = l; }
  TTestWidget* Buddy() const { return buddy; }
  // The log notes whether a layout is still loading when the reference is set. The free
  // notification moves from the old buddy to the new one, so only the current buddy's removal
  // reaches Notification.
  void SetBuddy(TTestWidget* b) {
    EventLog().push_back("buddy " + Name() + " -> " + (b ? b->Name() : std::string("nil")) +
                         (IsLoading() ? " (loading)" : ""));
    if (buddy != nullptr) RemoveFreeNotification(buddy);
    buddy = b;
    if (buddy != nullptr) FreeNotification(buddy);
  }

  // Stands for a setter whose own work fails (a corrupt skin package).
  bool Corrupt() const { return false; }
  void SetCorrupt(bool corrupt) {
    // Only true throws, so a layout writing Corrupt = False loads normally.
    if (corrupt) throw EStreamError("compression error");
  }

  void Loaded() override {
    // The base Loaded runs before the log entry is added.
    TComponent::Loaded();
    EventLog().push_back("loaded " + Name());
  }
  bool HasParent() const override { return true; }
  // Only a widget parent is recorded here, in parentWidget and its children list. Any other parent
  // goes to TComponent.
  void SetParentComponent(TComponent* parent) override {
    auto* p = dynamic_cast<TTestWidget*>(parent);
    if (p == nullptr) {
      TComponent::SetParentComponent(parent);
      return;
    }
    parentWidget = p;
    p->children.push_back(this);
  }
  // Returns null when the parent was not a widget, because that case never sets parentWidget.
  TComponent* GetParentComponent() const override { return parentWidget; }

  TNotifyEvent OnClick;
  std::function<void(TObject*, int)> OnMouse;

  std::string caption;
  int left = 0;
  std::int8_t small = 0;
  TColor color = clWindow;
  bool visible = true;
  TTestAlignment alignment = taLeftJustify;
  // The default set holds ordinals 0 to 2, so as bits it is 0b0111.
  TSet<TTestBorderIcon> borderIcons{biSystemMenu, biMinimize, biMaximize};
  TFont font;
  TPicture picture;
  TOwnedCollection<TTestColumn> columns;
  Bytes data;
  std::vector<std::string> lines;
  TTestWidget* buddy = nullptr;
  TTestWidget* parentWidget = nullptr;
  std::vector<TTestWidget*> children;

 protected:
  // On removal of the current buddy the pointer is cleared and logged before the base class sees
  // the notification.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == opRemove && component == buddy) {
      EventLog().push_back("cleared buddy of " + Name());
      buddy = nullptr;
    }
    TComponent::Notification(component, operation);
  }
};

class TTestForm : public TTestWidget {
 public:
  explicit TTestForm(TComponent* owner) : TTestWidget(owner) {}

  static const ClassInfo& ClassType() {
    // Method registers each handler by name for a layout's event bindings. Field gives Button1 a
    // published slot for a created component.
    static const ClassInfo info = ClassBuilder<TTestForm>("TTestForm", TTestWidget::ClassType())
                                      .Method("ButtonClick", &TTestForm::ButtonClick)
                                      .Method("OtherClick", &TTestForm::OtherClick)
                                      .Method("ListMouse", &TTestForm::ListMouse)
                                      .Field("Button1", &TTestForm::Button1)
                                      .Creatable()
                                      .Build();
    return info;
  }
  const ClassInfo& classInfo() const override { return ClassType(); }

  // The sender is cast to TComponent without a check. The handler records its name.
  void ButtonClick(TObject* sender) { clicks.push_back("ButtonClick " + static_cast<TComponent*>(sender)->Name()); }
  void OtherClick(TObject* sender) { clicks.push_back("OtherClick " + static_cast<TComponent*>(sender)->Name()); }
  // Its (TObject*, int) signature matches OnMouse, not OnClick.
  void ListMouse(TObject* sender, int x) {
    clicks.push_back("ListMouse " + static_cast<TComponent*>(sender)->Name() + " " + std::to_string(x));
  }

  std::vector<std::string> clicks;
  TTestWidget* Button1 = nullptr;  // published field: set when a layout creates Button1
};

inline const ClassInfo& TTestColumn::ClassType() {
  static const ClassInfo info = ClassBuilder<TTestColumn>("TTestColumn", TCollectionItem::ClassType())
                                    .String("Caption", &TTestColumn::Caption, &TTestColumn::SetCaption)
                                    .Integer("Width", &TTestColumn::Width, &TTestColumn::SetWidth)
                                    .Reference<TTestWidget>("Target", &TTestColumn::Target, &TTestColumn::SetTarget)
                                    .Build();
  return info;
}

// Registers only the widget and form by class name. Columns are made through their collection.
inline void RegisterTestClasses() { RegisterClasses({&TTestWidget::ClassType(), &TTestForm::ClassType()}); }

}  // namespace classlib_test
