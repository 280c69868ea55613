#pragma once
// An in-memory window for the cycle: the form's initial texts, with a record of every write.

#include "app/FormTable.h"
#include "calc/FieldStore.h"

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
inline const std::vector<std::string> ResultFields = {
    "Edit9",  "Edit14", "Edit10", "Edit18", "Edit24", "Edit15", "Edit16",
    "Edit17", "Edit21", "Edit20", "Edit19", "Edit23", "Edit22"};

// The form's initial texts: each input field's initial value, "0" in every result field.
inline MapFieldStore::MapFieldStore() {
    for (const FormControl& control : FormControls()) {
        if (control.kind == ControlKind::Input)
            texts.emplace(control.name, std::to_string(control.initial));
        else if (control.kind == ControlKind::Result)
            texts.emplace(control.name, "0");
    }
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
