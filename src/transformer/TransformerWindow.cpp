/*
 * Turns the texts of the transformer window's fields and the flyback page's inputs into all that
 * the window shows. The number texts become Quantities that hold either a value or the reason for
 * having none; these and the chosen core's sizes go into one calculation, whose figures are then
 * formatted, checked against limits and gathered in a TransformerView. Positions in T::inputs tie
 * the texts, the read values and the fields together, and T::results fixes the order of the shown
 * results. Bad user input ends up as text in the view, while an inconsistent table or call order
 * throws std::logic_error.
 */
#include "transformer/TransformerWindow.h"

#include "calc/pages.h"
#include "checks/MessageFigures.h"
#include "cores/EBobbins.h"
#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "transformer/TransformerPickers.h"
#include "transformer/TransformerTexts.h"

#include <stdexcept>

namespace uc3842 {

namespace {

namespace t = transformer_texts;
using T = TransformerTable;

// The position found here serves both the TransformerTexts and WindowInputs::values, as both
// follow the order of T::inputs. The throw concerns a descriptor that is not in the table, which
// is a programming error and not something a user can type.
constexpr std::size_t IndexOf(const TransformerInput& input) {
    for (std::size_t i = 0; i < T::inputs.size(); ++i)
        if (T::inputs[i].control == input.control) return i;
    throw std::logic_error("not an input of the window");
}

// The window's own inputs read: each number as the pages read theirs (an empty text counts as
// "0"), or the error of its field.
struct WindowInputs {
    // Parallel to T::inputs. Entries of inputs that are not numbers, such as the core and the
    // material, keep their default Quantity; their texts are looked up by name in
    // ComputeTransformerWindow instead.
    std::array<Quantity, T::inputs.size()> values;
    std::vector<std::string_view> empty;
    // Holds the parser's own message; the reason stored in values for the same field is another
    // text, built from the field's label.
    std::vector<TransformerInputError> errors;

    const Quantity& operator[](const TransformerInput& input) const {
        return values[IndexOf(input)];
    }
};

// A field that cannot be read does not stop the loop: its slot gets a Quantity without a value and
// the next field is read, so one pass collects the errors of all number fields.
WindowInputs Read(const TransformerTexts& texts, const TNumberSettings& settings) {
    WindowInputs read;
    for (std::size_t i = 0; i < T::inputs.size(); ++i) {
        const TransformerInput& input = T::inputs[i];
        if (input.kind != TransformerInputKind::Number) continue;
        std::string_view text = texts[i];
        // An empty field is listed in empty but is no error: it goes on as zero, and whether zero
        // is acceptable is left to the calculation.
        if (text.empty()) {
            read.empty.push_back(input.control);
            text = "0";
        }
        try {
            // The conversion to double stays inside the try because it can fail on its own, for a
            // text that parses well but whose number is too large.
            read.values[i] = Quantity::Of(StoreDouble(ParseFieldNumber(text, settings)));
        } catch (const Exception& e) { // a text that is no number, or beyond the double range
            read.errors.push_back({input.control, e.Message()});
            read.values[i] =
                Quantity::None(std::string(t::kNotANumberBefore) + std::string(input.label) +
                               std::string(t::kNotANumberAfter));
            ClearFaultFlags(); // a number beyond the double range leaves the overflow flag
        }
    }
    return read;
}

std::string Quoted(std::string_view before, std::string_view name, std::string_view after) {
    return std::string(before) + std::string(name) + std::string(after);
}

// A wire's diameter with two decimals, three or four where the standard size has them.
std::string DiameterText(const Length& d, const TNumberSettings& settings) {
    // The tests imply units of 0.0001 mm. 7100 units give 0.71 with two decimals; 3550 is
    // divisible by 10 but not by 100 and gives 0.355; 3555 is not divisible by 10 and gives
    // 0.3555. No digit of the stored size is thus rounded away.
    const int decimals = d.units % 10 != 0 ? 4 : d.units % 100 != 0 ? 3 : 2;
    return FormatFieldNumber(d.Millimetres(), decimals, settings);
}

// Appends one row per call to the caller's vector, either a text or a reason. It keeps references
// to the vector and the settings, so both must outlive it, and the vector must be empty at the
// start because its size serves as the row counter.
class Results {
public:
    Results(std::vector<TransformerShown>& out, const TNumberSettings& settings)
        : m_out(out), m_settings(settings) {}

    void Number(const TransformerResult& result, const Quantity& q) {
        if (q.Holds())
            Put(result, FormatFieldNumber(q.value, result.decimals, m_settings), {});
        else
            Put(result, {}, q.reason);
    }
    // The quantity is a flag: exactly 1 means discontinuous conduction, another value continuous.
    void Mode(const TransformerResult& result, const Quantity& discontinuous) {
        if (discontinuous.Holds())
            Put(result, std::string(discontinuous.value == 1 ? T::kDiscontinuous : T::kContinuous),
                {});
        else
            Put(result, {}, discontinuous.reason);
    }
    // The order of the tests matters: without a chosen wire there is no diameter to print, so the
    // reason comes from the bare diameter; with a wire but no strand count it comes from the
    // count. Otherwise two strands of 0.355 mm read "2 × 0.355 mm", with the decimal mark of the
    // settings.
    void Wire(const TransformerResult& result, const Winding& w) {
        if (w.wire == nullptr) {
            Put(result, {}, w.bare.reason);
        } else if (!w.strands.Holds()) {
            Put(result, {}, w.strands.reason);
        } else {
            Put(result,
                FormatFieldNumber(w.strands.value, 0, m_settings) + " × " +
                    DiameterText(w.wire->bare, m_settings) + " mm",
                {});
        }
    }

private:
    // The number of rows already written is the index that the next row must have in T::results. A
    // row swapped or skipped in Show therefore throws at the first call that does not match,
    // instead of putting a figure under the wrong label. The bound is tested first so that a
    // surplus row does not read past the table.
    void Put(const TransformerResult& result, std::string text, std::string reason) {
        const std::size_t i = m_out.size();
        if (i >= T::results.size() || T::results[i].control != result.control)
            throw std::logic_error("result " + std::string(result.control) + " out of order");
        m_out.push_back({result.control, std::move(text), std::move(reason)});
    }
    std::vector<TransformerShown>& m_out;
    const TNumberSettings& m_settings;
};

// The calls follow T::results row by row. A new result has to be inserted at the same place here
// and in the table, or Put throws at run time.
void Show(const TransformerFigures& x, Results& r) {
    r.Number(T::Po, x.Po);
    r.Number(T::Pin, x.Pin);
    r.Number(T::Ur, x.Ur);
    r.Mode(T::modeUmin, x.atUmin.discontinuous);
    r.Mode(T::modeUmax, x.atUmax.discontinuous);
    r.Number(T::DUmin, x.atUmin.D);
    r.Number(T::DUmax, x.atUmax.D);
    r.Number(T::LbUmin, x.atUmin.LbMicro);
    r.Number(T::LbUmax, x.atUmax.LbMicro);
    r.Number(T::IpkUmin, x.atUmin.Ipk);
    r.Number(T::IpkUmax, x.atUmax.Ipk);
    r.Number(T::IprmsUmin, x.atUmin.Iprms);
    r.Number(T::IprmsUmax, x.atUmax.Iprms);
    r.Number(T::IspkUmin, x.atUmin.Ispk);
    r.Number(T::IspkUmax, x.atUmax.Ispk);
    r.Number(T::IsrmsUmin, x.atUmin.Isrms);
    r.Number(T::IsrmsUmax, x.atUmax.Isrms);
    r.Number(T::Np, x.Np);
    r.Number(T::Ns, x.Ns);
    r.Number(T::Naux, x.Naux);
    r.Number(T::ratio, x.ratio);
    r.Number(T::Bpk, x.BpkShown);
    r.Number(T::dB, x.dBShown);
    r.Number(T::AL, x.ALShown);
    r.Number(T::gap, x.gapShown);
    r.Number(T::skinDepth, x.deltaShown);
    r.Number(T::dPrimary, x.primary.dShown);
    r.Wire(T::wirePrimary, x.primary);
    r.Number(T::dSecondary, x.secondary.dShown);
    r.Wire(T::wireSecondary, x.secondary);
    r.Number(T::dAuxiliary, x.auxiliary.dShown);
    r.Wire(T::wireAuxiliary, x.auxiliary);
    r.Number(T::fill, x.fill);
    r.Number(T::R2, x.R2);
    r.Number(T::limitLow, x.limitLow);
    r.Number(T::limitHigh, x.limitHigh);
    r.Number(T::Pv, x.PvShown);
    r.Number(T::Pcore, x.Pcore);
    r.Number(T::MLT, x.MLTShown);
    r.Number(T::Rp, x.primary.RShown);
    r.Number(T::Rs, x.secondary.RShown);
    r.Number(T::Raux, x.auxiliary.RShown);
    r.Number(T::Pcu, x.Pcu);
    r.Number(T::Ptotal, x.Ptotal);
    r.Number(T::At, x.AtShown);
    r.Number(T::dT, x.dT);
    r.Number(T::allowed, x.allowed);
    r.Number(T::etaTransformer, x.etaTransformerShown);
}

// A computed figure against a limit: both with the figure's field's decimals, or as many more
// as tell them apart.
std::pair<std::string, std::string> AgainstLimit(double value, double limit, int decimals,
                                                 const TNumberSettings& settings) {
    constexpr int kMost = 6;
    // Keeps a message from saying that 0.50 is above 0.50: for 0.503 against 0.5 with two decimals
    // both texts are equal, so a third is added and they become 0.503 and 0.500. Equal numbers
    // would never differ, hence the test on the values, and six decimals end the search for nearly
    // equal ones.
    while (decimals < kMost && value != limit &&
           FormatFieldNumber(value, decimals, settings) ==
               FormatFieldNumber(limit, decimals, settings))
        ++decimals;
    return {FormatFieldNumber(value, decimals, settings),
            FormatFieldNumber(limit, decimals, settings)};
}

// Each check first asks whether its figures hold, so a figure that shows a reason raises no
// warning. The checks are independent and their order is the order of the warnings in the view; a
// control gets at most one. The frequency is in kHz, and every control warned about has to be
// listed in kCheckedFields.
void Warn(const TransformerFigures& x, const WindowInputs& in, const Ferrite* ferrite,
          double frequency, const TNumberSettings& settings, std::vector<DesignWarning>& out) {
    const MessageFigures figure(settings);
    // D above 0.5 in continuous conduction at Umin.
    const OperatingPoint& low = x.atUmin;
    // A flag of 0 is continuous conduction. A duty cycle of exactly 0.5 passes without a warning.
    if (low.discontinuous.Holds() && low.discontinuous.value == 0 && low.D.Holds() &&
        low.D.value > 0.5) {
        const auto [d, half] = AgainstLimit(low.D.value, 0.5, T::DUmin.decimals, settings);
        out.push_back({T::DUmin.control,
                       "Střída " + d + " při Umin ve spojitém proudu je nad " + half +
                           ": proudová smyčka potřebuje kompenzaci sklonu a UC3844 střídu nad "
                           "50 % nedovolí"});
    }
    // Saturation.
    if (x.BpkShown.Holds() && in[T::Bsat].Holds() && x.BpkShown.value > in[T::Bsat].value) {
        // Both figures are in mT, the shown peak and the field's saturation value, so they are
        // compared without scaling.
        const auto [bsat, bpk] = figure.Pair(in[T::Bsat].value, x.BpkShown.value, 0, false);
        out.push_back({T::Bpk.control, "Špičková indukce Bpk " + bpk +
                                           " mT je nad sycením materiálu při 100 °C " + bsat +
                                           " mT: jádro se přesytí"});
    }
    // The gap.
    if (x.gap.Holds()) {
        // The gap is computed in metres; 0.0005 m becomes 0.5 mm for the message.
        const double lg = x.gap.value * 1000;
        // Covers a zero gap as well as a negative one, and the negated form would also catch a
        // NaN, which must not reach the comparison with le below.
        if (!(x.gap.value > 0)) {
            out.push_back(
                {T::gap.control, "Vzduchová mezera vychází " + figure(lg, T::gap.decimals) +
                                     " mm: jádro ani bez mezery nedosáhne s " + figure(x.Np.value) +
                                     " závity indukčnosti Lp " + figure(x.Lp.value * 1000000) +
                                     " µH; přidejte závity nebo zvolte materiál s vyšší "
                                     "permeabilitou"});
        } else if (x.gapShown.Holds() && x.le.Holds() && x.gap.value > x.le.value / 10) {
            // The condition compares metres, the message needs millimetres: le/10 in mm is le ·
            // 1000 / 10, hence the factor 100. For le = 0.078 m the limit shown is 7.8 mm.
            const auto [g, tenth] =
                AgainstLimit(x.gapShown.value, x.le.value * 100, T::gap.decimals, settings);
            out.push_back(
                {T::gap.control, "Vzduchová mezera " + g + " mm je větší než le/10 = " + tenth +
                                     " mm: rozptylové pole u mezery převládne a indukčnost bude "
                                     "nižší, než vychází"});
        }
    }
    // The fill.
    if (x.fill.Holds() && x.fill.value > 100) {
        // The higher limit is tested first so that only one message appears: 120 % gives this one,
        // while 85 % and exactly 100 % fall to the milder one below.
        const auto [f, all] = AgainstLimit(x.fill.value, 100, T::fill.decimals, settings);
        out.push_back({T::fill.control,
                       "Plnění okna " + f + " % je nad " + all + " %: vinutí se do okna nevejdou"});
    } else if (x.fill.Holds() && x.fill.value > 70) {
        const auto [f, most] = AgainstLimit(x.fill.value, 70, T::fill.decimals, settings);
        out.push_back({T::fill.control, "Plnění okna " + f + " % je nad " + most +
                                            " %: vinutí půjde navinout jen obtížně"});
    }
    // The lowest current limit below the peak current.
    if (x.limitLow.Holds() && x.IpkMax.Holds() && x.limitLow.value < x.IpkMax.value) {
        // The limit is compared with the largest primary peak current, not with that of one input
        // voltage. A limit of 1.8 A against a peak of 2 A warns; equal currents do not.
        const auto [limit, peak] =
            AgainstLimit(x.limitLow.value, x.IpkMax.value, T::limitLow.decimals, settings);
        out.push_back(
            {T::limitLow.control, "Nejnižší proudová mez " + figure(0.9, 1) + " V / R2 = " + limit +
                                      " A je pod špičkovým proudem primáru " + peak +
                                      " A: UC3842 omezí výstup dřív, než měnič dodá plný výkon"});
    }
    // The frequency outside the fit of the material's law.
    if (ferrite != nullptr && x.Pcore.Holds()) {
        // The fit's bounds are in Hz, so the frequency is scaled by 1000 before the comparison.
        // With a fit from 25000 to 200000 Hz, 250 kHz becomes 250000 and warns; so does 20 kHz,
        // unless the lowest bound is the 1 Hz placeholder, when only the upper bound is tested and
        // named.
        const double lowest = ferrite->fitLowest.Value(), highest = ferrite->fitHighest.Value();
        const bool lowerGiven = lowest > 1; // a lowest of 1 Hz: the source gives none
        const double f = frequency * 1000;
        if (f > highest || (lowerGiven && f < lowest)) {
            const std::string range = lowerGiven
                                          ? "mimo rozsah " + figure(lowest / 1000) + " až " +
                                                figure(highest / 1000) + " kHz, pro který"
                                          : "nad " + figure(highest / 1000) + " kHz, do které";
            out.push_back({T::Pcore.control, "Frekvence " + figure(frequency) + " kHz je " + range +
                                                 " je proložen ztrátový zákon materiálu " +
                                                 ferrite->name +
                                                 ": ztráty v jádře jsou jen hrubý odhad"});
        }
    }
    // The transformer's share of the losses that the efficiency allows.
    if (x.Ptotal.Holds() && x.allowed.Holds() && x.Ptotal.value > x.allowed.value / 2) {
        // With 8 W of allowed losses the warning starts above 4 W.
        const auto [p, half] =
            AgainstLimit(x.Ptotal.value, x.allowed.value / 2, T::Ptotal.decimals, settings);
        out.push_back({T::Ptotal.control, "Ztráty transformátoru " + p + " W jsou nad polovinou (" +
                                              half + " W) ztrát, které měniči dovoluje účinnost " +
                                              figure(in[T::eta].value) + " %"});
    }
    // The temperature rise.
    if (x.dT.Holds() && x.dT.value > 60) {
        // As with the fill, the higher limit comes first: a rise of 65 K gives only this message,
        // 50 K only the next. At the 60 °C ambient named there, a rise of 40 K means 100 °C.
        const auto [dt, most] = AgainstLimit(x.dT.value, 60, T::dT.decimals, settings);
        out.push_back({T::dT.control, "Oteplení " + dt + " K je nad " + most +
                                          " K: transformátor bude příliš horký, zvětšete jádro "
                                          "nebo snižte ztráty"});
    } else if (x.dT.Holds() && x.dT.value > 40) {
        const auto [dt, most] = AgainstLimit(x.dT.value, 40, T::dT.decimals, settings);
        out.push_back({T::dT.control, "Oteplení " + dt + " K je nad " + most +
                                          " K: při teplotě okolí 60 °C bude vinutí teplejší, než "
                                          "dovoluje běžná izolace třídy A"});
    }
}

// Which winding space the figures use.
std::string WindingSpaceLine(const ECore* core, std::string_view coreName,
                             const TransformerTexts& texts, const TNumberSettings& settings) {
    // Must come before WindingSpaceOf, which is given the dereferenced core.
    if (core == nullptr)
        return Quoted("Jádro „", coreName,
                      "“ není v katalogu: prostor pro vinutí bw a hw je zadán ručně");
    const WindingSpace space = WindingSpaceOf(*core);
    const std::string decimal = DecimalText(settings);
    const std::string sizes =
        "bw " + space.width.Text(decimal) + " mm, hw " + space.height.Text(decimal) + " mm";
    std::string line =
        space.bobbin != nullptr
            ? "Prostor pro vinutí z kostry " + space.bobbin->name + " jádra " + core->name + ": " +
                  sizes
            : "Jádro " + core->name +
                  " nemá v katalogu kostru: prostor pro vinutí je odvozen z okna jádra, bw = (E − "
                  "F)/2 − 2 mm, hw = 2D − 2 mm: " +
                  sizes;
    // The fields are compared with the catalogue's fills as texts, not as numbers, so the same
    // size written with another number of decimals counts as entered by hand. Fills of other
    // fields are ignored, and one differing field is enough for the addition.
    for (const TransformerFill& fill : TransformerCoreFills(*core, settings))
        if ((fill.control == T::bw.control || fill.control == T::hw.control) &&
            texts[IndexOf(*FindTransformerInput(fill.control))] != fill.text)
            return line + "; pole bw a hw jsou ale zadána ručně";
    return line;
}

// The controls that Warn can attach a warning to. A warning on a further control needs its entry
// here too, as TransformerCheckedFields hands out this list.
constexpr std::string_view kCheckedFields[] = {
    T::DUmin.control,    T::Bpk.control,   T::gap.control,    T::fill.control,
    T::limitLow.control, T::Pcore.control, T::Ptotal.control, T::dT.control};

} // namespace

TransformerTexts InitialTransformerTexts(const TNumberSettings& settings) {
    TransformerTexts texts;
    for (std::size_t i = 0; i < T::inputs.size(); ++i)
        texts[i] = TransformerInitialText(T::inputs[i], settings);
    return texts;
}

// Copies the raw texts by control name, pickers included. Nothing is parsed here, so a bad number
// surfaces only in Read.
TransformerTexts TransformerTextsOf(const FieldStore& fields) {
    TransformerTexts texts;
    for (std::size_t i = 0; i < T::inputs.size(); ++i) texts[i] = fields.Text(T::inputs[i].control);
    return texts;
}

// The pointer leads into results and is valid only while that vector stays unchanged. Null means
// that no row has this control, which is so for every control when page 3 could not be read.
const TransformerShown* TransformerView::Result(std::string_view control) const {
    for (const TransformerShown& shown : results)
        if (shown.control == control) return &shown;
    return nullptr;
}

// With a null page3 the view carries only the flag and the status line. That line says that the
// last valid design stays, so a caller has to keep the earlier figures itself and not replace them
// with this view's empty results.
TransformerView ComputeTransformerWindow(const FlybackTable::Inputs* page3,
                                         const TransformerTexts& texts,
                                         const TNumberSettings& settings) {
    TransformerView view;
    if (page3 == nullptr) {
        view.pageThreeError = true;
        view.statusLine = t::kPageThreeError;
        return view;
    }
    const WindowInputs read = Read(texts, settings);
    view.emptyInputs = read.empty;
    view.inputErrors = read.errors;

    TransformerInputs in;
    in.page3 = *page3;
    // Fields that could not be read go in as quantities without a value, so the calculation runs
    // even when Read reported errors.
    in.eta = read[T::eta];
    in.Ae = read[T::Ae];
    in.le = read[T::le];
    in.Ve = read[T::Ve];
    in.bw = read[T::bw];
    in.hw = read[T::hw];
    in.Bmax = read[T::Bmax];
    in.J = read[T::J];
    in.Iaux = read[T::Iaux];
    in.m = read[T::margin];
    in.mu = read[T::mu];
    in.Bsat = read[T::Bsat];
    in.k = read[T::k];
    in.alpha = read[T::alpha];
    in.beta = read[T::beta];
    const std::string& coreName = texts[IndexOf(T::core)];
    const ECore* core = FindECore(coreName);
    if (core != nullptr) {
        // The column and core sizes come from the catalogue, while bw and hw above come from the
        // fields. A winding space typed by hand is thus used in the figures, but it does not alter
        // the sizes of the core.
        const WindingSpace space = WindingSpaceOf(*core);
        in.cw = Quantity::Of(space.columnWidth.Millimetres());
        in.cd = Quantity::Of(space.columnDepth.Millimetres());
        in.A = Quantity::Of(core->A.Millimetres());
        in.B = Quantity::Of(core->B.Millimetres());
        in.C = Quantity::Of(core->C.Millimetres());
    } else {
        // An unknown core does not end the calculation: its five sizes share one reason that names
        // the core.
        in.cw = in.cd = in.A = in.B = in.C =
            Quantity::None(Quoted(t::kNoCoreBefore, coreName, t::kNoCoreAfter));
    }
    const std::string& materialName = texts[IndexOf(T::material)];
    // The entry serves only the frequency check and the material line. The loss law takes k, α and
    // β from the fields, so an unknown material does not prevent the losses from being computed.
    const Ferrite* ferrite = FindFerrite(materialName);

    view.figures = ComputeTransformerFigures<UncheckedExtended>(in);
    // Clears whatever fault flags the arithmetic left, before any figure is formatted.
    ClearFaultFlags();
    // view.results is still empty here, as the row check in Put requires.
    Results results(view.results, settings);
    Show(view.figures, results);
    Warn(view.figures, read, ferrite, page3->f, settings, view.warnings);
    view.windingSpace = WindingSpaceLine(core, coreName, texts, settings);
    // For a known material the line stays empty, and TransformerViewText then leaves it out.
    if (ferrite == nullptr)
        view.materialLine = Quoted("Materiál „", materialName,
                                   "“ není v tabulce feritů: k, α a β jsou zadány ručně a rozsah "
                                   "frekvencí, pro který zákon platí, není známý");
    view.coreLossNote = t::kCoreLossNote;
    view.copperLossNote = t::kCopperLossNote;
    return view;
}

// All or nothing: one unreadable field gives nullopt and not a partly filled set, which the
// overload below passes on as a null page3.
std::optional<FlybackTable::Inputs> ReadPageThree(const FieldStore& fields,
                                                  const TNumberSettings& settings) {
    // The texts as the defaulting pass leaves them, whether or not the cycle came to page 3.
    class Defaulted : public FieldStore {
    public:
        explicit Defaulted(const FieldStore& fields) : m_fields(fields) {}
        // An empty text becomes "0", the same rule that Read applies to the window's own fields.
        std::string Text(std::string_view control) const override {
            std::string text = m_fields.Text(control);
            return text.empty() ? "0" : text;
        }
        // Does nothing on purpose of the wrapper's role: reading page 3 must leave the fields'
        // store as it was.
        void SetText(std::string_view, std::string_view) override {}

    private:
        const FieldStore& m_fields;
    };
    try {
        // The temporary wrapper lives until the end of this statement and the inputs are returned
        // by value, so nothing refers to it afterwards.
        return ReadInputs<FlybackTable, Extended>(Defaulted(fields), settings);
    } catch (const Exception&) {
        ClearFaultFlags(); // a number beyond the double range leaves the overflow flag
        return std::nullopt;
    }
}

TransformerView ComputeTransformerWindow(const FieldStore& fields,
                                         const TNumberSettings& settings) {
    // The optional stays in this scope because the call below receives a pointer to its content.
    const std::optional<FlybackTable::Inputs> page3 = ReadPageThree(fields, settings);
    return ComputeTransformerWindow(page3 ? &*page3 : nullptr, TransformerTextsOf(fields),
                                    settings);
}

// The span refers to a constant array with static storage, so it stays valid for the whole run.
std::span<const std::string_view> TransformerCheckedFields() {
    return kCheckedFields;
}

// One line per item in a fixed order, empty parts left out. The two notes on the losses are not
// included, and pageThreeError shows only through the status line.
std::string TransformerViewText(const TransformerView& view) {
    std::string text;
    // Appends its parts at once, so the temporary strings passed to it below need to live only for
    // the call.
    const auto line = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        text.append(a).append(b).append(c).push_back('\n');
    };
    if (!view.statusLine.empty()) line("status=", view.statusLine);
    for (std::string_view control : view.emptyInputs) line("empty ", control);
    for (const auto& e : view.inputErrors) line("error ", e.control, "=" + e.message);
    for (const auto& r : view.results) {
        // An empty reason marks a figure with a value, written as control=text; otherwise the line
        // reads control!reason, so the mark alone tells the two apart.
        if (r.reason.empty())
            line(r.control, "=", r.text);
        else
            line(r.control, "!", r.reason);
    }
    for (const auto& w : view.warnings) line("warning ", w.control, "=" + w.message);
    if (!view.windingSpace.empty()) line("space=", view.windingSpace);
    if (!view.materialLine.empty()) line("material=", view.materialLine);
    return text;
}

} // namespace uc3842
