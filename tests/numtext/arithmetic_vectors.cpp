// arithmetic_vectors [count] [seed]: the MPFR backend's operations over `count` random and edge
// operands each (Operands.h), one line each with value and flags (ArithmeticVector.h). The
// reference that the browser edition's bridge to gmp-wasm (web/node/arithmetic.js) is held to.
#include "ArithmeticVector.h"
#include "Operands.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    uc3842::test::Operands draw(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    const auto emit = [](const char* op, auto operands) {
        std::string vector = op;
        std::apply([&vector](auto... o) { ((vector += " " + uc3842::test::Written(o)), ...); },
                   operands);
        std::puts(uc3842::test::ReplayVector(vector).c_str());
    };
    for (long i = 0; i < count; ++i) {
        for (const char* op : {"add", "sub", "mul", "div"}) emit(op, draw.Pair());
        if (i % 10 == 0) emit("mul", draw.ProductOnTheUnderflowBoundary());
        for (const char* op : {"sqrt", "rint", "ceil", "toint64", "todouble"})
            emit(op, std::tuple{draw.Any()});
        emit("fromint64", std::tuple{draw.Integer()});
        emit("fromdouble", std::tuple{draw.Double()});
        emit("ln", std::tuple{draw.Positive()});
        emit("2^x-1", std::tuple{draw.UnitInterval()});
        emit("exp", std::tuple{draw.ExpArgument()});
    }
    return std::ferror(stdout) ? 1 : 0;
}
