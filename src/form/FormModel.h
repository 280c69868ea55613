#pragma once
// The form apart from any toolkit: every input field's control (made once, with its field's
// rules), the result fields' texts, the recalculation with the design checks, the core pickers
// and the design as a document. The desktop's window and the browser edition's page each hold
// one and only show what it answers; it is the one FieldStore the cycle runs over.
//
//   event (key, paste, step, undo) ──▶ Control(name) ──▶ the front end shows the field's answer
//   tick ──▶ Recalculate ──▶ the fields it wrote, the error for the report, the warnings
//   pick, open ──▶ PickCore, Open ──▶ the fields they gave texts (each one undo step)

#include "calc/FieldStore.h"
#include "checks/DesignChecks.h"
#include "cores/CorePick.h"
#include "design/DesignText.h"
#include "design/PrintSheet.h"
#include "field/FieldControl.h"
#include "numtext/numtext.h"
#include "transformer/TransformerDrawing.h"
#include "transformer/TransformerPickers.h"
#include "transformer/TransformerWindow.h"

#include <array>
#include <exception>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct FormInput {
    std::string_view name; // the control's name (FormControls())
    FieldControl control;
};

// What a recalculation did.
struct Recalculation {
    std::vector<std::string_view> changed; // the fields whose text the cycle wrote, in order
    std::exception_ptr error;              // the cycle's error, for the report; null for none
    std::vector<DesignWarning> warnings;   // one message for each field that has any
    // The transformer design window's own inputs whose text is no number, each with its parse
    // message: a sign beside the field, never the report.
    std::vector<DesignWarning> inputErrors;
};

// What opening a design did.
struct DesignOpening {
    bool opened = false;                   // the fields now hold the design (or the initial one)
    std::vector<std::string_view> changed; // the input fields given another text
    std::string notice;                    // what the reading could not take (UTF-8); or empty
    // The document's message about it (UTF-8): a file that is no design, or one read in part
    // that a save will not overwrite unasked; empty for none.
    std::string message;
};

// The fields of the pages and of the transformer design window (transformer/TransformerTable.h):
// the window's inputs are input fields like the pages' (its core and material by name), its
// results result fields; a result that cannot be computed holds the reason in its place.
class FormModel final : public FieldStore {
public:
    // `settings`: the number settings of the texts the form starts with (the window's core and
    // material figures are written in its decimal separator).
    explicit FormModel(const TNumberSettings& settings);
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    // ---- The fields.
    std::span<FormInput> Inputs() { return m_inputs; }
    std::span<const FormInput> Inputs() const { return m_inputs; }
    // The input field's control; null for any other name.
    FieldControl* Control(std::string_view name);
    const FieldControl* Control(std::string_view name) const;
    // A result field's text; throws std::invalid_argument for any other name.
    const std::u16string& ResultText(std::string_view name) const;

    // FieldStore: UTF-8, a lone surrogate read as "?". A text the cycle sets into an input field
    // is set from outside the user's edits (its history is emptied).
    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, std::string_view text) override;

    // ---- The recalculation: the cycle, then the design checks of what it computed, also when
    // an error ends it part way.
    Recalculation Recalculate(const TNumberSettings& settings);
    // The warnings of the last recalculation, each on its own, in the checks' order.
    const std::vector<DesignWarning>& Warnings() const { return m_warnings; }

    // ---- The transformer design window, as the last recalculation left it: its lines (the
    // winding space, page 3's error) and its figures for the drawing.
    const TransformerView& Transformer() const { return m_transformer; }
    // The window's core and material pickers: the name into the picker's field and the figures
    // into the fields they fill, each one undo step of its own field; the fields changed.
    std::vector<std::string_view> PickTransformerCore(const ECore& core,
                                                      const TNumberSettings& settings);
    std::vector<std::string_view> PickMaterial(const Ferrite& ferrite,
                                               const TNumberSettings& settings);

    // ---- The core pickers (pages with HasCorePicker).
    // Fills the page's core fields, each one undo step of its own field: the fields changed.
    std::vector<std::string_view> PickCore(int page, const ECore& core,
                                           const TNumberSettings& settings);
    // The core that the page's design still is; null once a filled field holds another text.
    const ECore* PickedCore(int page);

    // ---- The design as a document.
    Design CurrentDesign() const;
    // The design every input field starts with.
    const Design& InitialFields() const { return m_initial; }
    // A design file's bytes or a link's fragment read against this form's fields.
    DesignReading ReadFile(std::string_view bytes) const;
    DesignReading ReadLink(std::string_view fragment) const;
    // The present design as a file's text and as a link's fragment (without "#").
    std::string File() const;
    std::string Fragment() const;
    // The fields differ from the design last saved or opened (at start, from the initial one).
    bool IsModified() const;
    // The document's name as the user knows it (a file's name); empty for a design never saved.
    const std::u16string& DocumentName() const { return m_documentName; }
    // "UC3842...", the document's name after a dash, and " *" while modified (UTF-8).
    std::string Title() const;
    // Whether saving must ask for a file: none yet, or the one opened was read in part and
    // saving over it would lose what was skipped.
    bool SaveAsks() const { return m_documentName.empty() || m_readInPart; }
    // The present design was saved as `name`.
    void Saved(std::u16string name);
    // Opens what was read: a design file's (`name`: the file's) or a link's. Each field that
    // changes is an edit of its own that its undo takes back; with `asEdits` false (a page that
    // opens at a link) the fields start with the texts instead. A file that is no design
    // changes nothing and says why; a link that is none opens the initial design.
    DesignOpening Open(const DesignReading& reading, std::u16string name = {}, bool asEdits = true);

    // The printed sheet of the present texts and the last recalculation's warnings.
    // `settings`: the drawings' figures' separators.
    PrintSheet Sheet(std::string_view sourceLabel, std::string source, std::string date,
                     const TNumberSettings& settings) const;

private:
    FormInput* Find(std::string_view name);
    const FormInput* Find(std::string_view name) const;
    std::u16string& Result(std::string_view name);
    void Note(std::string_view name);
    std::vector<std::string_view> Fill(const std::vector<TransformerFill>& fills);
    void RecalculateTransformer(const TNumberSettings& settings);

    std::vector<FormInput> m_inputs;
    std::map<std::string_view, std::u16string, std::less<>> m_results;
    std::vector<std::string_view> m_changed; // written since the last recalculation's answer
    std::vector<DesignWarning> m_warnings;
    TransformerView m_transformer;
    Design m_initial;
    std::array<CorePick, 2> m_picks{CorePick(0), CorePick(1)};
    Design m_saved;
    std::u16string m_documentName;
    bool m_readInPart = false;
};

} // namespace uc3842
