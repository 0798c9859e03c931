#include "Services/WebsiteBlockerService.h"

#include "Support/FakeBrowserChannel.h"
#include "Support/HandClock.h"
#include "Support/RecordingAlert.h"

#include <gtest/gtest.h>

namespace tolvar::test {
namespace {

using namespace Qt::StringLiterals;

class WebsiteBlocker : public testing::Test {
protected:
    Journal journal;
    HandClock clock;
    FakeBrowserChannel browsers{journal};
    RecordingAlert alert{journal};
    WebsiteBlockerService blocker{{.browsers = browsers, .timers = clock, .alert = alert}};

    void show(std::initializer_list<const char16_t*> urls, const QString& browser = u"chrome"_s) {
        std::vector<ActiveTab> tabs;
        for (const char16_t* url : urls)
            tabs.push_back({u"tab%1"_s.arg(tabs.size() + 1), QString::fromUtf16(url)});
        browsers.show(browser, tabs);
    }

    Texts linesOfOnePoll() {
        journal.take();
        clock.advance(2);
        return journal.take();
    }

    /// Whether a tab with this address is sent away while `site` is blocked.
    bool isBlocked(const char16_t* url, const QString& site) {
        show({url});
        blocker.blockWebsite(site);
        clock.advance(2);
        blocker.unblockAll();
        return browsers.shownTabs(u"chrome"_s).front().url == u"about:blank"_s;
    }
};

TEST_F(WebsiteBlocker, SendsAwayTheHostAndItsSubdomains) {
    EXPECT_TRUE(isBlocked(u"https://www.example.com/r/x", u"example.com"_s));
    EXPECT_TRUE(isBlocked(u"http://old.example.com", u"example.com"_s));
    EXPECT_TRUE(isBlocked(u"https://a.b.c.example.com/", u"example.com"_s));
    EXPECT_TRUE(isBlocked(u"https://example.com", u"example.com"_s));
}

TEST_F(WebsiteBlocker, LeavesOtherHostsAlone) {
    EXPECT_FALSE(isBlocked(u"https://notexample.com", u"example.com"_s));
    EXPECT_FALSE(isBlocked(u"https://example.com.evil.org", u"example.com"_s));
    EXPECT_FALSE(isBlocked(u"https://example.community", u"example.com"_s));
    EXPECT_FALSE(isBlocked(u"https://example-com.org", u"example.com"_s));
    EXPECT_FALSE(isBlocked(u"https://ex\u0430mple.com", u"example.com"_s)); // a Cyrillic letter
    EXPECT_FALSE(isBlocked(u"https://com", u"example.com"_s));
    EXPECT_FALSE(isBlocked(u"https://example.com", u"m.example.com"_s));
    EXPECT_FALSE(isBlocked(u"https://search.org/?q=example.com", u"example.com"_s));
}

TEST_F(WebsiteBlocker, LooksAtNothingButTheHost) {
    EXPECT_TRUE(isBlocked(u"ftp://user:secret@EXAMPLE.com:8080/a?b#c", u"example.com"_s));
    EXPECT_TRUE(isBlocked(u"https://example.com", u"http://WWW.example.com:81/path"_s));
    EXPECT_TRUE(isBlocked(u"https://user:pw@example.com:99999/", u"example.com"_s));
    EXPECT_TRUE(isBlocked(u"http://[0:0::5]:8080/", u"[::5]"_s));
}

TEST_F(WebsiteBlocker, IsNotHeldUpByAnEndlessHost) {
    const QString manyLabels = u"a."_s.repeated(500'000);
    browsers.show(u"chrome"_s, {{u"tab1"_s, u"http://"_s + manyLabels + u"example.com/"_s}});
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, KnowsAnInternationalHostInEverySpelling) {
    EXPECT_TRUE(isBlocked(u"https://b\u00fccher.example/", u"xn--bcher-kva.example"_s));
    EXPECT_TRUE(isBlocked(u"https://xn--bcher-kva.example/", u"B\u00fccher.example"_s));
}

TEST_F(WebsiteBlocker, TakesADotAtTheEndOfAHostForNothing) {
    EXPECT_TRUE(isBlocked(u"https://example.com./", u"example.com"_s));
    EXPECT_TRUE(isBlocked(u"https://example.com/", u"example.com."_s));
    EXPECT_FALSE(isBlocked(u"https://example.com/", u"."_s));
    EXPECT_EQ(clock.runningTimers(), 0u);
}

TEST_F(WebsiteBlocker, SkipsTabsWithoutAHost) {
    show({u"", u"about:blank", u"file:///home/example.com", u"not a url \ufffd%%", u"https://"});
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome"}));
}

TEST_F(WebsiteBlocker, IgnoresASiteThatNormalisesToNothing) {
    blocker.blockWebsite(u" \n\t "_s);
    EXPECT_TRUE(blocker.blockedWebsites().empty());
    EXPECT_EQ(clock.runningTimers(), 0u);
    EXPECT_EQ(journal.take(), Texts());
}

TEST_F(WebsiteBlocker, HoldsEverySpellingOfAHostOnce) {
    blocker.blockWebsite(u"  WWW.Example.com "_s);
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(blocker.blockedWebsites(), std::set<QString>{u"example.com"_s});
}

TEST_F(WebsiteBlocker, LooksFirstAfterTwoSecondsAndThenEveryTwo) {
    show({u"https://docs.org"});
    blocker.blockWebsite(u"example.com"_s);
    journal.take();
    clock.advance(1.999);
    EXPECT_EQ(journal.take(), Texts());
    clock.advance(4.001);
    EXPECT_EQ(journal.take(), texts({u"read chrome", u"read chrome", u"read chrome"}));
}

TEST_F(WebsiteBlocker, KeepsItsOneTimerWhenMoreSitesAreBlocked) {
    show({u"https://docs.org"});
    blocker.blockWebsite(u"example.com"_s);
    clock.advance(1.5);
    blocker.blockWebsite(u"example.org"_s);
    EXPECT_EQ(clock.runningTimers(), 1u);
    clock.advance(0.5);
    EXPECT_EQ(journal.take(), texts({u"watch tabs", u"read chrome"}));
}

TEST_F(WebsiteBlocker, WaitsTwoSecondsAnewWhenBlockingBeginsAgain) {
    show({u"https://docs.org"});
    blocker.blockWebsite(u"example.com"_s);
    clock.advance(1.5);
    blocker.unblockAll();
    blocker.blockWebsite(u"example.com"_s);
    journal.take();
    clock.advance(1.999);
    EXPECT_EQ(journal.take(), Texts());
    clock.advance(0.001);
    EXPECT_EQ(journal.take(), texts({u"read chrome"}));
}

TEST_F(WebsiteBlocker, CostsNothingWhenNothingIsBlocked) {
    show({u"https://example.com"});
    blocker.blockWebsite(u"example.com"_s);
    blocker.unblockAll();
    EXPECT_TRUE(blocker.blockedWebsites().empty());
    EXPECT_EQ(clock.runningTimers(), 0u);
    EXPECT_FALSE(browsers.isObserved());
    EXPECT_EQ(linesOfOnePoll(), Texts());
}

TEST_F(WebsiteBlocker, AsksOnlyBrowsersThatRun) {
    show({u"https://example.com"}, u"safari"_s);
    show({u"https://example.com"}, u"chrome"_s);
    browsers.quit(u"safari"_s);
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, SendsAwayAllWindowsOfABrowserAtOnceAndNamesTheFirst) {
    show({u"https://docs.org", u"https://m.example.org", u"https://example.com"});
    blocker.blockWebsite(u"example.com"_s);
    blocker.blockWebsite(u"example.org"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab2, tab3", u"alert site example.org"}));
}

TEST_F(WebsiteBlocker, TellsOncePerBrowser) {
    show({u"https://example.com"}, u"safari"_s);
    show({u"https://example.com"}, u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read safari", u"redirect safari: tab1", u"alert site example.com",
                     u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, SendsAStubbornTabAwayAtEveryPollButTellsOfItOnce) {
    show({u"https://example.com"});
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1"}));
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1"}));
}

TEST_F(WebsiteBlocker, TellsOfTwoTabsThatAppearTogetherAsOne) {
    show({u"https://example.com", u"https://example.org"});
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    blocker.blockWebsite(u"example.org"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1, tab2", u"alert site example.com"}));
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1, tab2"}));
}

TEST_F(WebsiteBlocker, TellsOfTheNewTabBesideAStubbornOne) {
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    blocker.blockWebsite(u"example.org"_s);
    show({u"https://example.com"});
    linesOfOnePoll();
    show({u"https://example.com", u"https://example.org"});
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1, tab2", u"alert site example.org"}));
}

TEST_F(WebsiteBlocker, TellsAgainWhenATabComesBackToABlockedPage) {
    blocker.blockWebsite(u"example.com"_s);
    const auto caught =
        texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"});
    show({u"https://example.com"});
    EXPECT_EQ(linesOfOnePoll(), caught);
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome"}));
    show({u"https://example.com"});
    EXPECT_EQ(linesOfOnePoll(), caught);
}

TEST_F(WebsiteBlocker, TellsAgainWhenTheSameTabGoesToAnotherBlockedPage) {
    blocker.blockWebsite(u"example.com"_s);
    browsers.refuseRedirects(u"chrome"_s);
    show({u"https://example.com/a"});
    linesOfOnePoll();
    show({u"https://example.com/b"});
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, RemembersWhatItToldWhileABrowserDoesNotAnswer) {
    show({u"https://example.com"});
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    linesOfOnePoll();
    browsers.refuseReading(u"chrome"_s);
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome"}));
    browsers.allowReading(u"chrome"_s);
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1"}));
}

TEST_F(WebsiteBlocker, RemembersWhatItToldWhileABrowserDoesNotRun) {
    show({u"https://example.com"});
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    linesOfOnePoll();
    browsers.quit(u"chrome"_s);
    EXPECT_EQ(linesOfOnePoll(), Texts());
    show({u"https://example.com"});
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1"}));
}

TEST_F(WebsiteBlocker, RemembersWhatItToldPerBrowser) {
    browsers.refuseRedirects(u"safari"_s);
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    show({u"https://example.com"}, u"safari"_s);
    show({}, u"chrome"_s);
    linesOfOnePoll();
    show({u"https://example.com"}, u"chrome"_s);
    EXPECT_EQ(linesOfOnePoll(), texts({u"read safari", u"redirect safari: tab1", u"read chrome",
                                       u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, ForgetsWhatItToldWhenTheBlockingEnds) {
    show({u"https://example.com"});
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    linesOfOnePoll();
    blocker.unblockAll();
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, LooksAtOnceWhenTabsChanged) {
    blocker.blockWebsite(u"example.com"_s);
    show({u"https://example.com"});
    journal.take();
    browsers.announceChange();
    EXPECT_EQ(journal.take(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
}

TEST_F(WebsiteBlocker, PollsAtItsOwnPaceWhateverChangesBetween) {
    blocker.blockWebsite(u"example.com"_s);
    show({u"https://docs.org"});
    journal.take();
    clock.advance(1.5);
    browsers.announceChange();
    EXPECT_EQ(journal.take(), texts({u"read chrome"}));
    clock.advance(0.5);
    EXPECT_EQ(journal.take(), texts({u"read chrome"}));
}

TEST_F(WebsiteBlocker, TellsOnceOfATabThatChangesAndPollsFind) {
    show({u"https://example.com"});
    browsers.refuseRedirects(u"chrome"_s);
    blocker.blockWebsite(u"example.com"_s);
    browsers.announceChange();
    journal.take();
    browsers.announceChange();
    EXPECT_EQ(journal.take(), texts({u"read chrome", u"redirect chrome: tab1"}));
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1"}));
}

TEST_F(WebsiteBlocker, DoesNotChaseTheChangeThatItsOwnRedirectIs) {
    show({u"https://example.com"});
    browsers.refuseRedirects(u"chrome"_s);
    browsers.announceRedirects();
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(),
              texts({u"read chrome", u"redirect chrome: tab1", u"alert site example.com"}));
    EXPECT_EQ(linesOfOnePoll(), texts({u"read chrome", u"redirect chrome: tab1"}));
}

TEST_F(WebsiteBlocker, LetsAnAlertEndTheBlocking) {
    show({u"https://example.com"}, u"safari"_s);
    show({u"https://example.com"}, u"chrome"_s);
    alert.presented = [this] { blocker.unblockAll(); };
    blocker.blockWebsite(u"example.com"_s);
    EXPECT_EQ(linesOfOnePoll(), texts({u"read safari", u"redirect safari: tab1",
                                       u"alert site example.com", u"unwatch tabs"}));
    EXPECT_EQ(clock.runningTimers(), 0u);
}

TEST_F(WebsiteBlocker, LooksNoMoreWhenItIsGone) {
    {
        WebsiteBlockerService other({.browsers = browsers, .timers = clock, .alert = alert});
        other.blockWebsite(u"example.com"_s);
        EXPECT_EQ(clock.runningTimers(), 1u);
    }
    EXPECT_EQ(clock.runningTimers(), 0u);
    EXPECT_FALSE(browsers.isObserved());
}

} // namespace
} // namespace tolvar::test
