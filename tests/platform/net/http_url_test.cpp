// Reading request URLs, resolving redirect targets, and choosing the proxy from the environment.
#include "platform/net/http_url.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/http_text.h"
#include "platform/net/proxy_environment.h"
#include "tests/support/scoped_environment.h"

namespace {

TEST(HttpUrlTest, ReadsThePartsARequestNeeds) {
  const struct {
    const char* url;
    const char* scheme;
    const char* host;
    int port;
    const char* target;
    const char* hostField;
  } cases[] = {
      {"http://alist.photo.qq.com/10001/16", "http", "alist.photo.qq.com", 80, "/10001/16", "alist.photo.qq.com"},
      {"HTTP://Host:8080", "http", "Host", 8080, "/", "Host:8080"},
      {"https://h/a?b=1#frag", "https", "h", 443, "/a?b=1", "h"},
      {"https://h:443?q", "https", "h", 443, "/?q", "h"},
      {"http://user:pw@h/x", "http", "h", 80, "/x", "h"},
      {"http://[::1]:81/x", "http", "::1", 81, "/x", "[::1]:81"},
      {"127.0.0.1:9/p", "http", "127.0.0.1", 9, "/p", "127.0.0.1:9"},
      {"http://h/my photo/春.jpg", "http", "h", 80, "/my%20photo/%E6%98%A5.jpg", "h"},
  };
  for (const auto& c : cases) {
    const net::HttpUrl url = net::parseHttpUrl(c.url);
    EXPECT_EQ(url.scheme, c.scheme) << c.url;
    EXPECT_EQ(url.host, c.host) << c.url;
    EXPECT_EQ(url.port, c.port) << c.url;
    EXPECT_EQ(url.target, c.target) << c.url;
    EXPECT_EQ(url.hostField(), c.hostField) << c.url;
  }
  // User info is stripped from the host but still recorded in hasUserInfo.
  EXPECT_TRUE(net::parseHttpUrl("http://u@h/").hasUserInfo);
  // Each of these must throw HttpError: an empty string, a scheme other than http or https, an
  // empty host, port 0 or 65536 and above, a non-digit in the port, a broken or non-hex IPv6
  // literal, and a blank in the host.
  for (const char* bad : {"", "ftp://h/x", "file:///etc/hostname", "http://", "http://h:0/", "http://h:65536/",
                          "http://h:8o/", "http://[::1/", "http://[zz]/", "http://a b/", "not a url"}) {
    EXPECT_THROW(net::parseHttpUrl(bad), net::HttpError) << bad;
  }
}

// The base's directory is /a/b/, so "d" resolves to /a/b/d. Leading ".." segments past the root
// stop at "/", so "../../../../d" gives /d. "?z=2" keeps the base path and replaces its query. An
// empty location gives back the whole base, query included. "//other/x" takes the base's scheme,
// and a file: URL passes through unchanged.
TEST(HttpUrlTest, ResolvesRedirectTargetsAgainstTheUrlTheyAnswered) {
  const net::HttpUrl base = net::parseHttpUrl("http://h:8080/a/b/c?q=1");
  const struct {
    const char* location;
    const char* resolved;
  } cases[] = {
      {"https://other/x", "https://other/x"},
      {"//other/x", "http://other/x"},
      {"/x?y", "http://h:8080/x?y"},
      {"?z=2", "http://h:8080/a/b/c?z=2"},
      {"d", "http://h:8080/a/b/d"},
      {"./d/", "http://h:8080/a/b/d/"},
      {"../d", "http://h:8080/a/d"},
      {"../../../../d", "http://h:8080/d"},
      {"..", "http://h:8080/a/"},
      {"", "http://h:8080/a/b/c?q=1"},
      {"file:///etc/hostname", "file:///etc/hostname"},
  };
  for (const auto& c : cases) EXPECT_EQ(net::resolveLocation(base, c.location), c.resolved) << c.location;
}

// Sets the proxy variables for the life of the object and puts the old values back after.
class ProxyVariables {
 public:
  // All seven names are set on every construction. A name missing from values gets std::nullopt
  // from valueOf, so variables left over from an earlier case are replaced too.
  explicit ProxyVariables(const std::map<std::string, std::string>& values) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      environment_.set(name, valueOf(values, name));
    }
  }

 private:
  // The value given for name. Windows ignores the letter case of a variable's name, so there
  // "all_proxy" and "ALL_PROXY" are one variable, set when either spelling is given.
  static std::optional<std::string> valueOf(const std::map<std::string, std::string>& values, const std::string& name) {
    // The first entry of the map that matches is taken.
    for (const auto& [given, value] : values) {
#ifdef _WIN32
      const bool same = net::asciiLower(given) == net::asciiLower(name);
#else
      const bool same = given == name;
#endif
      if (same) return value;
    }
    return std::nullopt;
  }

  test_support::ScopedEnvironment environment_;
};

TEST(ProxyEnvironmentTest, AProxyAppliesAsTheVariablesSay) {
  const std::string proxy = "http://proxy:3128";
  const struct {
    const char* label;
    std::map<std::string, std::string> variables;
    const char* url;
    bool applies;
  } cases[] = {
      {"none set", {}, "http://h/", false},
      {"http_proxy", {{"http_proxy", proxy}}, "http://h/", true},
      {"http_proxy is not for https", {{"http_proxy", proxy}}, "https://h/", false},
      {"all_proxy", {{"all_proxy", proxy}}, "http://h/", true},
      {"ALL_PROXY", {{"ALL_PROXY", proxy}}, "https://h/", true},
      {"empty is unset", {{"http_proxy", ""}}, "http://h/", false},
      {"loopback never", {{"http_proxy", proxy}}, "http://127.0.0.1:8080/", false},
      {"localhost never", {{"http_proxy", proxy}}, "http://LOCALHOST/", false},
      {"IPv6 loopback never", {{"http_proxy", proxy}}, "http://[::1]/", false},
      {"no_proxy names the host", {{"http_proxy", proxy}, {"no_proxy", "a.com, h"}}, "http://h/", false},
      {"NO_PROXY covers subdomains", {{"http_proxy", proxy}, {"NO_PROXY", ".qq.com"}}, "http://alist.photo.qq.com/", false},
      {"no_proxy star", {{"all_proxy", proxy}, {"no_proxy", "*"}}, "http://h/", false},
      {"no_proxy is not a suffix match", {{"http_proxy", proxy}, {"no_proxy", "q.com"}}, "http://qq.com/", true},
  };
  for (const auto& c : cases) {
    // The object lives only for one loop pass, so each case sees only its own variables. In the
    // last case, no_proxy "q.com" does not cover "qq.com", because a no_proxy entry is not matched
    // as a plain text suffix, and the proxy still applies. Loopback hosts and "localhost" in any
    // letter case always bypass the proxy. An empty value counts as unset.
    const ProxyVariables set(c.variables);
    EXPECT_EQ(net::proxyApplies(net::parseHttpUrl(c.url)), c.applies) << c.label;
  }
}

}  // namespace
