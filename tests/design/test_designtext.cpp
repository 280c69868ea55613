// A design's file and link: every kind of field text goes round both forms unchanged, the two
// forms carry the same design, a design opened is what the next tick leaves, and a broken,
// foreign or newer document gives what could be read and one notice, and never a field it could
// not read.
#include "calc/cycle.h"
#include "design/DesignText.h"
#include "numtext/numtext.h"
#include "support/MapFieldStore.h"
#include "support/NumberSettingsTest.h"
#include "unicode/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace uc3842 {
namespace {

std::u16string TextOf(const Design& design, std::string_view control) {
    for (const DesignField& field : design)
        if (field.control == control) return field.text;
    ADD_FAILURE() << "no field " << control;
    return {};
}

void SetText(Design& design, std::string_view control, std::u16string text) {
    for (DesignField& field : design)
        if (field.control == control) field.text = std::move(text);
}

// Texts of every kind a field can hold.
const std::vector<std::u16string> kTexts = {
    u"12",
    u"1,5",
    u"-2.5e-3",
    u"",
    u"abc",
    u"1\n2",
    u"\r\n",
    std::u16string(u"4\0"
                   u"2",
                   3),
    u"\\",
    u"\\u0041",
    u"a=b&c%20+#?",
    u" 1 000 ",
    u"\u2028\u2029\u0085\u007F\t",
    u"\U0001D7D9\u00E9\u4E00",
    std::u16string(1, u'\xD800') + u"1" + std::u16string(1, u'\xDC00'),
    std::u16string(16 * 1024, u'7'),
};

TEST(DesignText, EveryTextGoesRoundTheFileAndTheLinkAlike) {
    const Design initial = InitialDesign();
    ASSERT_EQ(initial.size(), 23u);
    // Each field in turn takes each text, so that every field carries every kind.
    for (std::size_t shift = 0; shift < kTexts.size(); ++shift) {
        Design design = initial;
        for (std::size_t i = 0; i < design.size(); ++i)
            design[i].text = kTexts[(i + shift) % kTexts.size()];
        const std::string file = DesignFile(design);
        const std::string fragment = DesignFragment(design);
        SCOPED_TRACE(file.substr(0, 400));

        for (const DesignReading& reading : {ReadDesignFile(file), ReadDesignFragment(fragment),
                                             ReadDesignFragment("#" + fragment)}) {
            EXPECT_TRUE(reading.isDesign);
            EXPECT_EQ(reading.Notice(), "");
            // Every text is read as it was written; opened, an empty one is the "0" that the
            // next tick writes into it.
            for (const DesignField& field : design) {
                const auto read =
                    std::find_if(reading.read.begin(), reading.read.end(),
                                 [&](const DesignField& f) { return f.control == field.control; });
                EXPECT_EQ(read == reading.read.end() ? TextOf(initial, field.control) : read->text,
                          field.text)
                    << field.control;
            }
            const Design opened = reading.Opened(initial);
            for (std::size_t i = 0; i < design.size(); ++i)
                EXPECT_EQ(opened[i].text, design[i].text.empty() ? u"0" : design[i].text)
                    << design[i].control;
        }
        // A file is lines of printable text; a fragment is an address's own characters.
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'),
                  static_cast<long>(std::count_if(
                      design.begin(), design.end(),
                      [&](const DesignField& f) { return f.text != TextOf(initial, f.control); })) +
                      1);
        EXPECT_TRUE(std::none_of(file.begin(), file.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F;
        }));
        EXPECT_TRUE(std::all_of(fragment.begin(), fragment.end(), [](char c) {
            return std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                    "0123456789-._~,%&=")
                       .find(c) != std::string_view::npos;
        }));
    }
}

TEST(DesignText, OnlyFieldsThatDifferFromTheInitialDesignAreWritten) {
    Design design = InitialDesign();
    EXPECT_EQ(DesignFile(design), "uc3842-design=1\n");
    EXPECT_EQ(DesignFragment(design), "uc3842-design=1");
    SetText(design, "SpinEdit11", u"1\n000");
    SetText(design, "Edit7", u"59,6");
    SetText(design, "Edit1", u"");
    EXPECT_EQ(DesignFile(design), "uc3842-design=1\nEdit1=\nEdit7=59,6\nSpinEdit11=1\\u000A000\n");
    EXPECT_EQ(DesignFragment(design), "uc3842-design=1&Edit1=&Edit7=59,6&SpinEdit11=1%5Cu000A000");
}

// A design opened holds what the next tick leaves in its fields: opening is the file's own, and
// the first tick changes no input (the window's title gains no "*").
class DesignTextTick : public test::NumberSettingsTest {};

TEST_F(DesignTextTick, AnOpenedDesignIsWhatTheNextTickLeaves) {
    Design current = InitialDesign();
    SetText(current, "Edit6", u"");   // emptied by the user, and its line in the file broken
    SetText(current, "Edit13", u"7"); // the user's, and its line broken too
    const std::string file = "uc3842-design=1\nEdit5=\nSpinEdit8=\nEdit1= \nEdit7=-\nEdit2=x\n"
                             "Edit6=\\q\nEdit13=\\q\n";
    for (const DesignReading& reading :
         {ReadDesignFile(file), ReadDesignFragment("uc3842-design=1&Edit5=&SpinEdit8=&Edit1=%20&"
                                                   "Edit7=-&Edit2=x&Edit6=%5Cq&Edit13=%5Cq")}) {
        SCOPED_TRACE(reading.fromLink ? "link" : "file");
        EXPECT_EQ(reading.unreadable, (std::vector<std::string_view>{"Edit6", "Edit13"}));
        const Design opened = reading.Opened(current);
        const std::pair<std::string_view, std::u16string> expected[] = {
            {"Edit5", u"0"}, // empty: the tick's "0", counted as the file's own
            {"SpinEdit8", u"0"},
            {"Edit6", u"0"}, // the user's empty text, kept, is empty no more
                             // either
            {"Edit1", u" "}, // a blank is no empty text
            {"Edit7", u"-"},
            {"Edit2", u"x"},
            {"Edit13", u"7"},
            {"Edit8", u"7640"},
        };
        for (const auto& [control, text] : expected)
            EXPECT_EQ(TextOf(opened, control), text) << control;

        // The tick over the opened design writes none of its inputs: where a text that is no
        // number ends it on the first page, and where those are numbers and it runs through.
        for (const bool numbers : {false, true}) {
            SCOPED_TRACE(numbers ? "numbers" : "no numbers");
            MapFieldStore window;
            for (const DesignField& field : opened)
                window.SetText(field.control, *utf8::FromUtf16(field.text, '?'));
            if (numbers)
                for (const char* control : {"Edit1", "Edit7", "Edit2"})
                    window.SetText(control, utf8::FromUtf16(TextOf(current, control)).value());
            window.written.clear();
            try {
                RunCycle(window, NumberSettings);
                EXPECT_TRUE(numbers);
            } catch (const EConvertError&) {
                EXPECT_FALSE(numbers);
            }
            for (const DesignField& field : opened)
                EXPECT_EQ(std::count(window.written.begin(), window.written.end(), field.control),
                          0)
                    << field.control;
        }
    }
}

struct Broken {
    const char* name;
    std::string document;
    bool link;
    bool isDesign;
    std::vector<std::pair<std::string_view, std::u16string>> read;
    std::vector<std::string_view> unreadable;
    std::string notice;
};

TEST(DesignText, ABrokenOrForeignDocumentGivesWhatCouldBeReadAndOneNotice) {
    const Broken cases[] = {
        {"no document at all",
         "",
         false,
         false,
         {},
         {},
         "Soubor není návrh UC3842: jeho první řádek není „uc3842-design=1“."},
        {"a text file",
         "Edit1=5\n",
         false,
         false,
         {},
         {},
         "Soubor není návrh UC3842: jeho první řádek není „uc3842-design=1“."},
        {"a version that is no number",
         "uc3842-design=1x\nEdit1=5\n",
         false,
         false,
         {},
         {},
         "Soubor není návrh UC3842: jeho první řádek není „uc3842-design=1“."},
        {"version zero",
         "uc3842-design=0\n",
         false,
         false,
         {},
         {},
         "Soubor není návrh UC3842: jeho první řádek není „uc3842-design=1“."},
        {"written elsewhere: a byte order mark and CR LF",
         "\xEF\xBB\xBFuc3842-design=1\r\nEdit1=5\r\n\r\n",
         false,
         true,
         {{"Edit1", u"5"}},
         {},
         ""},
        {"the last line without its line break",
         "uc3842-design=1\nEdit6=300",
         false,
         true,
         {{"Edit6", u"300"}},
         {},
         ""},
        {"a newer version: its lines read as far as they are this version's",
         "uc3842-design=2\nEdit1=5\nEdit5=2\\x\nCoreName=E 25\n",
         false,
         true,
         {{"Edit1", u"5"}},
         {"Edit5"},
         "Návrh je ve formátu verze 2, tento program zná verzi 1: přečteno je jen to, čemu rozumí. "
         "Vynecháno, co nešlo přečíst: řádek 3 (poškozený text pole Edit5), řádek 4 (neznámé pole "
         "CoreName)."},
        {"broken lines of every kind",
         "uc3842-design=1\nEdit1=5\nEdit2\nEdit3=\\u12\nEdit9=4\nEdit1=6\n\xFF\xFE=1\nSpinEdit1="
         "\xC3\n"
         "SpinEdit2=\\\n",
         false,
         true,
         {{"Edit1", u"5"}},
         {"Edit3", "SpinEdit1", "SpinEdit2"},
         "Vynecháno, co nešlo přečíst: řádek 3 (chybí „=“), řádek 4 (poškozený text pole Edit3), "
         "řádek 5 (pole Edit9 není vstupní), řádek 6 (pole Edit1 podruhé), řádek 7 (neznámé pole) "
         "a 2 další."},
        {"a NUL byte and a tab written by hand stand for themselves",
         std::string("uc3842-design=1\nEdit1=4\0\t2\n", 26),
         false,
         true,
         {{"Edit1", std::u16string(u"4\0\t2", 4)}},
         {},
         ""},
        {"a text longer than a field holds, which it would cut",
         "uc3842-design=1\nEdit1=" + std::string(16385, '7') +
             "\nEdit2=" + std::string(16384, '7') + "\n",
         false,
         true,
         {{"Edit2", std::u16string(16384, u'7')}},
         {"Edit1"},
         "Vynecháno, co nešlo přečíst: řádek 2 (text pole Edit1 je delší než 16384 znaků)."},
        {"an empty link is the initial design", "", true, true, {}, {}, ""},
        {"a link's bare mark", "#", true, true, {}, {}, ""},
        {"a link to another page's anchor",
         "#top",
         true,
         false,
         {},
         {},
         "Odkaz nenese návrh UC3842: otevřen je výchozí návrh."},
        {"a link with broken parts",
         "#uc3842-design=1&Edit1=5&&Edit2=%ZZ&Bogus=1&Edit3=%5Cq&Edit4&%G0=1&Edit5=1=2&Edit6=%C3%"
         "A9%F0%9F",
         true,
         true,
         {{"Edit1", u"5"}, {"Edit5", u"1=2"}},
         {"Edit2", "Edit3", "Edit6"},
         "Vynecháno, co nešlo přečíst: část 4 (poškozený text pole Edit2), část 5 (neznámé pole "
         "Bogus), část 6 (poškozený text pole Edit3), část 7 (chybí „=“), část 8 (poškozený zápis) "
         "a 1 "
         "další."},
        {"a link typed with raw characters",
         "#uc3842-design=1&Edit7=59,6 é",
         true,
         true,
         {{"Edit7", u"59,6 é"}},
         {},
         ""},
        {"texts up to the longest a field holds, and one longer",
         "uc3842-design=1\nEdit1=" + std::string(16384, '7') + "\nEdit2=" +
             std::string(16383, '7') + "\\u0041\nEdit3=" + std::string(16385, '7') + "\n",
         false,
         true,
         {{"Edit1", std::u16string(16384, u'7')}, {"Edit2", std::u16string(16383, u'7') + u"A"}},
         {"Edit3"},
         "Vynecháno, co nešlo přečíst: řádek 4 (text pole Edit3 je delší než 16384 znaků)."},
    };
    Design current = InitialDesign();
    for (DesignField& field : current) field.text = u"own " + field.text;
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignReading reading =
            c.link ? ReadDesignFragment(c.document) : ReadDesignFile(c.document);
        EXPECT_EQ(reading.isDesign, c.isDesign);
        EXPECT_EQ(reading.Notice(), c.notice);
        ASSERT_EQ(reading.read.size(), c.read.size());
        for (std::size_t i = 0; i < c.read.size(); ++i) {
            EXPECT_EQ(reading.read[i].control, c.read[i].first);
            EXPECT_EQ(reading.read[i].text, c.read[i].second);
        }
        EXPECT_EQ(reading.unreadable, c.unreadable);

        // Opened over a design of the user's: what was read, the user's own text where a line
        // could not be read, the initial text elsewhere; nothing at all if it is no design.
        const Design opened = reading.Opened(current);
        const Design initial = InitialDesign();
        for (std::size_t i = 0; i < opened.size(); ++i) {
            const std::string_view control = opened[i].control;
            const auto read = std::find_if(c.read.begin(), c.read.end(),
                                           [&](const auto& r) { return r.first == control; });
            const bool unreadable =
                std::find(c.unreadable.begin(), c.unreadable.end(), control) != c.unreadable.end();
            const std::u16string expected = !c.isDesign || unreadable ? current[i].text
                                            : read != c.read.end()    ? read->second
                                                                      : initial[i].text;
            EXPECT_EQ(opened[i].text, expected) << control;
        }
    }
}

} // namespace
} // namespace uc3842
