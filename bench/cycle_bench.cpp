// One recalculation cycle over an in-memory window against its 23 parses and 13 result texts
// alone, and against its floor: those conversions, the field reads and the four x87 function
// instructions (two logarithms, two exponentials) that no cycle can do without.

#include "app/FormTable.h"
#include "calc/cycle.h"
#include "numtext/numtext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace uc3842;

// The form's fields in a flat table: "EditN" at N, "SpinEditN" at 24 + N, so a lookup costs
// next to nothing and the benchmark measures the cycle rather than a container.
class MemoryFieldStore : public FieldStore {
public:
    // The form's initial texts: each input field's initial value, "0" in every result field.
    MemoryFieldStore() {
        for (const FormControl& control : FormControls()) {
            if (control.kind == ControlKind::Note) continue;
            m_texts[Index(control.name)] = control.kind == ControlKind::Input
                                               ? std::to_string(control.initial)
                                               : std::string("0");
        }
    }

    std::string Text(std::string_view control) const override { return m_texts[Index(control)]; }
    void SetText(std::string_view control, std::string_view text) override {
        std::string& current = m_texts[Index(control)];
        if (current != text) current.assign(text.data(), text.size());
    }

private:
    static size_t Index(std::string_view name) {
        size_t n = 0;
        for (char c : name.substr(name.rfind('t') + 1)) n = n * 10 + static_cast<size_t>(c - '0');
        return (name[0] == 'S' ? 24 : 0) + n;
    }

    std::array<std::string, 40> m_texts;
};

void RunCycle(benchmark::State& state) {
    MemoryFieldStore fields;
    uc3842::RunCycle(fields); // results as a running window holds them
    for (auto _ : state) {
        uc3842::RunCycle(fields);
        benchmark::ClobberMemory();
    }
}

// The names of the 23 input fields.
std::vector<std::string_view> InputNames() {
    std::vector<std::string_view> names;
    for (const FormControl& control : FormControls())
        if (control.kind == ControlKind::Input) names.push_back(control.name);
    return names;
}

struct Result {
    double value;
    int decimals;
};
const Result kResults[] = {{59.6, 1}, {2.37, 2}, {0.19, 2}, {761.0, 1}, {53.4, 1},
                           {3380, 0}, {12.1, 2}, {1.0, 2},  {2.28, 2},  {11.42, 2},
                           {94, 0},   {474, 0},  {0.44, 2}};

// The conversions of one cycle: every input text read once, every result shown once.
void ConversionsOfACycle(benchmark::State& state) {
    const MemoryFieldStore fields;
    std::vector<std::string> inputs;
    for (std::string_view name : InputNames()) inputs.push_back(fields.Text(name));
    for (auto _ : state) {
        for (const std::string& t : inputs) benchmark::DoNotOptimize(ParseFieldNumber(t));
        for (const Result& r : kResults)
            benchmark::DoNotOptimize(FormatFieldNumber(r.value, r.decimals));
    }
}

// What a cycle cannot do without: its conversions, its field reads (every input twice, Edit8
// twice more) and its two logarithms and two exponentials.
void FloorOfACycle(benchmark::State& state) {
    const MemoryFieldStore store;
    // Read through the interface, as the cycle does.
    const FieldStore* fieldStore = &store;
    benchmark::DoNotOptimize(fieldStore);
    const FieldStore& fields = *fieldStore;
    const std::vector<std::string_view> inputNames = InputNames();
    const UncheckedExtended frequency = 25.0L;
    for (auto _ : state) {
        for (std::string_view name : inputNames) {
            benchmark::DoNotOptimize(fields.Text(name));
            benchmark::DoNotOptimize(ParseFieldNumber(fields.Text(name)));
        }
        benchmark::DoNotOptimize(fields.Text("Edit8"));
        benchmark::DoNotOptimize(fields.Text("Edit8"));
        for (const Result& r : kResults)
            benchmark::DoNotOptimize(FormatFieldNumber(r.value, r.decimals));
        benchmark::DoNotOptimize(Ln(frequency).Value());
        benchmark::DoNotOptimize(Ln(frequency).Value());
        benchmark::DoNotOptimize(Exp(frequency).Value());
        benchmark::DoNotOptimize(Exp(frequency).Value());
    }
}

BENCHMARK(RunCycle);
BENCHMARK(ConversionsOfACycle);
BENCHMARK(FloorOfACycle);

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
