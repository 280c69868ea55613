// Reading and showing field numbers against the C library, fast_float and std::to_chars, on the
// same 1000 texts and values.

#include "BenchData.h"
#include "numtext/numtext.h"

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace uc3842;

// Built on the first call and kept for the whole run, so the references the benchmarks hold stay
// valid. Each benchmark fetches its data before its timed loop, which keeps the generation out of
// the measurement.
const bench::FieldTexts& Texts() {
    static const bench::FieldTexts texts = bench::MakeFieldTexts();
    return texts;
}

struct Shown {
    double value;
    int decimals;
};

// The numbers of the texts as stored doubles, each with 0, 1 or 2 decimals.
const std::vector<Shown>& Values() {
    static const std::vector<Shown> values = [] {
        std::vector<Shown> v;
        int i = 0;
        // The decimals follow the position, not the text: the fourth value (index 3) gets 0
        // decimals, so a 2.5 there is shown as a whole number and the formatters have to round.
        for (const std::string& t : Texts().point)
            v.push_back({std::strtod(t.c_str(), nullptr), i++ % 3});
        return v;
    }();
    return values;
}

void ParseFieldNumber(benchmark::State& state) {
    const auto& texts = Texts().comma;
    for (auto _ : state) {
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(uc3842::ParseFieldNumber(t, NumberSettings));
    }
    // One iteration is a pass over all the texts, so the time reported is for the whole pass and
    // the item rate is per number. The count is final only after the loop.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

// strtold takes its decimal mark from the C locale. The program starts in the "C" locale and main
// sets no other, hence the texts with a point.
void Strtold(benchmark::State& state) {
    const auto& texts = Texts().point;
    for (auto _ : state) {
        for (const std::string& t : texts) {
            char* end;
            benchmark::DoNotOptimize(std::strtold(t.c_str(), &end));
            benchmark::DoNotOptimize(end);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void FastFloat(benchmark::State& state) {
    const auto& texts = Texts().point;
    for (auto _ : state) {
        for (const std::string& t : texts) {
            double d;
            // Takes a range rather than a terminated string, ignores the locale and yields a
            // double, where strtold yields a long double.
            auto r = fast_float::from_chars(t.data(), t.data() + t.size(), d);
            benchmark::DoNotOptimize(d);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void FormatFieldNumber(benchmark::State& state) {
    const auto& values = Values();
    for (auto _ : state) {
        for (const Shown& v : values)
            benchmark::DoNotOptimize(
                uc3842::FormatFieldNumber(v.value, v.decimals, NumberSettings));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// The peers make a std::string too, as a result field needs one.
void Snprintf(benchmark::State& state) {
    const auto& values = Values();
    for (auto _ : state) {
        for (const Shown& v : values) {
            char buffer[64];
            // n is the untruncated length, so the string below relies on the text fitting. The
            // largest values have six integer digits: 999999.999 at two decimals gives
            // "1000000.00", ten characters. %Lf requires the cast to long double.
            const int n = std::snprintf(buffer, sizeof buffer, "%.*Lf", v.decimals,
                                        static_cast<long double>(v.value));
            benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(n)));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void ToChars(benchmark::State& state) {
    const auto& values = Values();
    for (auto _ : state) {
        for (const Shown& v : values) {
            char buffer[64];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.value,
                                         std::chars_format::fixed, v.decimals);
            // to_chars writes no terminator; r.ptr marks the end of the text.
            benchmark::DoNotOptimize(std::string(buffer, r.ptr));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// Inside this namespace the bare names mean the benchmarks above, which hide the library functions
// of the same name.
BENCHMARK(ParseFieldNumber);
BENCHMARK(Strtold);
BENCHMARK(FastFloat);
BENCHMARK(FormatFieldNumber);
BENCHMARK(Snprintf);
BENCHMARK(ToChars);

} // namespace

int main(int argc, char** argv) {
    SetArithmeticSettings();
    // Decimal comma and blank for thousands, matching the comma texts. Set before the run because
    // the benchmarks read this global in their loops.
    NumberSettings = {U',', U' '};
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
