// One recalculation cycle over an in-memory window against its 23 parses and 13 result texts
// alone, and against its floor: those conversions, the field reads, the result writes and the
// four x87 function instructions (two logarithms, two exponentials) that no cycle can do without.

#include "MemoryFieldStore.h"
#include "calc/PageTables.h"
#include "calc/cycle.h"
#include "field/FormTable.h"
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
    uc3842::RunCycle(fields, NumberSettings); // results as a running window holds them
    for (auto _ : state) {
        uc3842::RunCycle(fields, NumberSettings);
        benchmark::ClobberMemory();
    }
}

// The names of the 23 input fields, in the order the cycle reads them.
std::vector<std::string_view> InputNames() {
    std::vector<std::string_view> names;
    for (const PageTable& page : PageTables())
        names.insert(names.end(), page.inputs.begin(), page.inputs.end());
    return names;
}

// The 13 results of the form's initial values, in the order the cycle writes them.
struct Result {
    std::string_view control;
    double value;
    int decimals;
};
std::vector<Result> DefaultResults() {
    const std::unique_ptr<FieldStore> store = bench::NewMemoryFieldStore();
    const TNumberSettings saved = NumberSettings;
    NumberSettings.ThousandsSeparator = U'\0'; // read back as they are shown
    uc3842::RunCycle(*store, NumberSettings);
    std::vector<Result> results;
    for (const PageTable& page : PageTables())
        for (const ResultField& field : page.results)
            results.push_back(
                {field.control,
                 arith::ToDouble(ParseFieldNumber(store->Text(field.control), NumberSettings)),
                 field.decimals});
    NumberSettings = saved;
    return results;
}

// The conversions of one cycle: every input text read once, every result shown once.
void ConversionsOfACycle(benchmark::State& state) {
    const std::unique_ptr<FieldStore> store = bench::NewMemoryFieldStore();
    const std::vector<Result> results = DefaultResults();
    std::vector<std::string> inputs;
    for (std::string_view name : InputNames()) inputs.push_back(store->Text(name));
    for (auto _ : state) {
        for (const std::string& t : inputs)
            benchmark::DoNotOptimize(ParseFieldNumber(t, NumberSettings));
        for (const Result& r : results)
            benchmark::DoNotOptimize(FormatFieldNumber(r.value, r.decimals, NumberSettings));
    }
}

// An input's initial value on the form.
template <class Table, class Inputs> long double InitialValue(double Inputs::*value) {
    const std::string_view name = ControlOf<Table>(value);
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
    const std::vector<Result> results = DefaultResults();
    // ln(f + 14) twice on the first page; e^(f / -17) and e^(f / -185) on the second.
    using T1 = TransformerPowerTable;
    using T2 = CoreFluxTable;
    const UncheckedExtended lnOperand = InitialValue<T1>(&T1::Inputs::f) + 14;
    const UncheckedExtended firstExpOperand = InitialValue<T2>(&T2::Inputs::f) / -17;
    const UncheckedExtended secondExpOperand = InitialValue<T2>(&T2::Inputs::f) / -185;
    constexpr std::string_view volume = ControlOf<T1>(&T1::Inputs::V);
    for (auto _ : state) {
        for (std::string_view name : inputNames) {
            benchmark::DoNotOptimize(fields.Text(name));
            benchmark::DoNotOptimize(ParseFieldNumber(fields.Text(name), NumberSettings));
        }
        benchmark::DoNotOptimize(fields.Text(volume));
        benchmark::DoNotOptimize(fields.Text(volume));
        for (const Result& r : results) {
            std::string text = FormatFieldNumber(r.value, r.decimals, NumberSettings);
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
