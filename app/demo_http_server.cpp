/*
 * Starts the demo HTTP server by calling the start function that the separately built module
 * exports under kDemoHttpModuleEntryName.
 */
#include "app/demo_http_server.h"

#include "platform/system/shared_library.h"
#include "platform/user/program_module.h"

#ifndef ALBUMORA_DEMO_MODULE_DIR
// With no folder set at build time, nullptr is passed in its place.
#define ALBUMORA_DEMO_MODULE_DIR nullptr
#endif

namespace app {

std::unique_ptr<DemoHttpServer> startDemoHttpServer(DemoHttpHandler handler) {
  // Function-local statics, so the file name and the module description are set up once, and later
  // calls reuse them.
  static const std::string fileName = sys::sharedLibraryFileName(kDemoHttpModuleStem);
  static user::LazyProgramModule<DemoHttpModuleEntry> module(
      {fileName.c_str(), "ALBUMORA_DEMO_MODULE", ALBUMORA_DEMO_MODULE_DIR, kDemoHttpModuleEntryName});
  return module.get().start(std::move(handler));
}

}  // namespace app
