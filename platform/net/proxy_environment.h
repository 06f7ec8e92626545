// Whether the environment sends a request through a proxy, as libcurl reads it: http_proxy for
// http URLs, else ALL_PROXY or all_proxy, unless no_proxy or NO_PROXY names the host. Loopback
// hosts never go through a proxy.
#pragma once

#include "platform/net/http_url.h"

namespace net {

bool proxyApplies(const HttpUrl& url);

}  // namespace net
