// The MPFR backend over gmp-wasm, one operation at a time (tests/numtext/ArithmeticVector.h), for
// the Node test that holds the bridge to native MPFR's values and flags. Not part of the page.

#include "ArithmeticVector.h"

#include <emscripten/bind.h>

#include <stdexcept>
#include <string>

namespace {

std::string Replay(const std::string& vector) {
    try {
        return uc3842::test::ReplayVector(vector);
    } catch (const std::invalid_argument& e) {
        return std::string("error: ") + e.what();
    }
}

} // namespace

EMSCRIPTEN_BINDINGS(uc3842_arithmetic_probe) {
    emscripten::function("replay", &Replay);
}
