// Addresses of the calendar sync: what the user types, what requests go to, and the
// hrefs servers answer with.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

#include "sync/dav_url.h"

namespace {

const char* const kNone = nullptr;  // the answer "no address"

std::string Shown(const std::optional<std::string>& text) { return text ? *text : "(none)"; }
std::string Shown(const char* text) { return text ? text : "(none)"; }

}  // namespace

TEST(DavUrl, ParsesHttpAndHttpsOnly) {
    struct Case {
        const char* text;
        const char* scheme;  // null: refused
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"https://Cloud.Example.hu/remote.php/dav/", "https", "cloud.example.hu", 443, "/remote.php/dav/"},
        {"http://127.0.0.1:5232", "http", "127.0.0.1", 5232, "/"},
        {"HTTP://[::1]:5232/anna/", "http", "[::1]", 5232, "/anna/"},
        {"https://[2001:db8::7]/", "https", "[2001:db8::7]", 443, "/"},
        {"https://host:/x?a=1#part", "https", "host", 443, "/x?a=1"},
        {"https://host?q", "https", "host", 443, "/?q"},
        // Raw text in a path is encoded; escapes already there stay, a stray "%" does not.
        {"https://host/a b/é/%41%zz", "https", "host", 443, "/a%20b/%C3%A9/%41%25zz"},
        {"ftp://host/", nullptr},
        {"https://anna@host/", nullptr},
        {"https://anna:titok@host/", nullptr},
        {"https://host:0/", nullptr},
        {"https://host:65536/", nullptr},
        {"https://host:80a/", nullptr},
        {"https:///path", nullptr},
        {"https://[::1/", nullptr},
        {"https://[::1]x/", nullptr},
        {"https://ex ample.hu/", nullptr},
        {"https://a..hu/", nullptr},
        {"host/path", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Url> url = ParseUrl(c.text);
        ASSERT_EQ(url.has_value(), c.scheme != nullptr);
        if (!url) continue;
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(ParseUrl(UrlText(*url)), url) << UrlText(*url);  // the text reads back the same
    }
    EXPECT_EQ(UrlText(*ParseUrl("https://h:443/a")), "https://h/a");
    EXPECT_EQ(UrlText(*ParseUrl("http://h:8080")), "http://h:8080/");
}

TEST(DavUrl, AddressFromWhatTheUserTyped) {
    struct Case {
        const wchar_t* typed;
        const char* address;
    } cases[] = {
        {L"cloud.example.hu", "https://cloud.example.hu/"},
        {L"  http://127.0.0.1:5232 \r\n", "http://127.0.0.1:5232/"},
        {L"localhost:5232", "https://localhost:5232/"},
        {L"Cloud.Example.hu/remote.php/dav", "https://cloud.example.hu/remote.php/dav"},
        {L"https://cloud.example.hu:443/remote.php/dav/", "https://cloud.example.hu/remote.php/dav/"},
        {L"[::1]:5232", "https://[::1]:5232/"},
        {L"", kNone},
        {L"   ", kNone},
        {L"ftp://cloud.example.hu", kNone},
        {L"mailto:anna@example.hu", kNone},
        {L"http:/cloud.example.hu", kNone},
        {L"anna@cloud.example.hu", kNone},
        {L"két szó", kNone},
        {L"naptár.hu", kNone},  // an international name needs its xn-- form
        {L"cloud.example.hu:99999", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::wcslen(c.typed)).c_str());
        EXPECT_EQ(Shown(AddressFromUserText(c.typed)), Shown(c.address));
    }
}

TEST(DavUrl, ResolvesHrefsAgainstTheRequest) {
    const std::string base = "https://cloud.example.hu/remote.php/dav/calendars/anna/personal/";
    struct Case {
        const char* base;
        const char* href;
        const char* resolved;
    } cases[] = {
        {base.c_str(), "/remote.php/dav/calendars/anna/personal/a.ics",
         "https://cloud.example.hu/remote.php/dav/calendars/anna/personal/a.ics"},
        {base.c_str(), "b.ics", "https://cloud.example.hu/remote.php/dav/calendars/anna/personal/b.ics"},
        {base.c_str(), "../work/", "https://cloud.example.hu/remote.php/dav/calendars/anna/work/"},
        {base.c_str(), "  /x/%40b.ics#frag\n", "https://cloud.example.hu/x/%40b.ics"},
        {base.c_str(), "/naptár/é.ics", "https://cloud.example.hu/napt%C3%A1r/%C3%A9.ics"},
        {base.c_str(), "/a/./b/../c", "https://cloud.example.hu/a/c"},
        {base.c_str(), "/../..", "https://cloud.example.hu/"},
        {base.c_str(), "HTTPS://Other.example.hu:8443/x", "https://other.example.hu:8443/x"},
        {base.c_str(), "//cdn.example.hu/x", "https://cdn.example.hu/x"},
        {"http://127.0.0.1:5232/anna/cal/ev.ics", "other.ics", "http://127.0.0.1:5232/anna/cal/other.ics"},
        {"http://h/cal/?q=1", "ev.ics", "http://h/cal/ev.ics"},
        {base.c_str(), "mailto:anna@example.hu", kNone},
        {base.c_str(), "https://", kNone},
        {base.c_str(), "  ", kNone},
        {"not a url", "/a.ics", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        EXPECT_EQ(Shown(ResolveHref(c.base, c.href)), Shown(c.resolved));
    }
}

TEST(DavUrl, SameResourceAndOrigin) {
    struct Case {
        const char* a;
        const char* b;
        bool resource;
        bool origin;
    } cases[] = {
        {"https://h/a%40b/", "https://h/a@b", true, true},
        {"https://H:443/x", "https://h/x/", true, true},
        {"https://h/%C3%A9.ics", "https://h/é.ics", true, true},
        {"https://h/%c3%a9.ics", "https://h/%C3%A9.ics", true, true},
        {"https://h/X", "https://h/x", false, true},
        {"https://h/x", "https://h/y", false, true},
        {"http://h/x", "https://h/x", false, false},
        {"https://h:8443/x", "https://h/x", false, false},
        {"https://h/x", "https://g/x", false, false},
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " ~ " + c.b);
        EXPECT_EQ(SameResource(c.a, c.b), c.resource);
        EXPECT_EQ(SameResource(c.b, c.a), c.resource);
        EXPECT_EQ(SameOrigin(c.a, c.b), c.origin);
    }
}

TEST(DavUrl, PathSegmentOfANewEvent) {
    EXPECT_EQ(PercentEncodePathSegment("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncodePathSegment("a b/c@d?e#f%"), "a%20b%2Fc%40d%3Fe%23f%25");
    EXPECT_EQ(PercentEncodePathSegment("ünnep.ics"), "%C3%BCnnep.ics");
    // The name stays one segment of the calendar and names the same file as its raw form.
    const std::string calendar = "https://h/cal/";
    const std::string name = "uid/../x@y z.ics";
    const std::optional<std::string> url = ResolveHref(calendar, PercentEncodePathSegment(name));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->rfind(calendar, 0), 0u) << *url;
    EXPECT_TRUE(SameResource(*url, calendar + "uid%2F..%2Fx@y%20z.ics"));
}
