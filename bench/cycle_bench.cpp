// One recalculation cycle over an in-memory window against its 23 parses and 13 result texts
// alone, and against its floor: those conversions, the field reads, the result writes and the
// four x87 function instructions (two logarithms, two exponentials) that no cycle can do without.

#include "MemoryFieldStore.h"
#include "app/FormTable.h"
#include "calc/cycle.h"
#include "numtext/numtext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace uc3842;

void RunCycle(benchmark::State& state) {
    const std::unique_ptr<FieldStore> store = bench::NewMemoryFieldStore();
    FieldStore& fields = *store;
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

// The 13 results of the form's initial values, in the order the cycle writes them.
struct Result {
    std::string_view control;
    double value;
    int decimals;
};
const Result kResults[] = {{"Edit9", 59.6, 1},   {"Edit14", 2.37, 2}, {"Edit10", 0.19, 2},
                           {"Edit18", 761.0, 1}, {"Edit24", 53.4, 1}, {"Edit15", 3380, 0},
                           {"Edit16", 12.1, 2},  {"Edit17", 1.0, 2},  {"Edit21", 2.28, 2},
                           {"Edit20", 11.42, 2}, {"Edit19", 94, 0},   {"Edit23", 474, 0},
                           {"Edit22", 0.44, 2}};

// The conversions of one cycle: every input text read once, every result shown once.
void ConversionsOfACycle(benchmark::State& state) {
    const std::unique_ptr<FieldStore> store = bench::NewMemoryFieldStore();
    std::vector<std::string> inputs;
    for (std::string_view name : InputNames()) inputs.push_back(store->Text(name));
    for (auto _ : state) {
        for (const std::string& t : inputs) benchmark::DoNotOptimize(ParseFieldNumber(t));
        for (const Result& r : kResults)
            benchmark::DoNotOptimize(FormatFieldNumber(r.value, r.decimals));
    }
}

// A field's initial value on the form.
long double InitialValue(std::string_view name) {
    for (const FormControl& control : FormControls())
        if (control.name == name) return control.initial;
    return 0;
}

// What a cycle cannot do without: its conversions, its field reads (every input twice, Edit8
// twice more), its 13 result writes and its two logarithms and two exponentials, of the operands
// the cycle takes them of (the time of these instructions depends on the operand). Without the
// writes, the floor the cycle was first held against.
void FloorOfACycle(benchmark::State& state, bool writeResults) {
    const std::unique_ptr<FieldStore> store = bench::NewMemoryFieldStore();
    FieldStore& fields = *store;
    const std::vector<std::string_view> inputNames = InputNames();
    // ln(f + 14) twice on the first page; e^(f / -17) and e^(f / -185) on the second.
    const UncheckedExtended lnOperand = InitialValue("Edit7") + 14;
    const UncheckedExtended firstExpOperand = InitialValue("SpinEdit7") / -17;
    const UncheckedExtended secondExpOperand = InitialValue("SpinEdit7") / -185;
    for (auto _ : state) {
        for (std::string_view name : inputNames) {
            benchmark::DoNotOptimize(fields.Text(name));
            benchmark::DoNotOptimize(ParseFieldNumber(fields.Text(name)));
        }
        benchmark::DoNotOptimize(fields.Text("Edit8"));
        benchmark::DoNotOptimize(fields.Text("Edit8"));
        for (const Result& r : kResults) {
            std::string text = FormatFieldNumber(r.value, r.decimals);
            if (writeResults)
                fields.SetText(r.control, text);
            else
                benchmark::DoNotOptimize(text);
        }
        benchmark::DoNotOptimize(Ln(lnOperand).Value());
        benchmark::DoNotOptimize(Ln(lnOperand).Value());
        benchmark::DoNotOptimize(Exp(firstExpOperand).Value());
        benchmark::DoNotOptimize(Exp(secondExpOperand).Value());
    }
}

BENCHMARK(RunCycle);
BENCHMARK(ConversionsOfACycle);
BENCHMARK_CAPTURE(FloorOfACycle, WithWrites, true);
BENCHMARK_CAPTURE(FloorOfACycle, WithoutWrites, false);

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
