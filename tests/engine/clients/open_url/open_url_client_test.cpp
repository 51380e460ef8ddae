// The open-URL clients: which texts count as web addresses, and the service that refuses the rest before
// any client sees them.
#include "engine/clients/open_url/open_url_client.h"
#include "engine/clients/open_url/open_url_service.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(OpenUrlClient, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses)
{
    // Each row pairs a text with the expected answer. The accepted rows cover an upper-case
    // scheme, a port, a bracketed IPv6 host and a query straight after the host. The refused ones
    // cover other schemes, a missing host, a user name before the host, leading characters, and
    // spaces, control characters or non-ASCII bytes anywhere. Punctuation is judged character by
    // character: semicolons, dollar signs, parentheses and single quotes pass, while backquotes,
    // double quotes, braces, bars, angle brackets and backslashes do not.
    const struct
    {
        const char* Url;
        bool Web;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/Privacy?lang=en#top", true},
        {"https://example.com:8443/p", true},
        {"https://[2001:db8::1]/p", true},
        {"https://example.com?x=1", true},
        {"", false},
        {"example.com/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https://user@evil.example/", false},
        {"https://exa mple.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/a%20b;c=$(d)&e='f'", true},
        {"https://example.com/`id`", false},
        {"https://example.com/\"q\"", false},
        {"https://example.com/${x}", false},
        {"https://example.com/a|b", false},
        {"https://example.com/<b>", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {"https://ex\xc3\xa4mple.com/", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https:example.com", false},
    };
    // The address is printed in quotes on failure, so that the empty row and the one with a
    // leading space can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(IsWebAddress(c.Url), c.Web) << '"' << c.Url << '"';
}

TEST(OpenUrlClient, OnlyHttpsWebAddressesAreSecure)
{
    // The secure check is narrower than the web check: plain http is refused here though it is a
    // web address, and an https address that fails the web rules, such as one with a user name or
    // no host, is refused as well. The scheme must match whole, so httpsx does not pass for https.
    const struct
    {
        const char* Url;
        bool Secure;
    } cases[] = {
        {"https://example.com/privacy", true}, {"HTTPS://Example.COM/Privacy", true},
        {"http://example.com/privacy", false}, {"javascript:alert(1)", false},
        {"https://user@evil.example/", false}, {"https://", false},
        {"httpsx://example.com", false},       {"https://example.com/<b>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSecureWebAddress(c.Url), c.Secure) << '"' << c.Url << '"';
}

namespace
{
// Captures the log and the trace for one test. Members are destroyed in reverse order, so each
// scoped sink goes before the storage it writes to; keep each sink declared after its storage.
struct OpenUrlServiceTest : ::testing::Test
{
    Runtime Rt;
    MemorySink LogLines;
    Log::ScopedSink ScopedLog{LogLines};
    std::vector<std::string> TraceLines;
    // Each trace record is kept as its dumped JSON text, so tests compare whole lines and notice
    // an extra or missing field.
    Trace::ScopedSink ScopedTrace{[this](const Json& r) { TraceLines.push_back(r.dump()); }};

    // The stderr switch is static and outlives the fixture, so the destructor turns it back on for
    // the tests that follow.
    OpenUrlServiceTest() { Log::SetStderr(false); }
    ~OpenUrlServiceTest() override { Log::SetStderr(true); }
};

// A client that fails, as a desktop without xdg-open would.
struct FailingClient : IOpenUrlClient
{
    // Counts the attempts, so a test can tell a client that was asked and failed from one that was
    // never asked.
    int Calls = 0;
    bool OpenUrl(const std::string&) override
    {
        ++Calls;
        return false;
    }
};
} // namespace

TEST_F(OpenUrlServiceTest, AFreshRuntimeRecordsInsteadOfOpening)
{
    OpenUrlService& service = OpenUrlService::Of(Rt);
    ASSERT_NE(service.Recorder(), nullptr);
    EXPECT_TRUE(service.Open("https://example.com/privacy"));
    EXPECT_EQ(service.Recorder()->Opened(), std::vector<std::string>{"https://example.com/privacy"});
    // One opened address leaves exactly one trace record, and a successful open logs nothing.
    EXPECT_EQ(TraceLines,
              std::vector<std::string>{R"({"ev":"open-url","url":"https://example.com/privacy"})"});
    EXPECT_TRUE(LogLines.Lines.empty());
}

TEST_F(OpenUrlServiceTest, ANonWebAddressIsRefusedWithAWarningBeforeTheClient)
{
    OpenUrlService& service = OpenUrlService::Of(Rt);
    EXPECT_FALSE(service.Open("file:///home/player/.ssh/id_rsa"));
    // This address has an allowed scheme and host but carries a newline and an escape character.
    // It is refused, and its warning, the second line logged, must hold neither character raw.
    EXPECT_FALSE(service.Open("https://example.com/\n\x1b[2J"));
    EXPECT_TRUE(service.Recorder()->Opened().empty());
    EXPECT_TRUE(TraceLines.empty());
    ASSERT_EQ(LogLines.Lines.size(), 2u);
    EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "not a web address"));
    EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "file:///home/player/.ssh/id_rsa"));
    EXPECT_EQ(LogLines.Lines[1].Text.find('\n'), std::string::npos) << "the log line stays one line";
    EXPECT_EQ(LogLines.Lines[1].Text.find('\x1b'), std::string::npos);
}

TEST_F(OpenUrlServiceTest, ALocalPageOpensOnlyOnceRegisteredAndOnlyThatAddress)
{
    OpenUrlService& service = OpenUrlService::Of(Rt);
    const std::string page = "file:///home/player/.local/share/glidepot/privacy.html";
    // A file address is refused by default; the same call succeeds below only because
    // AllowLocalPage has named that page in between.
    EXPECT_FALSE(service.Open(page)) << "not before the frontend registers it";
    service.AllowLocalPage(page);
    EXPECT_TRUE(service.Open(page));
    EXPECT_FALSE(service.Open("file:///home/player/.local/share/glidepot/prefs.json"));
    // The registered address is matched whole: neither another file in the same folder nor the
    // page with a query added gets through.
    EXPECT_FALSE(service.Open(page + "?x"));
    EXPECT_EQ(service.Recorder()->Opened(), std::vector<std::string>{page});
}

TEST_F(OpenUrlServiceTest, AClientsFailureIsPassedOnAndNullPutsARecorderBack)
{
    OpenUrlService& service = OpenUrlService::Of(Rt);
    auto failing = std::make_shared<FailingClient>();
    service.SetClient(failing);
    EXPECT_EQ(service.Recorder(), nullptr);
    EXPECT_FALSE(service.Open("https://example.com"));
    // The call reached the client once, so the false result above comes from the client and not
    // from the address check, and a failure is not tried again.
    EXPECT_EQ(failing->Calls, 1);
    service.SetClient(nullptr);
    ASSERT_NE(service.Recorder(), nullptr);
    // The address given to the failing client does not turn up in the recorder that takes its
    // place.
    EXPECT_TRUE(service.Recorder()->Opened().empty());
}
