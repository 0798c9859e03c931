#include "Extensions/HostNames.h"

#include "Support/Texts.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

using namespace Qt::StringLiterals;

TEST(NormalizedHost, TakesTheHostOfAUrlInLowerCaseWithoutWww) {
    EXPECT_EQ(normalizedHost(u"https://www.Example.com/watch?v=1"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"HTTP://EXAMPLE.COM"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"ftp://files.example.com/x"_s), u"files.example.com"_s);
    EXPECT_EQ(normalizedHost(u"//example.com/x"_s), u"example.com"_s);
}

TEST(NormalizedHost, EndsTheHostAtAPathQueryOrFragment) {
    EXPECT_EQ(normalizedHost(u"https://example.com?q=a.b"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://example.com#a.b"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://example.com/@other.com"_s), u"example.com"_s);
}

TEST(NormalizedHost, TakesATextWithoutSchemeForAnAddress) {
    EXPECT_EQ(normalizedHost(u"example.com"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"example.com/r/x"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"localhost"_s), u"localhost"_s);
}

TEST(NormalizedHost, IgnoresBlanksAndLineBreaksAround) {
    EXPECT_EQ(normalizedHost(u" \t\n https://WWW.Example.com/path \r\n"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"  WWW.Example.com  "_s), u"example.com"_s);
}

TEST(NormalizedHost, GivesNothingForABlankText) {
    EXPECT_EQ(normalizedHost(QString()), u""_s);
    EXPECT_EQ(normalizedHost(u" \n\t "_s), u""_s);
    EXPECT_EQ(normalizedHost(u"www."_s), u""_s);
}

TEST(NormalizedHost, RemovesOnlyOneWww) {
    EXPECT_EQ(normalizedHost(u"WWW.WWW.example.com"_s), u"www.example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://www.www.www.example.com/"_s), u"www.www.example.com"_s);
    EXPECT_EQ(normalizedHost(u"wwww.example.com"_s), u"wwww.example.com"_s);
    EXPECT_EQ(normalizedHost(u"www2.example.com"_s), u"www2.example.com"_s);
}

TEST(NormalizedHost, DropsPortAndUser) {
    EXPECT_EQ(normalizedHost(u"https://example.com:8080/x"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://example.com:/x"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://user:password@example.com/"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"user@example.com"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://good.com@example.com/"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://a@b@example.com/"_s), u"example.com"_s);
}

TEST(NormalizedHost, SeesThroughATextThatOnlyLooksLikeAUrl) {
    EXPECT_EQ(normalizedHost(u"example.com:8080/x"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"example.com:8080"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"mailto:x@example.com"_s), u"example.com"_s);
}

TEST(NormalizedHost, KeepsADotAtTheEnd) {
    EXPECT_EQ(normalizedHost(u"Example."_s), u"example."_s);
    EXPECT_EQ(normalizedHost(u"https://example.com./path"_s), u"example.com."_s);
}

TEST(NormalizedHost, KeepsLabelsThatNoRegistryWouldSell) {
    EXPECT_EQ(normalizedHost(u"a..b"_s), u"a..b"_s);
    EXPECT_EQ(normalizedHost(u"https://a..b/path"_s), u"a..b"_s);
    EXPECT_EQ(normalizedHost(u"-x.y"_s), u"-x.y"_s);
    EXPECT_EQ(normalizedHost(u"https://-x.y/path"_s), u"-x.y"_s);
    EXPECT_EQ(normalizedHost(u"Foo_Bar.example.com"_s), u"foo_bar.example.com"_s);
    EXPECT_EQ(normalizedHost(u".example"_s), u".example"_s);
}

TEST(NormalizedHost, DecodesPercentSigns) {
    EXPECT_EQ(normalizedHost(u"https://ex%61mple.COM/"_s), u"example.com"_s);
    EXPECT_EQ(normalizedHost(u"https://m%C3%BCnchen.de/"_s), u"xn--mnchen-3ya.de"_s);
}

TEST(NormalizedHost, OnlyLowersATextWithoutAnyHost) {
    EXPECT_EQ(normalizedHost(u"My Site.com"_s), u"my site.com"_s);
    EXPECT_EQ(normalizedHost(u"About:Blank"_s), u"about:blank"_s);
    EXPECT_EQ(normalizedHost(u"/Path/Only"_s), u"/path/only"_s);
    EXPECT_EQ(normalizedHost(u"https:Example.com"_s), u"https:example.com"_s);
}

TEST(NormalizedHost, SpellsIpv6AddressesOneWay) {
    EXPECT_EQ(normalizedHost(u"https://[2001:DB8::1]:8080/"_s), u"2001:db8::1"_s);
    EXPECT_EQ(normalizedHost(u"[2001:db8:0:0:0:0:0:1]"_s), u"2001:db8::1"_s);
    EXPECT_EQ(normalizedHost(u"https://[::1]/"_s), hostOf(u"http://[0:0:0:0:0:0:0:1]:80"_s));
}

TEST(NormalizedHost, TakesAnAddressInBracketsWithoutScheme) {
    EXPECT_EQ(normalizedHost(u"[::5]"_s), u"::5"_s);
    EXPECT_EQ(normalizedHost(u"[::5]:8080/x"_s), u"::5"_s);
    EXPECT_EQ(normalizedHost(u"[::5::6]"_s), u"[::5::6]"_s);
}

TEST(NormalizedHost, TakesASchemeAloneForAHost) {
    EXPECT_EQ(normalizedHost(u"http://"_s), u"http"_s);
    EXPECT_EQ(normalizedHost(u"www.://"_s), u""_s);
}

TEST(NormalizedHost, DropsUserPasswordAndAPortThatNobodyCanHave) {
    EXPECT_EQ(normalizedHost(u"user:pw@host:99999"_s), u"host"_s);
    EXPECT_EQ(normalizedHost(u"https://user:pw@host:99999/"_s), u"host"_s);
}

TEST(NormalizedHost, KeepsIpv4Addresses) {
    EXPECT_EQ(normalizedHost(u"http://192.168.1.1:8080/admin"_s), u"192.168.1.1"_s);
}

class InternationalizedHost : public testing::TestWithParam<const char16_t*> {};

TEST_P(InternationalizedHost, HasOneSpelling) {
    EXPECT_EQ(normalizedHost(QString::fromUtf16(GetParam())), u"xn--mnchen-3ya.de"_s);
}

INSTANTIATE_TEST_SUITE_P(Spellings, InternationalizedHost,
                         testing::Values(u"m\u00fcnchen.de", u"M\u00dcNCHEN.DE",
                                         u"mu\u0308nchen.de", u"xn--mnchen-3ya.de",
                                         u"XN--Mnchen-3YA.de", u"m\u00fcnchen\u3002de",
                                         u"https://www.m\u00fcnchen.de:443/\u00fc",
                                         u"\uff57\uff57\uff57.m\u00fcnchen.\uff44\uff45"));

TEST(NormalizedHost, KeepsLettersThatOlderRulesOfInternationalNamesReplaced) {
    EXPECT_EQ(normalizedHost(u"stra\u00dfe.de"_s), u"xn--strae-oqa.de"_s);
}

TEST(NormalizedHost, OnlyLowersALabelThatIsNoInternationalName) {
    const QString zeroWidthSpace = u"\u200b"_s;
    EXPECT_EQ(normalizedHost(zeroWidthSpace + u".Example.com"_s),
              zeroWidthSpace + u".example.com"_s);
}

TEST(HostOf, IsTheHostInLowerCaseWithItsSubdomains) {
    EXPECT_EQ(hostOf(u"https://WWW.Example.com/r/x"_s), u"www.example.com"_s);
    EXPECT_EQ(hostOf(u"http://old.example.com"_s), u"old.example.com"_s);
    EXPECT_EQ(hostOf(u"https://user@example.com:8080/?q#f"_s), u"example.com"_s);
    EXPECT_EQ(hostOf(u"https://[::1]:8080/"_s), u"::1"_s);
    EXPECT_EQ(hostOf(u"https://a..b/path"_s), u"a..b"_s);
}

TEST(HostOf, IsNothingForAUrlWithoutHost) {
    EXPECT_EQ(hostOf(QString()), u""_s);
    EXPECT_EQ(hostOf(u"about:blank"_s), u""_s);
    EXPECT_EQ(hostOf(u"file:///home/user/example.com"_s), u""_s);
    EXPECT_EQ(hostOf(u"mailto:x@example.com"_s), u""_s);
    EXPECT_EQ(hostOf(u"data:text/html,//example.com/"_s), u""_s);
    EXPECT_EQ(hostOf(u"example.com/path"_s), u""_s);
    EXPECT_EQ(hostOf(u"https://"_s), u""_s);
    EXPECT_EQ(hostOf(u"https://example.com:port/"_s), u""_s);
}

TEST(HostOf, DropsTheDotOfTheRootZone) {
    EXPECT_EQ(hostOf(u"https://example.com./"_s), u"example.com"_s);
    EXPECT_EQ(hostOf(u"https://./"_s), u""_s);
}

TEST(HostOf, SpellsAHostAsNormalizedHostDoes) {
    for (const auto* text :
         {u"https://m\u00fcnchen.de/", u"https://xn--MNCHEN-3ya.de:80/", u"https://EX%61MPLE.com",
          u"https://[2001:DB8:0::1]/", u"https://foo_bar.example.com/", u"https://a..b/path"}) {
        const auto url = QString::fromUtf16(text);
        EXPECT_EQ(hostOf(url), normalizedHost(url));
    }
}

TEST(HostOf, IsNothingForABrokenAddress) {
    EXPECT_EQ(hostOf(u"http://[::5::6]/"_s), u""_s);
    EXPECT_EQ(hostOf(u"http://[::5]x/"_s), u""_s);
    EXPECT_EQ(hostOf(u"http://[]/"_s), u""_s);
    EXPECT_EQ(hostOf(u"http://:80/"_s), u""_s);
}

TEST(HostOf, IsNothingForAnAddressWithinAnAddress) {
    EXPECT_EQ(hostOf(u"view-source:https://example.com/"_s), u""_s);
    EXPECT_EQ(hostOf(u"blob:https://example.com/1"_s), u""_s);
}

TEST(HostOf, IsFoundInALongUrl) {
    const QString much(1'000'000, u'a');
    EXPECT_EQ(hostOf(u"https://"_s + much + u"@example.com/"_s + much), u"example.com"_s);
}

TEST(HostOf, IsFoundInLongTextsThatTryEveryTurn) {
    constexpr int count = 100'000;
    EXPECT_EQ(hostOf(u"http://"_s + QString(count, u'@')), u""_s);
    EXPECT_EQ(hostOf(u"http://"_s + u"@["_s.repeated(count)), u""_s);
    EXPECT_EQ(hostOf(u"http://a:"_s + QString(count, u'1') + u"x"_s), u""_s);
    EXPECT_EQ(hostOf(u"http://"_s + u"\u00fc."_s.repeated(count) + u"de/"_s),
              u"xn--tda."_s.repeated(count) + u"de"_s);
    EXPECT_EQ(hostOf(u"http://"_s + QString(count, u'\u00fc')), QString(count, u'\u00fc'));
}

} // namespace
} // namespace tolvar
