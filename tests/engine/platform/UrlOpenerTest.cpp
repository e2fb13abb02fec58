// Opening addresses: only http, https and the store scheme pass, and the
// address reaches the opener program as one argument, untouched by any shell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatformTestUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopUrlOpener.h"

using namespace engine::platform;

namespace {

TEST(UrlOpener, OnlyWebAndStoreAddressesAreOpened) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://play.example.com/store/apps/details?id=com.orvangames.brickhatch", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.orvangames.brickhatch", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://%0aalert(1)", false},
        {"data:text/html,hi", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"--help", false},
        {"", false},
        {"example.com", false},
    };
    std::vector<std::vector<std::string>> launched;
    DesktopUrlOpener opener("xdg-open", [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        EXPECT_EQ(IsOpenableUrl(c.url), c.opens);
        EXPECT_EQ(opener.OpenUrl(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty());
        }
    }
}

TEST(UrlOpener, AFailedLaunchIsReportedAsFailure) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    DesktopUrlOpener opener("xdg-open", [](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.OpenUrl("https://example.com"));
}

// A stand-in opener program writes the arguments it got into a FIFO; reading
// the FIFO waits for the real child process without any sleep.
TEST(UrlOpener, TheRealLauncherPassesTheAddressAsOneArgumentWithoutAShell) {
    std::string dir = bhtest::TempFolder("launch");
    std::string fifo = dir + "/args.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string script = dir + "/fake-opener";
    bhtest::WriteText(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + fifo + "'\n");
    ::chmod(script.c_str(), 0700);
    const std::string marker = dir + "/pwned";
    const std::string url = "https://example.com/?q=a;touch%20x&y=$(touch${IFS}" + marker + ")`id`|cat";
    ASSERT_TRUE(IsOpenableUrl(url));

    int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    DesktopUrlOpener opener(script);
    ASSERT_TRUE(opener.OpenUrl(url));

    std::string got;
    char buf[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 20000), 0) << "the opener program never wrote";
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        if (n == 0 && !got.empty()) break;  // the writer closed
        if (n == 0) {                       // no writer yet: poll reports HUP before it opens
            ::close(fd);
            fd = ::open(fifo.c_str(), O_RDONLY);  // blocks until the child opens its end
            ASSERT_GE(fd, 0);
        }
    }
    ::close(fd);
    EXPECT_EQ(got, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
