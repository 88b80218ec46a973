// The HTTP client over libcurl against a server on loopback: a reply, an HTTP error, no server,
// a server too slow for the time-out, a body over the limit (the default one: 1 MiB); and the
// fake's paths.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/http/curl_http_client.h"
#include "platform/http/fake_http_client.h"
#include "support/loopback_server.h"

namespace qv::platform {
namespace {

using namespace std::chrono_literals;

TEST(CurlHttpClient, AnswersWhatTheServerSends) {
  test::LoopbackServer server;
  server.serve("/data/2.5/weather", "<current/>");
  server.serve("/missing", "not here", 404);
  server.serve("/unauthorised", "<error/>", 401);
  server.serve("/broken", "<error/>", 500);
  server.serve("/slow", "<late/>", 200, 1500ms);
  server.serve("/big", std::string(4096, 'x'));
  ASSERT_TRUE(server.start());
  const std::string base = server.base_url();

  // A 500 ms time-out and a 1024-byte limit: the 1500 ms reply and the 4096-byte body overrun them
  // by a wide margin, so neither case hangs on exact timing or size.
  CurlHttpClient curl(500, 1024);
  HttpResponse r = curl.get(base + "/data/2.5/weather?lat=24.7136&lon=46.6753");
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<current/>");
  // One entry means one request for that path, with its query passed on unchanged.
  EXPECT_EQ(server.queries("/data/2.5/weather"),
            std::vector<std::string>{"lat=24.7136&lon=46.6753"});

  // An HTTP error keeps the server's status. A transfer that is cut short reports 0 instead, even
  // for /big, which the server answers without an error status.
  struct Case {
    const char* path;
    int status;
    const char* error;
  };
  for (const Case& c : {Case{"/missing", 404, "HTTP 404"}, Case{"/unauthorised", 401, "HTTP 401"},
                        Case{"/broken", 500, "HTTP 500"}, Case{"/slow", 0, "Timeout was reached"},
                        Case{"/big", 0, "the reply is larger than 1024 bytes"}}) {
    // The query gives the check at the end of the loop something to find, should an error text
    // ever quote the address.
    const std::string url = base + c.path + "?APPID=0123456789abcdef0123456789abcdef";
    HttpResponse failed = curl.get(url);
    EXPECT_FALSE(failed.ok()) << c.path;
    EXPECT_EQ(failed.status, c.status) << c.path;
    EXPECT_EQ(failed.error, c.error) << c.path;
    // The address (and the key in it) never comes back in the error.
    EXPECT_EQ(failed.error.find("APPID"), std::string::npos) << c.path;
  }
}

TEST(CurlHttpClient, TakesAMebibyteAndRefusesMore) {
  test::LoopbackServer server;
  // The two bodies sit on either side of the limit: 1048576 bytes pass and 1048577 are refused.
  server.serve("/full", std::string(CurlHttpClient::kDefaultMaxBodyBytes, 'x'));
  server.serve("/over", std::string(CurlHttpClient::kDefaultMaxBodyBytes + 1, 'x'));
  ASSERT_TRUE(server.start());
  CurlHttpClient curl;
  HttpResponse full = curl.get(server.base_url() + "/full");
  EXPECT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.body.size(), CurlHttpClient::kDefaultMaxBodyBytes);
  HttpResponse over = curl.get(server.base_url() + "/over");
  EXPECT_FALSE(over.ok());
  // A refused reply hands back nothing at all, not the part that had arrived by then.
  EXPECT_TRUE(over.body.empty());
  EXPECT_EQ(over.error, "the reply is larger than 1048576 bytes");
}

TEST(CurlHttpClient, FailsWithoutAServerOrWithAnotherScheme) {
  int port;
  {
    test::LoopbackServer gone;
    ASSERT_TRUE(gone.start());
    // The port has to be read while the server lives; its end frees a port that was in use a
    // moment ago, so the connection is refused at once instead of timing out.
    port = gone.port();
  }  // nobody listens there now
  CurlHttpClient curl(2000);
  HttpResponse r = curl.get("http://127.0.0.1:" + std::to_string(port) + "/data/2.5/weather");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 0);
  // This is libcurl's own wording, compared exactly, while status 0 says that no HTTP reply came.
  EXPECT_EQ(r.error, "Couldn't connect to server");

  // Only http and https: a settings value naming a file is not read.
  HttpResponse file = curl.get("file:///etc/hostname");
  EXPECT_FALSE(file.ok());
  EXPECT_TRUE(file.body.empty());
}

TEST(FakeHttpClient, RepliesByPathAndRecordsTheAddresses) {
  FakeHttpClient fake;
  fake.reply("/a", 200, "A");
  fake.reply("/b", 500, "oops");
  fake.fail("/c", "Timeout was reached");
  // Replies are matched on the path alone: scheme, host, port, query and fragment play no part, so
  // h.example:8443/c#f finds "/c".
  EXPECT_EQ(fake.get("https://h.example/a?x=1").body, "A");
  // The fake words an error status as the real client does, and the scripted body "oops" does not
  // become the error.
  EXPECT_EQ(fake.get("https://h.example/b").error, "HTTP 500");
  EXPECT_EQ(fake.get("https://h.example:8443/c#f").error, "Timeout was reached");
  EXPECT_FALSE(fake.get("https://h.example/other").ok());
  // The request for the path without a script failed, yet it is recorded with the other three.
  EXPECT_EQ(fake.requests().size(), 4u);
  EXPECT_EQ(FakeHttpClient::path_of("http://127.0.0.1:80/data/2.5/forecast?lat=1"),
            "/data/2.5/forecast");
  // An address that ends at the host has the root as its path.
  EXPECT_EQ(FakeHttpClient::path_of("https://h.example"), "/");
}

TEST(HttpClient, InstallReplacesTheClientInUse) {
  FakeHttpClient fake;
  // The client that was in use is kept and put back below, as the fake ends with this test and
  // must not stay installed.
  const HttpClient* before = HttpClient::install(&fake);
  EXPECT_EQ(&HttpClient::current(), &fake);
  HttpClient::install(before);
  EXPECT_NE(&HttpClient::current(), &fake);
}

}  // namespace
}  // namespace qv::platform
