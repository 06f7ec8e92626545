// libcurl, loaded the first time a transfer needs it. Linking libcurl would map its whole chain
// of libraries (TLS, Kerberos, LDAP, SSH, HTTP/2, ...) into every run and start OpenSSL, though
// a plain http:// document needs none of it; so the project compiles against curl's headers only
// and reaches the library through this table of its functions.
#pragma once

#include <curl/curl.h>
#include <curl/header.h>

#include <string>

namespace net {

// The libcurl functions the HTTP clients call, resolved from the loaded library.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_easy_header) easy_header;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_setopt) multi_setopt;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_wakeup) multi_wakeup;
  decltype(&::curl_multi_info_read) multi_info_read;
};

// The file loaded: "libcurl.so.4" ("libcurl.dll" beside the program on Windows), or what the environment variable ALBUMORA_CURL_LIBRARY names.
std::string curlLibraryFileName();

// Loads libcurl and runs its global set-up, once per process (any thread; the first caller
// does it while others wait), and returns its functions. Throws HttpError when the library
// cannot be loaded, lacks a function, or does not start; every later call throws the same.
const CurlLibrary& curlLibrary();

}  // namespace net
