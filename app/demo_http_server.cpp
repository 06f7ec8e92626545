#include "app/demo_http_server.h"

#include <mutex>
#include <stdexcept>

#include "platform/user/program_module.h"

#ifndef ALBUMORA_DEMO_MODULE_DIR
#define ALBUMORA_DEMO_MODULE_DIR nullptr
#endif

namespace app {

std::unique_ptr<DemoHttpServer> startDemoHttpServer(DemoHttpHandler handler) {
  static std::once_flag once;
  static const DemoHttpModuleEntry* entry = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    try {
      using Entry = const DemoHttpModuleEntry* (*)();
      entry = reinterpret_cast<Entry>(user::loadProgramModule(
          {kDemoHttpModuleFileName, "ALBUMORA_DEMO_MODULE", ALBUMORA_DEMO_MODULE_DIR, kDemoHttpModuleEntryName}))();
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
  });
  if (entry == nullptr) throw std::runtime_error("demo service: " + failure);
  return entry->start(std::move(handler));
}

}  // namespace app
