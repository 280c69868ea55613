// The catalogue's other tables: the bobbins of the E cores, the standard round wires and the power
// ferrites, each read from its built-in table and held to the cores it belongs to.
#include "cores/EBobbins.h"
#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "cores/Wires.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace uc3842 {
namespace {

// Holds three tables to the rules their users rely on, then feeds hand-written tables to two of
// the readers. A bobbin is tied to its core by the shape's name, so its dimensions can be checked
// against that core's window and centre leg. The lookups give a pointer, and null where nothing
// fits. A malformed table must end in std::invalid_argument with the number of the offending line.
TEST(EBobbinCatalogueTest, EachBobbinFitsTheWindowOfItsCore) {
    // There are far fewer bobbins than cores, so a caller of BobbinOf must expect null.
    EXPECT_EQ(EBobbinCatalogue().size(), 30u);
    std::set<std::string> shapes;
    for (const EBobbin& bobbin : EBobbinCatalogue()) {
        SCOPED_TRACE(bobbin.shape);
        // One bobbin for each shape at most; a second one could not be reached through its core.
        EXPECT_TRUE(shapes.insert(bobbin.shape).second);
        const ECore* core = FindECore(bobbin.shape);
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(BobbinOf(*core), &bobbin);
        // The winding space within one window of the pair, the tube around the centre leg.
        EXPECT_GT(bobbin.windingWidth.units, 0);
        // One window is (E - F) / 2 wide. Doubling the other side instead avoids halving whole
        // units.
        EXPECT_LT(2 * bobbin.windingWidth.units, core->E.units - core->F.units);
        EXPECT_GT(bobbin.windingHeight.units, 0);
        // Two half cores face each other, so the window of the pair is 2 * D high.
        EXPECT_LT(bobbin.windingHeight.units, 2 * core->D.units);
        // The tube encloses the leg, so it may be equal but not smaller, here and in depth.
        EXPECT_GE(bobbin.columnWidth.units, core->F.units);
        EXPECT_GE(bobbin.columnDepth.units, core->C.units);
    }
    const EBobbin* e32 = BobbinOf(*FindECore("E 32/16/9"));
    ASSERT_NE(e32, nullptr);
    EXPECT_EQ(e32->name, "Bobbin E32/9");
    EXPECT_EQ(e32->windingWidth.Text(","), "5,6");
    EXPECT_EQ(e32->windingHeight.Text(","), "20,5");
    EXPECT_EQ(e32->columnWidth.Text(","), "9,8");
    // The bobbin's name is shorter than the core's; the link is the shape column, not a likeness
    // of names.
    EXPECT_EQ(BobbinOf(*FindECore("E 13/6/6.15"))->name, "Bobbin E13/6");
    EXPECT_EQ(BobbinOf(*FindECore("E 34.6/14.3/9.3"))->name, "Bobbin E34.6/9");
    EXPECT_EQ(BobbinOf(*FindECore("E 30/15/7")), nullptr); // derived from the window
}

TEST(WireCatalogueTest, StandardDiametersFromThinToThick) {
    const auto wires = WireCatalogue();
    // Must stop the test on failure, because front and back of an empty range are undefined.
    ASSERT_EQ(wires.size(), 25u);
    EXPECT_EQ(wires.front().bare.Text("."), "0.1");
    EXPECT_EQ(wires.back().bare.Text("."), "1.6");
    // Gives the thinnest standard wire whose bare diameter is at least the one asked for.
    const RoundWire* half = WireNotThinnerThan(0.5);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->bare.Text("."), "0.5");
    EXPECT_EQ(half->grade1.Text("."), "0.544");
    EXPECT_EQ(half->grade2.Text("."), "0.566");
    EXPECT_EQ(half->awg, 24);
    // An exact standard size stays as it is, while the least bit more moves to the next: 0.1 gives
    // 0.1 and 0.1000001 gives 0.112. Zero and negative diameters give the thinnest wire.
    const std::pair<double, const char*> roundedUp[] = {
        {0, "0.1"},    {-1, "0.1"},  {0.1, "0.1"}, {0.1000001, "0.112"}, {0.5000001, "0.56"},
        {0.9999, "1"}, {1.6, "1.6"}, {0.2, "0.2"}, {0.224, "0.224"},     {0.21, "0.224"},
    };
    for (const auto& [d, standard] : roundedUp) {
        SCOPED_TRACE(d);
        const RoundWire* wire = WireNotThinnerThan(d);
        ASSERT_NE(wire, nullptr);
        EXPECT_EQ(wire->bare.Text("."), standard);
    }
    // Above the thickest wire there is no answer, and the caller gets null instead of a wire that
    // is too thin.
    EXPECT_EQ(WireNotThinnerThan(1.6000001), nullptr);
    EXPECT_EQ(WireNotThinnerThan(std::numeric_limits<double>::infinity()), nullptr);
    // Comparisons of order with NaN are false. A search that skips wires while they are thinner
    // would stop at the first and return it, so this case guards the direction of the test.
    EXPECT_EQ(WireNotThinnerThan(std::nan("")), nullptr);
}

TEST(FerriteCatalogueTest, HoldsTheLawsAt100Degrees) {
    const auto ferrites = FerriteCatalogue();
    ASSERT_EQ(ferrites.size(), 5u);
    std::set<std::string> names;
    for (const Ferrite& f : ferrites) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(names.insert(f.name).second);
        EXPECT_EQ(FindFerrite(f.name), &f);
        EXPECT_GT(f.mu.units, 0);
        EXPECT_LT(f.saturation100.units, f.saturation25.units);
        // kPerUnit stands for 1, so the exponent of the frequency must exceed 1 and that of the
        // flux density 2.
        EXPECT_GT(f.alpha.units, TableNumber::kPerUnit);
        EXPECT_GT(f.beta.units, 2 * TableNumber::kPerUnit);
    }
    const Ferrite* n87 = FindFerrite("N87");
    ASSERT_NE(n87, nullptr);
    EXPECT_EQ(n87->maker, "TDK");
    EXPECT_EQ(n87->mu.Text(","), "2200");
    EXPECT_EQ(n87->saturation100.Text(","), "390");
    EXPECT_EQ(n87->k.Text(","), "30,202");
    EXPECT_EQ(n87->alpha.Text(","), "1,189");
    EXPECT_EQ(n87->beta.Text(","), "2,6264");
    EXPECT_EQ(n87->fitHighest.Text(","), "100000");
    // The law at a data sheet's point: about 388 kW/m^3 at 100 kHz and 200 mT.
    const double pv =
        n87->k.Value() * std::pow(100e3, n87->alpha.Value()) * std::pow(0.2, n87->beta.Value());
    EXPECT_NEAR(pv / 1000, 388, 1);
    // Case counts here, unlike in the search for typed core names.
    EXPECT_EQ(FindFerrite("n87"), nullptr);
}

TEST(CatalogueTablesTest, AMalformedTableIsRefusedByLine) {
    const std::string wires = "d_mm,d_outer_grade1_max_mm,d_outer_grade2_max_mm,awg_nearest,"
                              "awg_d_mm,source\n";
    const std::string bobbins = "shape,bobbin_name,winding_width_mm,winding_height_mm,"
                                "column_width_mm,column_depth_mm,source\n";
    // Wires must grow strictly, so a repeated 0.1 is refused. An outer diameter of 0.09 around a
    // bare 0.1 is impossible, and a gauge must be whole. Doubled quotes do not close a field, so
    // the quoted source stays open to the end.
    const std::pair<std::string, std::string> cases[] = {
        {"d_mm\n", "line 1: not the table's header"},
        {wires + "0.1,0.117,0.125,38,0.101\n", "line 2: not six fields"},
        {wires + "0.1,0.117,0.125,38,0.101,\"a,b\"\n0.1,0.2,0.3,37,0.1,x\n",
         "line 3: not thicker than the wire before"},
        {wires + "0.1,0.09,0.125,38,0.101,x\n", "line 2: no wire of these diameters"},
        {wires + "0.1,0.117,0.125,38.5,0.101,x\n", "line 2: not a gauge"},
        {wires + "0.1,0.117,-0.125,38,0.101,x\n", "line 2: not a number: -0.125"},
        {bobbins + "E 8/2,B,1,2,3,4,\"a \"\"quoted\"\" source\n", "line 2: an unclosed quote"},
        {bobbins + ",B,1,2,3,4,x\n", "line 2: no name"},
    };
    for (const auto& [table, error] : cases) {
        SCOPED_TRACE(table);
        try {
            // The header's first word picks the reader, so a new bobbin case has to begin with
            // "shape".
            if (table.starts_with("shape"))
                ReadEBobbins(table);
            else
                ReadWires(table);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, error.size()), error);
        }
    }
    // A quote within a quoted field is written twice.
    const auto read = ReadEBobbins(bobbins + "E 8/2,\"B \"\"1\"\", 2\",1,2,3,4.5,\"x\"\"\"\n");
    ASSERT_EQ(read.size(), 1u);
    // The comma inside the quotes belongs to the name and does not start a new field.
    EXPECT_EQ(read[0].name, "B \"1\", 2");
    EXPECT_EQ(read[0].columnDepth, Length{45000});
}

} // namespace
} // namespace uc3842
