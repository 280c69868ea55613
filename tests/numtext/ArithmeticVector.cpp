/*
 * Runs one arithmetic operation given as a line of text and returns the line with its result and
 * flags added. ReplayVector splits off the operation's name, clears the flags, looks the name up
 * and takes the operands from a Reader, which consumes the rest of the line from left to right.
 * Outcome then joins the line, the value as Written formats it and the flags. The flags are shared
 * state of the backend, so they must be cleared before the operation and read before another one
 * runs.
 */
#include "ArithmeticVector.h"

#include "numtext/ArithmeticMpfr.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace uc3842::test {

std::string Written(Float80 v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, v.signExponent, v.significand);
    return text;
}
std::string Written(double d) {
    std::uint64_t bits;
    // Copying the bits keeps apart values that a decimal print could merge, such as NaNs with
    // different payloads; 1.0 gives 3FF0000000000000.
    std::memcpy(&bits, &d, sizeof bits);
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIX64, bits);
    return text;
}
std::string Written(std::int64_t i) {
    return std::to_string(i);
}

namespace {

// Reads the operands of a line one by one.
class Reader {
public:
    explicit Reader(std::string_view operands) : m_text(operands) {}
    Float80 Extended() {
        unsigned se = 0;
        std::uint64_t significand = 0;
        if (std::sscanf(Next().c_str(), "%4X:%16" SCNx64, &se, &significand) != 2) Fail();
        return {significand, static_cast<std::uint16_t>(se)};
    }
    double Double() {
        std::uint64_t bits = 0;
        if (std::sscanf(Next().c_str(), "%16" SCNx64, &bits) != 1) Fail();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::int64_t Integer() {
        std::int64_t i = 0;
        if (std::sscanf(Next().c_str(), "%" SCNd64, &i) != 1) Fail();
        return i;
    }

private:
    std::string Next() {
        while (!m_text.empty() && m_text.front() == ' ') m_text.remove_prefix(1);
        // For the last word find returns npos, which min turns into the length of what is left.
        const std::size_t end = std::min(m_text.find(' '), m_text.size());
        std::string word(m_text.substr(0, end));
        m_text.remove_prefix(end);
        if (word.empty()) Fail();
        return word;
    }
    [[noreturn]] static void Fail() { throw std::invalid_argument("an operand does not read"); }
    std::string_view m_text;
};

// The value is computed before this body starts, so the flags read here already include those the
// operation raised.
template <class T> std::string Outcome(std::string_view vector, T value) {
    char flags[8];
    std::snprintf(flags, sizeof flags, "%04X", static_cast<unsigned>(mpfrarith::TestFlags()));
    return std::string(vector) + " -> " + Written(value) + " " + flags;
}

} // namespace

std::string ReplayVector(std::string_view vector) {
    namespace m = mpfrarith;
    const std::size_t space = std::min(vector.find(' '), vector.size());
    const std::string_view op = vector.substr(0, space);
    Reader r(vector.substr(space));
    m::ClearFlags();
    using Binary = Float80 (*)(Float80, Float80);
    using Unary = Float80 (*)(Float80);
    // Each row sets one of the two pointers and leaves the other null, and that choice decides how
    // many operands are read.
    static constexpr struct {
        std::string_view name;
        Binary binary;
        Unary unary;
    } kOperations[] = {
        {"add", m::Add, nullptr},
        {"sub", m::Sub, nullptr},
        {"mul", m::Mul, nullptr},
        {"div", m::Div, nullptr},
        {"sqrt", nullptr, m::Sqrt},
        {"ln", nullptr, m::Ln},
        {"exp", nullptr, m::Exp},
        {"2^x-1", nullptr, m::TwoToXMinus1},
        {"rint", nullptr, m::RoundToIntegral},
        {"ceil", nullptr, m::Ceil},
    };
    for (const auto& operation : kOperations) {
        if (operation.name != op) continue;
        if (operation.binary != nullptr) {
            // Separate declarators are evaluated left to right, so a is the first operand on the
            // line. Two reads inside the call's argument list would have no fixed order, which
            // would matter for sub and div.
            const Float80 a = r.Extended(), b = r.Extended();
            return Outcome(vector, operation.binary(a, b));
        }
        return Outcome(vector, operation.unary(r.Extended()));
    }
    // The conversions stay out of the table because their operand or result is not a Float80.
    if (op == "toint64") return Outcome(vector, m::ToInt64(r.Extended()));
    if (op == "todouble") return Outcome(vector, m::ToDouble(r.Extended()));
    if (op == "fromint64") return Outcome(vector, m::FromInt64(r.Integer()));
    if (op == "fromdouble") return Outcome(vector, m::FromDouble(r.Double()));
    throw std::invalid_argument("no operation " + std::string(op));
}

} // namespace uc3842::test
