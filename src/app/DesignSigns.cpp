/*
 * Places one sign beside each field a check can name, then lets Show refresh those signs from a
 * list of warnings. Construction looks the fields and labels up by name, so the window's pages
 * must be built first, and a name without a table row or widget ends it with an exception. Only
 * pointers are kept, so the widgets must still exist whenever Show runs.
 */
#include "app/DesignSigns.h"

#include "field/FormTable.h"
#include "ui/DesignSign.h"
#include "ui/QtText.h"
#include "ui/ResultField.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>
#include <string>

namespace uc3842 {

namespace {

const FormControl& ControlNamed(std::string_view name) {
    for (const FormControl& control : FormControls())
        if (control.name == name) return control;
    throw std::invalid_argument("no field named " + std::string(name));
}

// The gap between a label's caption and the sign after it.
constexpr int kGap = 4;

} // namespace

DesignSigns::DesignSigns(QWidget& window) {
    for (std::string_view name : CheckedFields()) {
        const FormControl& control = ControlNamed(name);
        auto* field = window.findChild<QLineEdit*>(FromUtf8(name));
        auto* label = window.findChild<QLabel*>(FromUtf8(control.label));
        if (!field || !label) throw std::logic_error("no field or label " + std::string(name));
        // A label at x = 10 that is 100 wide puts the sign at x = 114.
        auto* sign = new DesignSign(field->parentWidget());
        sign->setObjectName(FromUtf8(name) + QStringLiteral("Sign"));
        // Centred on the field's row, right of its label's caption.
        sign->move(label->x() + label->width() + kGap,
                   field->y() + (field->height() - DesignSign::kHeight) / 2);
        m_signs.insert(field->objectName(), sign);
        m_places.push_back({field, sign});
    }
}

void DesignSigns::Show(const std::vector<DesignWarning>& warnings) {
    const std::vector<DesignWarning> byField = WarningsByField(warnings);
    for (const Place& place : m_places) {
        QString message;
        // A field no warning names keeps the empty message, which clears its previous warning.
        for (const DesignWarning& warning : byField)
            if (FromUtf8(warning.control) == place.field->objectName())
                message = FromUtf8(warning.message);
        place.sign->Show(message);
        DescribeWarning(place.field, message);
    }
}

} // namespace uc3842
