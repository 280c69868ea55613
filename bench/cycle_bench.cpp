// One recalculation cycle over an in-memory window against its 23 parses and 13 result texts
// alone: what the formulas and the field store add to the conversions.

#include "calc/cycle.h"
#include "numtext/numtext.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using namespace uc3842;

// Hashes names as std::string and as std::string_view alike, so lookups by view copy nothing.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The form's initial texts; results start at "0".
class MemoryFieldStore : public FieldStore {
public:
    MemoryFieldStore()
        : m_texts{{"Edit1", "0"},       {"Edit2", "0"},       {"Edit3", "0"},
                  {"Edit4", "0"},       {"Edit5", "0"},       {"Edit7", "25"},
                  {"Edit8", "7640"},    {"Edit6", "260"},     {"Edit11", "82"},
                  {"Edit12", "60"},     {"Edit13", "150"},    {"SpinEdit7", "25"},
                  {"SpinEdit12", "92"}, {"SpinEdit1", "300"}, {"SpinEdit2", "350"},
                  {"SpinEdit3", "320"}, {"SpinEdit4", "24"},  {"SpinEdit5", "2"},
                  {"SpinEdit6", "24"},  {"SpinEdit8", "800"}, {"SpinEdit9", "25"},
                  {"SpinEdit10", "5"},  {"SpinEdit11", "761"}} {
        for (const char* r : {"Edit9", "Edit14", "Edit10", "Edit18", "Edit24", "Edit15", "Edit16",
                              "Edit17", "Edit21", "Edit20", "Edit19", "Edit23", "Edit22"})
            m_texts.emplace(r, "0");
    }

    std::string Text(std::string_view control) const override {
        return m_texts.find(control)->second;
    }
    void SetText(std::string_view control, std::string_view text) override {
        std::string& current = m_texts.find(control)->second;
        if (current != text) current.assign(text.data(), text.size());
    }

private:
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> m_texts;
};

void RunCycle(benchmark::State& state) {
    MemoryFieldStore fields;
    uc3842::RunCycle(fields); // results as a running window holds them
    for (auto _ : state) {
        uc3842::RunCycle(fields);
        benchmark::ClobberMemory();
    }
}

// The conversions of one cycle: every input text read once, every result shown once.
void ConversionsOfACycle(benchmark::State& state) {
    const MemoryFieldStore fields;
    std::vector<std::string> inputs;
    for (const char* name :
         {"Edit1",      "Edit2",     "Edit3",     "Edit4",      "Edit5",     "Edit7",
          "Edit8",      "Edit6",     "Edit11",    "Edit12",     "Edit13",    "SpinEdit7",
          "SpinEdit12", "SpinEdit1", "SpinEdit2", "SpinEdit3",  "SpinEdit4", "SpinEdit5",
          "SpinEdit6",  "SpinEdit8", "SpinEdit9", "SpinEdit10", "SpinEdit11"})
        inputs.push_back(fields.Text(name));
    struct Result {
        double value;
        int decimals;
    };
    const Result results[] = {{59.6, 1}, {2.37, 2}, {0.19, 2}, {761.0, 1}, {53.4, 1},
                              {3380, 0}, {12.1, 2}, {1.0, 2},  {2.28, 2},  {11.42, 2},
                              {94, 0},   {474, 0},  {0.44, 2}};
    for (auto _ : state) {
        for (const std::string& t : inputs) benchmark::DoNotOptimize(ParseFieldNumber(t));
        for (const Result& r : results)
            benchmark::DoNotOptimize(FormatFieldNumber(r.value, r.decimals));
    }
}

BENCHMARK(RunCycle);
BENCHMARK(ConversionsOfACycle);

} // namespace

int main(int argc, char** argv) {
    SetArithmeticSettings();
    NumberSettings = {U'.', U','};
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
