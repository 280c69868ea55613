#pragma once
// An in-memory window for the cycle: the form's initial texts, with a record of every write.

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

inline MapFieldStore::MapFieldStore()
    : texts{{"Edit1", "0"},       {"Edit2", "0"},       {"Edit3", "0"},       {"Edit4", "0"},
            {"Edit5", "0"},       {"Edit7", "25"},      {"Edit8", "7640"},    {"Edit6", "260"},
            {"Edit11", "82"},     {"Edit12", "60"},     {"Edit13", "150"},    {"SpinEdit7", "25"},
            {"SpinEdit12", "92"}, {"SpinEdit1", "300"}, {"SpinEdit2", "350"}, {"SpinEdit3", "320"},
            {"SpinEdit4", "24"},  {"SpinEdit5", "2"},   {"SpinEdit6", "24"},  {"SpinEdit8", "800"},
            {"SpinEdit9", "25"},  {"SpinEdit10", "5"},  {"SpinEdit11", "761"}} {
    for (const auto& r : ResultFields) texts[r] = "0";
}

inline std::string MapFieldStore::Text(std::string_view control) const {
    auto it = texts.find(control);
    return it == texts.end() ? std::string("<no such field>") : it->second;
}

inline void MapFieldStore::SetText(std::string_view control, std::string_view text) {
    auto it = texts.find(control);
    if (it == texts.end()) throw std::logic_error("write to unknown field " + std::string(control));
    if (it->second == text) return;
    it->second = text;
    written.emplace_back(control);
}

} // namespace uc3842
