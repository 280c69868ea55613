// The text of the error report: the full stop rule, and how a long message is shortened.
#include "ui/ErrorReport.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include <string>
#include <utility>

namespace uc3842 {
namespace {

TEST(ErrorReportTextTest, FullStopRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc."},
        {"x1", "x1."},
        {"x.", "x."},
        {"x)", "x)"},
        {"x!", "x!"},
        {"x,", "x,"},
        {"x ", "x "},
        {"x/", "x/."},
        {"", ""},
        {"Chyba ž", "Chyba ž."},
        {"'-' is not a valid floating point value", "'-' is not a valid floating point value."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorReportText(message), QString::fromUtf8(shown)) << message;
}

// A long message is shown by its start and its end; the full stop follows the whole message.
TEST(ErrorReportTextTest, LongMessageIsShownByItsStartAndEnd) {
    const auto digits = [](std::size_t count, const char* end) {
        return "'" + std::string(count, '7') + end;
    };
    const char* const kTail = "' is not a valid floating point value";
    struct Case {
        std::string message;
        bool fullStop;
    };
    const Case cases[] = {
        {std::string(kReportShownLimit - 1, 'x'), true}, // 300 characters with its full stop
        {std::string(kReportShownLimit, 'x') + ")", false},
        {digits(1000, kTail), true},
        {digits(10'000'000, kTail), true},
        {digits(10'000'000, "')"), false},
        {digits(1'000'000, ""), true},
    };
    const auto end = static_cast<std::size_t>(kReportShownEnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.size());
        const std::string whole = c.message + (c.fullStop ? "." : "");
        const QString expected = whole.size() <= static_cast<std::size_t>(kReportShownLimit)
                                     ? QString::fromStdString(whole)
                                     : QString::fromStdString(whole.substr(0, end)) +
                                           QChar(0x2026) +
                                           QString::fromStdString(whole.substr(whole.size() - end));
        EXPECT_EQ(ErrorReportText(c.message), expected);
    }
}

// Characters of several code points (a letter with its accent, an emoji) are never split.
TEST(ErrorReportTextTest, ShortenedMessageKeepsWholeCharacters) {
    for (const char* unit : {"e\xcc\x81", "\xf0\x9f\x98\x80", "\xd7\xa9\xd7\x81"}) {
        std::string message;
        for (int i = 0; i < 5000; ++i) message += unit;
        const QString shown = ErrorReportText(message);
        const QString character = QString::fromUtf8(unit);
        ASSERT_EQ(shown.size(), (2 * kReportShownEnd - 1) * character.size() + 2);
        EXPECT_TRUE(shown.startsWith(character.repeated(kReportShownEnd)));
        EXPECT_EQ(shown.at(kReportShownEnd * character.size()), QChar(0x2026));
        EXPECT_TRUE(shown.endsWith(character.repeated(kReportShownEnd - 1) + "."));
    }
}

} // namespace
} // namespace uc3842
