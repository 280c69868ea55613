#pragma once
// The design checks' signs on the window: a hidden DesignSign beside each field that a check can
// name, in the free space right of the field's label; after each recalculation the signs of the
// warnings found show, with their messages as tooltips and as the fields' accessible descriptions,
// and every other sign hides.

#include "checks/DesignChecks.h"

#include <QHash>
#include <QString>

#include <vector>

class QLineEdit;
class QWidget;

namespace uc3842 {

class DesignSign;

class DesignSigns {
public:
    // `window` holds the pages with their fields and labels, by the form's names.
    explicit DesignSigns(QWidget& window);

    void Show(const std::vector<DesignWarning>& warnings);

    // The sign beside a field; null for a field that no check names.
    DesignSign* SignOf(const QString& field) const { return m_signs.value(field); }

private:
    struct Place {
        QLineEdit* field;
        DesignSign* sign;
    };
    QHash<QString, DesignSign*> m_signs;
    std::vector<Place> m_places;
};

} // namespace uc3842
