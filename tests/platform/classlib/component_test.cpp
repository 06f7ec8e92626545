#include "platform/classlib/component.h"

#include <gtest/gtest.h>

#include "platform/classlib/exceptions.h"
#include "tests/platform/classlib/test_classes.h"

namespace classlib_test {
namespace {

// Records every removal notice it gets, with what the removed component still knows of itself.
class TRemovalWatcher : public TComponent {
 public:
  explicit TRemovalWatcher(TComponent* owner) : TComponent(owner) {}
  std::vector<std::string> seen;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == opRemove && component != this) {
      seen.push_back(component->ClassName() + " " + component->Name() + (component->IsDestroying() ? " destroying" : ""));
    }
    TComponent::Notification(component, operation);
  }
};

TTestWidget* NewWidget(TComponent* owner, const char* name) {
  auto* widget = new TTestWidget(owner);
  widget->SetName(name);
  return widget;
}

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLog().clear(); }
};

TEST_F(ComponentTest, OwnerDestroysOwnedComponentsLastFirst) {
  {
    ComponentPtr<TTestWidget> form = MakeComponent<TTestWidget>(nullptr);
    form->SetName("Form");
    NewWidget(form.get(), "A");
    TTestWidget* b = NewWidget(form.get(), "B");
    NewWidget(b, "B1");  // owned by B, destroyed with it
    NewWidget(form.get(), "C");
    EXPECT_EQ(form->ComponentCount(), 3);
  }
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"destroy C", "destroy B1", "destroy B", "destroy A", "destroy Form"}));
}

TEST_F(ComponentTest, NamesAreUniqueAmongAnOwnersComponentsWithoutRegardToCase) {
  ComponentPtr<TTestWidget> form = MakeComponent<TTestWidget>(nullptr);
  TTestWidget* a = NewWidget(form.get(), "Button1");
  EXPECT_EQ(form->FindComponent("BUTTON1"), a);
  EXPECT_THROW(NewWidget(form.get(), "button1"), EComponentError);
  ASSERT_EQ(form->ComponentCount(), 2);  // the second one exists, but without the name
  EXPECT_EQ(form->Components(1)->Name(), "");
  EXPECT_THROW(a->SetName("1abc"), EComponentError);
  EXPECT_THROW(a->SetName("has space"), EComponentError);
  a->SetName("BUTTON1");  // a new case of its own name is fine
  EXPECT_EQ(a->Name(), "BUTTON1");
  // Unnamed components never clash; another owner may reuse a name.
  NewWidget(form.get(), "");
  NewWidget(form.get(), "");
  ComponentPtr<TTestWidget> other = MakeComponent<TTestWidget>(nullptr);
  EXPECT_NO_THROW(NewWidget(other.get(), "Button1"));
  // Moving a component to an owner where its name is taken is refused.
  TTestWidget* moved = NewWidget(nullptr, "Button1");
  ComponentPtr<TComponent> guard(moved);
  EXPECT_THROW(form->InsertComponent(moved), EComponentError);
  EXPECT_EQ(moved->Owner(), nullptr);
}

TEST_F(ComponentTest, FreeNotificationClearsAReferenceAcrossOwners) {
  ComponentPtr<TTestWidget> form1 = MakeComponent<TTestWidget>(nullptr);
  ComponentPtr<TTestWidget> form2 = MakeComponent<TTestWidget>(nullptr);
  TTestWidget* user = NewWidget(form1.get(), "User");
  TTestWidget* data = NewWidget(form2.get(), "SkinData1");
  user->SetBuddy(data);
  TComponent::Free(data);
  EXPECT_EQ(user->buddy, nullptr);
  EXPECT_NE(std::find(EventLog().begin(), EventLog().end(), "cleared buddy of User"), EventLog().end());
  // The link is gone both ways: destroying the user later touches nothing freed (ASan checks).
  TComponent::Free(user);
}

TEST_F(ComponentTest, FreeNotificationLinkIsDroppedWhenTheReferrerGoesFirst) {
  ComponentPtr<TTestWidget> data = MakeComponent<TTestWidget>(nullptr);
  {
    ComponentPtr<TTestWidget> user = MakeComponent<TTestWidget>(nullptr);
    user->SetBuddy(data.get());
  }
  EventLog().clear();
  data.reset();  // must not notify the freed user
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"destroy "}));
}

TEST_F(ComponentTest, SiblingsHearOfARemovalThroughTheirOwner) {
  ComponentPtr<TTestWidget> form = MakeComponent<TTestWidget>(nullptr);
  auto* watcher = new TRemovalWatcher(form.get());
  TTestWidget* a = NewWidget(form.get(), "A");
  a->buddy = NewWidget(form.get(), "B");  // no FreeNotification asked for
  TComponent::Free(a->buddy);
  EXPECT_EQ(a->buddy, nullptr);
  // The removed component is still whole (its own class, csDestroying) while others are told.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"TTestWidget B destroying"}));
}

TEST_F(ComponentTest, DestroyingStateIsSetOnOwnedComponentsBeforeAnyIsDestroyed) {
  auto form = MakeComponent<TTestWidget>(nullptr);
  auto* watcher = new TRemovalWatcher(nullptr);
  ComponentPtr<TComponent> watcherGuard(watcher);
  TTestWidget* a = NewWidget(form.get(), "A");
  watcher->FreeNotification(a);
  form.reset();
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"TTestWidget A destroying"}));
}

TEST_F(ComponentTest, ComponentsListAndIndexes) {
  ComponentPtr<TTestWidget> form = MakeComponent<TTestWidget>(nullptr);
  TTestWidget* a = NewWidget(form.get(), "A");
  TTestWidget* b = NewWidget(form.get(), "B");
  EXPECT_EQ(form->Components(1), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_THROW(form->Components(2), EListError);
  form->RemoveComponent(a);
  ComponentPtr<TComponent> guard(a);
  EXPECT_EQ(a->Owner(), nullptr);
  EXPECT_EQ(b->ComponentIndex(), 0);
}

}  // namespace
}  // namespace classlib_test
