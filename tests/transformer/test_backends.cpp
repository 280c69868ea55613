// The transformer design window from both arithmetic backends over random designs (typical and
// extreme inputs, zeros, negatives, texts that are no number): every text the same. The window's
// figures use the exactly rounded operations alone (powers by square roots), so not even a last
// digit may differ. The design count is UC3842_TRANSFORMER_COUNT (3000 by default).
#include "TransformerDesigns.h"
#include "TransformerRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace uc3842_mpfr::test {
std::string TransformerRunText(const std::map<std::string, std::string>& texts);
} // namespace uc3842_mpfr::test

namespace uc3842 {
namespace {

long DesignCount() {
    const char* text = std::getenv("UC3842_TRANSFORMER_COUNT");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 3000;
}

TEST(TransformerBackendsTest, BothBackendsShowTheSameTexts) {
    test::TransformerDesigns designs(20261218);
    const long count = DesignCount();
    long differing = 0, reasons = 0;
    for (long i = 0; i < count; ++i) {
        const std::map<std::string, std::string> texts = designs.Next();
        const std::string x87 = test::TransformerRunText(texts);
        const std::string mpfr = uc3842_mpfr::test::TransformerRunText(texts);
        if (x87.find('!') != std::string::npos) ++reasons;
        if (x87 == mpfr) continue;
        if (++differing <= 5)
            ADD_FAILURE() << "design " << i << ":\nx87\n" << x87 << "MPFR\n" << mpfr;
    }
    std::printf("%ld designs (%ld with a figure not shown): %ld differ\n", count, reasons,
                differing);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace uc3842
