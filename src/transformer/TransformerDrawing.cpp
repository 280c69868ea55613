/*
 * Turns the computed figures of one input voltage into polylines, labels and a spoken description.
 * DrawPeriod first makes sure that the figures it draws have values, and otherwise returns only
 * the reason. Then a Drawing, which writes straight into the result, maps times and values to
 * logical coordinates, and the panels, curves and time axis are added through it in turn.
 */
#include "transformer/TransformerDrawing.h"

#include <algorithm>
#include <initializer_list>

namespace uc3842 {

namespace {

using Kind = DrawingLine::Kind;
using Anchor = DrawingLabel::Anchor;

// The plot's frame: three panels one above the other over one time axis, the title a line
// above the first panel's caption.
constexpr double kLeft = 84, kRight = PeriodDrawing::kWidth - 20;
// The tops are 132 apart: 100 of panel and 32 of gap, which holds the next panel's caption, 14
// above its top. The last panel ends at 408, just above the time axis at 420.
constexpr double kPanelTop[] = {44, 176, 308};
constexpr double kPanelHeight = 100;
constexpr double kAxisBottom = 420;

struct Panel {
    const char* caption;
    const char* axis; // its quantity and unit
    const char* unit;
    double high; // the largest value of the panel's scale
};

// Where `v` lies between 0 and `high`, held within them (figures of any size, a scale of none).
double Share(double v, double high) {
    // A scale of 0 is no special case: 0 / 0 is NaN, which fails the comparison below and gives 0,
    // and a positive `v` over 0 is infinite and is held to 1.
    const double share = v / high;
    return share >= 0 ? std::min(share, 1.0) : 0; // NaN too
}

// Holds references to the drawing and the settings, so it must not outlive either.
class Drawing {
public:
    Drawing(PeriodDrawing& d, double period, const TNumberSettings& settings)
        : m_d(d), m_period(period), m_settings(settings) {}

    // With a period of 10 us, 2.5 us lies at 84 + 536 * 0.25 = 218.
    double X(double us) const { return kLeft + (kRight - kLeft) * Share(us, m_period); }
    // Subtracts the share because y grows downwards: half the scale in panel 0 gives 44 + 100 - 50
    // = 94.
    static double Y(int panel, double v, double high) {
        return kPanelTop[panel] + kPanelHeight - kPanelHeight * Share(v, high);
    }
    std::string Number(double v, int decimals) const {
        return FormatFieldNumber(v, decimals, m_settings);
    }
    void Line(Kind kind, std::initializer_list<DrawingPoint> points) {
        m_d.lines.push_back({kind, points});
    }
    void Label(DrawingPoint at, std::string text, Anchor anchor, bool caption = false) {
        m_d.labels.push_back({at, std::move(text), anchor, caption});
    }
    // A panel's axes, caption and the ticks of its values.
    void Frame(int panel, const Panel& p, std::initializer_list<double> marks, int decimals) {
        const double top = kPanelTop[panel], bottom = top + kPanelHeight;
        // One polyline for both axes, reaching 8 above the top so that the axis goes on past the
        // highest tick.
        Line(Kind::Axis, {{kLeft, top - 8}, {kLeft, bottom}, {kRight, bottom}});
        Label({kLeft, top - 14}, std::string(p.caption) + " " + p.axis + " [" + p.unit + "]",
              Anchor::Start, true);
        for (double v : marks) {
            const double y = Y(panel, v, p.high);
            Line(Kind::Tick, {{kLeft - 4, y}, {kLeft, y}});
            Label({kLeft - 8, y + 4}, Number(v, decimals), Anchor::End);
        }
    }

private:
    PeriodDrawing& m_d;
    double m_period;
    const TNumberSettings& m_settings;
};

} // namespace

// The result's `drawn` stays false on both early returns, and `description` then holds the reason.
PeriodDrawing DrawPeriod(const TransformerView& view, TransformerVoltage at,
                         const TNumberSettings& settings) {
    PeriodDrawing d;
    if (view.pageThreeError) {
        d.description = view.statusLine;
        return d;
    }
    const TransformerFigures& x = view.figures;
    const OperatingPoint& p = at == TransformerVoltage::Lowest ? x.atUmin : x.atUmax;
    // The first quantity without a value gives the reason. U is used below but needs no entry:
    // `discontinuous` depends on it through Db and Lb, so it has no value unless U has one.
    for (const Quantity* q : {&p.discontinuous, &p.D, &p.D2, &p.Ipk, &p.Imin, &p.Ispk, &p.Ismin,
                              &p.Bhigh, &p.Blow, &p.period}) {
        if (!q->Holds()) {
            d.description = "Průběh nelze nakreslit: " + q->reason;
            return d;
        }
    }
    const double T = p.period.value;
    // D and D2 are shares of the period: with T = 10, D = 0.4 and D2 = 0.35, `on` is 4 and `off`
    // 7.5. In continuous mode D2 is 1 - D, so the sum meets T except for rounding, and the minimum
    // keeps `off` from passing it.
    const double on = p.D.value * T, off = std::min(T, on + p.D2.value * T);
    Drawing g(d, T, settings);
    const std::string voltage = at == TransformerVoltage::Lowest ? "Umin" : "Umax";
    // An exact comparison is enough, as the figure is stored as 1 or 0.
    const bool discontinuous = p.discontinuous.value == 1;
    const std::string mode(discontinuous ? TransformerTable::kDiscontinuous
                                         : TransformerTable::kContinuous);
    g.Label({kLeft, 14},
            "Jedna perioda při " + voltage + " " + g.Number(p.U.value, 0) + " V, " + mode,
            Anchor::Start, true);

    // Each panel is scaled to its own peak, so the curves touch the top whatever the currents are,
    // and heights cannot be compared between panels.
    const Panel primary{"Proud primáru", "Ip", "A", p.Ipk.value};
    const Panel secondary{"Proud sekundáru", "Is", "A", p.Ispk.value};
    const Panel flux{"Indukce", "B", "mT", p.Bhigh.value};
    g.Frame(0, primary, {0, p.Imin.value, p.Ipk.value}, 2);
    g.Frame(1, secondary, {0, p.Ismin.value, p.Ispk.value}, 2);
    g.Frame(2, flux, {0, p.Blow.value, p.Bhigh.value}, 0);
    const auto Y = [&](int panel, double v, const Panel& of) {
        return Drawing::Y(panel, v, of.high);
    };
    // Primary: from Imin rising to Ipk over D, then none; secondary: from Ispk falling to Ismin
    // over D2, then none; the flux rising with the one and falling with the other.
    g.Line(Kind::Primary, {{g.X(0), Y(0, 0, primary)},
                           {g.X(0), Y(0, p.Imin.value, primary)},
                           {g.X(on), Y(0, p.Ipk.value, primary)},
                           {g.X(on), Y(0, 0, primary)},
                           {g.X(T), Y(0, 0, primary)}});
    // Two points with the same x make a vertical step. The secondary stays at zero until `on`,
    // when the primary's current stops, and in discontinuous mode it is back at zero before T.
    g.Line(Kind::Secondary, {{g.X(0), Y(1, 0, secondary)},
                             {g.X(on), Y(1, 0, secondary)},
                             {g.X(on), Y(1, p.Ispk.value, secondary)},
                             {g.X(off), Y(1, p.Ismin.value, secondary)},
                             {g.X(off), Y(1, 0, secondary)},
                             {g.X(T), Y(1, 0, secondary)}});
    // After `off` the flux stays at Blow, which is 0 in discontinuous mode because Imin is.
    g.Line(Kind::Flux, {{g.X(0), Y(2, p.Blow.value, flux)},
                        {g.X(on), Y(2, p.Bhigh.value, flux)},
                        {g.X(off), Y(2, p.Blow.value, flux)},
                        {g.X(T), Y(2, p.Blow.value, flux)}});

    // The time axis under the panels, its ticks at the switching instants.
    g.Line(Kind::Axis, {{kLeft, kAxisBottom}, {kRight, kAxisBottom}});
    std::vector<double> instants = {0, on};
    // An `off` that has reached T gets no tick of its own, or T would be labelled twice; with the
    // 7.5 of the example above the ticks are 0, 4, 7.5 and 10.
    if (off < T) instants.push_back(off);
    instants.push_back(T);
    for (double t : instants) {
        g.Line(Kind::Tick, {{g.X(t), kAxisBottom}, {g.X(t), kAxisBottom + 4}});
        g.Label({g.X(t), kAxisBottom + 18}, g.Number(t, 2), Anchor::Middle);
    }
    g.Label({(kLeft + kRight) / 2, kAxisBottom + 44}, "čas t [µs]", Anchor::Middle, true);

    // Rounded with the same decimals as the labels, so that the spoken figures agree with those
    // drawn.
    d.description =
        "Jedna perioda " + g.Number(T, 2) + " µs při " + voltage + " " + g.Number(p.U.value, 0) +
        " V, " + mode + ": špičkový proud primáru " + g.Number(p.Ipk.value, 2) + " A při střídě " +
        g.Number(p.D.value, 3) +
        (discontinuous ? ", proud primáru začíná od nuly"
                       : ", proud primáru začíná na " + g.Number(p.Imin.value, 2) + " A") +
        "; špičkový proud sekundáru " + g.Number(p.Ispk.value, 2) + " A klesá na " +
        g.Number(p.Ismin.value, 2) + " A za " + g.Number(off - on, 2) + " µs; indukce mezi " +
        g.Number(p.Blow.value, 0) + " a " + g.Number(p.Bhigh.value, 0) + " mT.";
    d.drawn = true;
    return d;
}

} // namespace uc3842
