// The skin data's announcements reach the application's forms through the adapter: the main
// form first, then the others in creation order, each through its window procedure.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_types.h"
#include "skin/frame/application_skin_forms.h"

namespace {

using namespace classlib;

TEST(ApplicationSkinForms, BroadcastReachesEveryFormMainFormFirst) {
  auto clock = std::make_shared<user::VirtualClock>(0);
  user::Desktop desktop(user::DesktopOptions{clock, std::make_unique<display::HeadlessDisplay>()});
  auto app = MakeComponent<TApplication>(nullptr);
  app->Initialize();
  TForm* main = nullptr;
  TForm* splash = nullptr;
  TForm* other = nullptr;
  app->CreateForm(main);
  app->CreateForm(splash);
  app->CreateForm(other);

  std::vector<std::pair<TForm*, std::uintptr_t>> received;
  for (TForm* form : {main, splash, other}) {
    TWndMethod previous = form->WindowProc;
    form->WindowProc = [form, previous, &received](TMessage& m) {
      if (m.Msg == skin::WM_SKINDATA_CHANGED) received.push_back({form, m.WParam});
      previous(m);
    };
  }

  skin::TbsSkinData data;
  {
    skin::ApplicationSkinFormsInstallation installation(*app);
    EXPECT_NE(skin::ApplicationSkinFormRegistry(), nullptr);
    // A skin data owned by the third form announces to it first, then to the others in order.
    data.SetOwnerForm(skin::ApplicationSkinForms::HandleOf(other));
    data.BroadcastSkinMessage(skin::WM_SKINDATA_CHANGED);
  }
  EXPECT_EQ(skin::ApplicationSkinFormRegistry(), nullptr);
  const auto wParam = reinterpret_cast<std::uintptr_t>(&data);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], std::make_pair(other, wParam));
  EXPECT_EQ(received[1], std::make_pair(main, wParam));
  EXPECT_EQ(received[2], std::make_pair(splash, wParam));
  // The forms' windows were made to receive the message.
  EXPECT_TRUE(splash->HandleAllocated());
  for (TForm* form : {main, splash, other}) form->WindowProc = [form](TMessage& m) { form->WndProc(m); };
}

}  // namespace
