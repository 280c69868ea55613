#include "TestSupport.h"

#include "numtext/LocaleSeparator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <optional>
#include <string>

// glibc keeps the search path that it builds from LOCPATH for every newlocale call and never
// frees it; the locale tests below set LOCPATH, so the leak checker is told about it. The
// function is `__argz_add_sep` with a weak alias `argz_add_sep`, and without libc's debugging
// symbols the stack may show either name: the pattern, unanchored, matches both.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:argz_add_sep\n";
}

namespace uc3842 {
namespace {

using namespace std::string_view_literals;

TEST(SeparatorFromLocaleItemTest, OneCharacterOrTheDefault) {
    struct Case {
        std::string_view item;
        std::string_view codeset;
        char32_t expected;
    };
    const Case cases[] = {
        {",", "UTF-8", U','},
        {".", "ANSI_X3.4-1968", U'.'},
        {" ", "UTF-8", U' '},
        {"", "UTF-8", U'\0'},                         // empty item: no grouping
        {"\xc2\xa0", "UTF-8", U'\u00A0'},             // no-break space
        {"\xe2\x80\xaf", "UTF-8", U'\u202F'},         // narrow no-break space
        {"\xd9\xab", "UTF-8", U'\u066B'},             // Arabic decimal separator
        {"\xf0\x9f\x92\xa0", "UTF-8", U'\U0001F4A0'}, // four bytes
        {"\xa0", "ISO-8859-2", U'\u00A0'},            // a single-byte character set
        {"\xa0", "CP1250", U'\u00A0'},
        {"''", "UTF-8", U'#'},               // two characters
        {"\xe2\x80\xaf.", "UTF-8", U'#'},    // two characters
        {"\xc2", "UTF-8", U'#'},             // cut short
        {"\xc0\xae", "UTF-8", U'#'},         // overlong
        {"\xed\xa0\x80", "UTF-8", U'#'},     // surrogate
        {"\xf4\x90\x80\x80", "UTF-8", U'#'}, // beyond U+10FFFF
        {"\xff", "UTF-8", U'#'},
        {"\xa0\xa0", "ISO-8859-2", U'#'},
        {"\xa0", "NO-SUCH-CHARSET", U'#'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.item)) + " " + std::string(c.codeset));
        EXPECT_EQ(static_cast<std::uint32_t>(SeparatorFromLocaleItem(c.item, c.codeset, U'#')),
                  static_cast<std::uint32_t>(c.expected));
    }
}

// Sets the locale environment for one test and puts it back.
class ReadNumberSettingsTest : public test::NumberSettingsTest {
protected:
    void SetUp() override {
        test::NumberSettingsTest::SetUp();
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i])
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
        test::NumberSettingsTest::TearDown();
    }
    void Read(const char* variable, const char* locale) {
        setenv(variable, locale, 1);
        Use(U'?', U'?');
        ReadNumberSettings();
    }
    static bool Installed(const char* name) {
        locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (l) freelocale(l);
        return l != nullptr;
    }

    // Makes a locale available: installed already, or compiled from the system's locale sources
    // into a folder of this test run and found through LOCPATH.
    static bool Available(const char* name, const char* source, const char* charset) {
        if (Installed(name)) return true;
        // Removed when the test program ends.
        static const struct Folder {
            std::string path;
            Folder() {
                char name[] = "/tmp/numtext-locales-XXXXXX";
                if (mkdtemp(name)) path = name;
            }
            ~Folder() {
                std::error_code ignored;
                if (!path.empty()) std::filesystem::remove_all(path, ignored);
            }
        } temporary;
        const std::string& folder = temporary.path;
        if (folder.empty()) return false;
        const std::string command = "localedef -i " + std::string(source) + " -f " + charset + " " +
                                    folder + "/" + name + " >/dev/null 2>&1";
        if (std::system(command.c_str()) > 1) return false; // 1: compiled with warnings
        setenv("LOCPATH", folder.c_str(), 1);
        return Installed(name);
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(ReadNumberSettingsTest, TheCLocaleHasNoGrouping) {
    Read("LC_ALL", "C");
    EXPECT_EQ(NumberSettings.DecimalSeparator, U'.');
    EXPECT_EQ(NumberSettings.ThousandsSeparator, U'\0');
}

TEST_F(ReadNumberSettingsTest, NoLocaleOrAnUnknownOneGivesTheDefaults) {
    Use(U'?', U'?');
    ReadNumberSettings();
    EXPECT_EQ(NumberSettings.DecimalSeparator, U'.');
    EXPECT_EQ(NumberSettings.ThousandsSeparator, U',');
    Read("LC_NUMERIC", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(NumberSettings.DecimalSeparator, U'.');
    EXPECT_EQ(NumberSettings.ThousandsSeparator, U',');
}

TEST_F(ReadNumberSettingsTest, NumbersFollowLcNumericOverLang) {
    setenv("LANG", "xx_NOWHERE.UTF-8", 1);
    Read("LC_NUMERIC", "C.UTF-8");
    EXPECT_EQ(NumberSettings.DecimalSeparator, U'.');
    EXPECT_EQ(NumberSettings.ThousandsSeparator, U'\0');
}

// Locales with a decimal comma, each compiled from the system's locale sources when it is not
// installed.
TEST_F(ReadNumberSettingsTest, DecimalCommaLocales) {
    struct Case {
        const char* variable;
        const char* locale;
        const char* source;
        char32_t thousands;
        char32_t otherThousands; // where the locale data differ between versions
    };
    const Case cases[] = {
        // A no-break space of one width or the other.
        {"LC_NUMERIC", "cs_CZ.UTF-8", "cs_CZ", U'\u00A0', U'\u202F'},
        {"LC_ALL", "de_DE.UTF-8", "de_DE", U'.', U'.'},
    };
    int read = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        if (!Available(c.locale, c.source, "UTF-8")) continue;
        unsetenv("LC_ALL");
        unsetenv("LC_NUMERIC");
        Read(c.variable, c.locale);
        EXPECT_EQ(NumberSettings.DecimalSeparator, U',');
        EXPECT_TRUE(NumberSettings.ThousandsSeparator == c.thousands ||
                    NumberSettings.ThousandsSeparator == c.otherThousands)
            << static_cast<std::uint32_t>(NumberSettings.ThousandsSeparator);
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "no locale data for these locales";
}

} // namespace
} // namespace uc3842
