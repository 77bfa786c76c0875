/*
 * Pins down which addresses SafeUrl accepts as plain web addresses and how it recognises a
 * parent-directory segment in a path. The first test runs a table of accepted and refused
 * addresses and also demands a reason for each refusal. The second calls the segment check
 * directly, independently of the address check.
 */
#include "game/services/safe_url.h"

#include <gtest/gtest.h>

namespace {

using game::SafeUrl;

TEST(SafeUrl, TakesPlainWebAddressesAndRefusesEverythingAShellOrCommandLineWouldRead) {
  struct Case {
    const char* url;
    bool ok;
  };
  // Refusal also covers the host part: an empty host, a leading dash, a user name, and a port that
  // is empty or too large. The scheme is case-sensitive, so HTTPS is refused.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=io.screwfall.game", true},
      {"http://127.0.0.1:8080/preview.mp4", true},
      {"https://example.org/a/b?x=1&y=2#top", true},
      {"https://example.org", true},
      {"ftp://example.org/x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https://-rf.example.org/", false},
      {"https://example.org:/x", false},
      {"https://example.org:99999999/x", false},
      {"https://exa mple.org/", false},
      {"https://example.org/$(reboot)", false},
      {"https://example.org/;rm -rf ~", false},
      {"https://example.org/`id`", false},
      {"https://example.org/a|b", false},
      {"https://example.org/a'b", false},
      {"https://example.org/a\"b", false},
      {"https://example.org/a\\b", false},
      {"https://example.org/a\nb", false},
      {"https://example.org/a>b", false},
      {"https://user@example.org/", false},
      {"HTTPS://example.org/", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(SafeUrl::IsWebAddress(c.url, &why), c.ok) << c.url << ": " << why;
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

TEST(SafeUrl, FindsDotDotSegmentsPlainOrEncoded) {
  // A match is a whole segment of two dots, with dots or slashes possibly percent-encoded in
  // either letter case. Two dots inside a longer name, as in a..b, do not count.
  EXPECT_TRUE(SafeUrl::HasDotDotSegment("http://h/../x"));
  EXPECT_TRUE(SafeUrl::HasDotDotSegment("http://h/a/.."));
  EXPECT_TRUE(SafeUrl::HasDotDotSegment("http://h/a/%2e%2e/b"));
  EXPECT_TRUE(SafeUrl::HasDotDotSegment("http://h/a/%2E./b"));
  EXPECT_TRUE(SafeUrl::HasDotDotSegment("http://h/a%2f..%2fb"));
  EXPECT_FALSE(SafeUrl::HasDotDotSegment("http://h/a..b/c"));
  EXPECT_FALSE(SafeUrl::HasDotDotSegment("http://h/file.mp4"));
}

}  // namespace
