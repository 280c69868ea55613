#pragma once
// An in-memory window for the cycle: the form's initial texts, with a record of every write.

#include "calc/FieldStore.h"
#include "calc/PageTables.h"
#include "field/FormTable.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace uc3842 {

class MapFieldStore : public FieldStore {
public:
    MapFieldStore();

    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, std::string_view text) override;

    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> written; // controls whose text changed, in order
};

// The result fields of the three pages, in the order the cycle writes them.
inline const std::vector<std::string> ResultFields = [] {
    std::vector<std::string> names;
    for (const PageTable& page : PageTables())
        for (const ResultField& result : page.results) names.emplace_back(result.control);
    return names;
}();

// The input fields of the three pages, each page's in the order of its defaulting pass.
inline const std::vector<std::string> InputFields = [] {
    std::vector<std::string> names;
    for (const PageTable& page : PageTables())
        for (std::string_view input : page.defaulting) names.emplace_back(input);
    return names;
}();

// The form's initial texts.
inline MapFieldStore::MapFieldStore() {
    for (const FormControl& control : FormControls())
        if (control.kind != ControlKind::Note) texts.emplace(control.name, InitialText(control));
}

inline std::string MapFieldStore::Text(std::string_view control) const {
    auto it = texts.find(control);
    if (it == texts.end()) throw std::logic_error("read of unknown field " + std::string(control));
    return it->second;
}

inline void MapFieldStore::SetText(std::string_view control, std::string_view text) {
    auto it = texts.find(control);
    if (it == texts.end()) throw std::logic_error("write to unknown field " + std::string(control));
    if (it->second == text) return;
    it->second = text;
    written.emplace_back(control);
}

} // namespace uc3842
