#include "calc/cycle.h"

#include "calc/pages.h"
#include "numtext/numtext.h"

namespace uc3842 {

void DefaultEmptyFields(FieldStore& fields, std::initializer_list<std::string_view> controls) {
    for (std::string_view control : controls)
        if (fields.Text(control).empty()) fields.SetText(control, "0");
}

double ReadWorkingValue(const FieldStore& fields, std::string_view control) {
    return StoreDouble(ParseFieldNumber(fields.Text(control)));
}

void RunCycle(FieldStore& fields) {
    TransformerPowerPage(fields);
    CoreFluxPage(fields);
    FlybackPage(fields);
}

} // namespace uc3842
