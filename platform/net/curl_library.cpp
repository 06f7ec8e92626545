#include "platform/net/curl_library.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/net/curl_preload.h"
#include "platform/net/http_client.h"
#include "platform/system/shared_library.h"

namespace net {
namespace {

// Fills each entry of the table from the library, or names the first one missing.
bool resolve(void* library, CurlLibrary& table, std::string& missing) {
  sys::SymbolTable symbols(library);
  const auto take = [&symbols](auto& entry, const char* name) { symbols.take(entry, name); };
  take(table.global_init, "curl_global_init");
  take(table.easy_init, "curl_easy_init");
  take(table.easy_cleanup, "curl_easy_cleanup");
  take(table.easy_setopt, "curl_easy_setopt");
  take(table.easy_getinfo, "curl_easy_getinfo");
  take(table.easy_perform, "curl_easy_perform");
  take(table.easy_strerror, "curl_easy_strerror");
  take(table.easy_header, "curl_easy_header");
  take(table.slist_append, "curl_slist_append");
  take(table.slist_free_all, "curl_slist_free_all");
  take(table.multi_init, "curl_multi_init");
  take(table.multi_cleanup, "curl_multi_cleanup");
  take(table.multi_setopt, "curl_multi_setopt");
  take(table.multi_add_handle, "curl_multi_add_handle");
  take(table.multi_remove_handle, "curl_multi_remove_handle");
  take(table.multi_perform, "curl_multi_perform");
  take(table.multi_poll, "curl_multi_poll");
  take(table.multi_wakeup, "curl_multi_wakeup");
  take(table.multi_info_read, "curl_multi_info_read");
  missing = symbols.missing();
  return symbols.complete();
}

// Loads the library into table; the empty string on success, else why it failed. The library
// stays loaded for the life of the process: handles made from it may live until exit.
std::string load(CurlLibrary& table) {
  const std::string file = curlLibraryFileName();
  std::string reason;
  void* library = sys::openSharedLibrary(file, reason);
  if (library == nullptr) return "The HTTP library " + file + " could not be loaded: " + reason;
  std::string missing;
  if (!resolve(library, table, missing)) return "The HTTP library " + file + " lacks the function " + missing;
  // libcurl's global set-up is not thread-safe and must run once before any handle exists.
  if (table.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "The HTTP library could not start";
  return {};
}

}  // namespace

std::string curlLibraryFileName() {
  const char* named = std::getenv("ALBUMORA_CURL_LIBRARY");
  if (named != nullptr && *named != '\0') return named;
  return sys::sharedLibraryFileName("curl", "4");
}

const CurlLibrary& curlLibrary() {
  static std::once_flag once;
  static CurlLibrary table{};
  static std::string failure;
  std::call_once(once, [] { failure = load(table); });
  if (!failure.empty()) throw HttpError(failure);
  return table;
}

CurlLibraryPreload::CurlLibraryPreload()
    : thread_([] {
        try {
          curlLibrary();
        } catch (const HttpError&) {
          // Told again by the first use.
        }
      }) {}

CurlLibraryPreload::~CurlLibraryPreload() { thread_.join(); }

}  // namespace net
