// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/report/practice_report.h"
#include "core/simulator.h"
#include "display/report_pages.h"
#include "simulator_fixture.h"
#include "test_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace nalvor {
namespace {

// The scaling file of a table of 13 components, padded to 7 x 2, with classes and its origin,
// as an import writes it: the class column first, the components, a column left out.
std::string PaddedRecord()
{
    // The offset and divisor of c1 to c12 are 0 and 1, which the report words as "de 0 a 1". Those
    // of c13 are 2 and 3, but its line tells the scaled result, mean 0 and deviation 1, so neither
    // number appears there.
    std::string text = "componente,escala,desplazamiento,divisor\n";
    for (int k = 1; k <= 13; ++k) {
        text += "c" + std::to_string(k) + (k < 13 ? ",range,0,1\n" : ",zscore,2,3\n");
    }
    // A blank line opens each further section. The row description is quoted because it holds a
    // comma, which would otherwise split it into two fields.
    text += "\nclase,letra\nBarolo,A\nGrignolino,B\n"
            "\norigen,valor\ntabla,vinos.csv\ncodificación,windows-1252\n"
            "filas,\"muestra de 4, semilla 7\"\ncolumna,Clase;tipo\n";
    // The name and the use of a column share one field, parted by a semicolon, in the order of the
    // table.
    for (int k = 1; k <= 13; ++k) {
        text += "columna,c" + std::to_string(k) + ";componente\n";
    }
    // One padding component makes the 13 of the table up to 14, the 7 x 2 that Load gives the
    // patterns.
    return text + "columna,Notas;ignorar\nrelleno,1\n";
}

// The same table's first version, of the components alone.
constexpr const char* kOldRecord = "componente,escala,desplazamiento,divisor\n"
                                   "c1,range,0,1\nc2,range,0,1\nc3,range,0,1\nc4,range,0,1\n"
                                   "c5,range,0,1\nc6,range,0,1\nc7,range,0,1\nc8,range,0,1\n"
                                   "c9,range,0,1\nc10,range,0,1\nc11,range,0,1\n"
                                   "c12,range,0,1\nc13,range,0,1\n";

// Load puts a state in memory as if vinos.in had been read, without any pattern file on disk; the
// tests then ask for the report and look at what it took from the scaling file.
class ReportOrigin : public testing::Test
{
protected:
    // The patterns of vinos.in in memory, 7 x 2, with the scaling file beside them (none when
    // empty) and the component names that the pattern reader takes from it.
    void Load(const std::string& record)
    {
        if (!record.empty()) {
            // The name is that of vinos.in with _escala.csv in place of its ending. The stream is
            // a temporary, so the file is closed before the report reads it.
            std::ofstream(folder.Path() / "vinos_escala.csv") << record;
        }
        SimulatorState& state = sim->state;
        // A map of 2 x 2 neurons with inputs of 7 x 2, that is 14 components.
        test::SetShape(state, 2, 2, 7, 2);
        state.patternCount = 1;
        state.patternsLoaded = 1;
        state.weightsLoaded = 1;
        // The report has to go by the patterns in memory; patternFile gets the same path, so the
        // two agree here.
        state.inMemory.patternFile = (folder.Path() / "vinos.in").string();
        state.patternFile = state.inMemory.patternFile;
        // Without this a second Load in the same test would add its 13 names to the earlier ones
        // and make 26.
        sim->labels.components.clear();
        // Only 13 names for 14 components: the padding one gets none, and the report must find its
        // own word for it.
        for (int k = 1; !record.empty() && k <= 13; ++k) {
            sim->labels.components.push_back("c" + std::to_string(k));
        }
    }

    // Cuts out the facts from "Tabla de origen" up to, but not including, "Fichero de pesos". If
    // the origin fact is absent, the list stays empty, whatever else the page tells.
    std::vector<ReportFact> OriginFacts() const
    {
        std::vector<ReportFact> facts;
        bool origin = false;
        for (const ReportFact& fact : SummarizeMap(*sim, "", {}, {}, "24/12/2026").facts) {
            // Once set it stays set, so that the facts after the first are taken as well.
            origin = origin || fact.label == "Tabla de origen";
            // Tested before the fact is added, which keeps the weight file out of the list.
            if (fact.label == "Fichero de pesos") {
                break;
            }
            if (origin) {
                facts.push_back(fact);
            }
        }
        return facts;
    }

    test::TestFolder folder;
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
};

// Compares whole lists of label and value, so a fact too many, one missing or two in the wrong
// order fails just like a wrong text.
TEST_F(ReportOrigin, TheFirstPageTellsTheTableItsRowsColumnsScalingPaddingAndClasses)
{
    // Built in the order of the record: the class column, the 13 components and the column left
    // out, whose "ignorar" is worded as "ignorada".
    std::string columns = "Clase (tipo)";
    for (int k = 1; k <= 13; ++k) {
        columns += ", c" + std::to_string(k) + " (componente)";
    }
    columns += ", Notas (ignorada)";
    const struct
    {
        const char* what;
        std::string record;
        std::vector<std::pair<std::string, std::string>> facts;
    } cases[] = {
        { "a record of the import", PaddedRecord(),
            {
                { "Tabla de origen", "vinos.csv (codificación Windows-1252)" },
                { "Filas de la tabla", "muestra de 4, semilla 7" },
                { "Columnas", columns },
                { "Escala",
                    "c1 de 0 a 1 (range), c2 de 0 a 1 (range), c3 de 0 a 1 (range), c4 de 0 a 1 "
                    "(range), c5 de 0 a 1 (range), c6 de 0 a 1 (range), c7 de 0 a 1 (range), c8 "
                    "de 0 a 1 (range), c9 de 0 a 1 (range), c10 de 0 a 1 (range), c11 de 0 a 1 "
                    "(range), c12 de 0 a 1 (range), c13 media 0 y desviación típica 1 (zscore)" },
                { "Relleno",
                    "1 componente añadido tras los de la tabla solo para completar la forma de 7 "
                    "x 2 (relleno, no son datos)" },
                { "Tipos", "TIPO A = Barolo, TIPO B = Grignolino" },
            } },
        { "an old scaling file", kOldRecord, {} },
        { "no scaling file", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.record);
        // Copied into pairs to match the type of the expected list, so one comparison covers the
        // labels, the values and their order.
        std::vector<std::pair<std::string, std::string>> facts;
        for (const ReportFact& fact : OriginFacts()) {
            facts.emplace_back(fact.label, fact.value);
        }
        EXPECT_EQ(facts, c.facts);
    }
}

// Goes through every display page of the report. The class legend belongs to two displays only,
// and the weight analysis must give all 14 components a name, the padding included.
TEST_F(ReportOrigin, ThePagesOfTypesHaveTheClassesAndTheAnalysisNamesThePadding)
{
    Load(PaddedRecord());
    int pages = 0;
    for (const ReportDisplayPage& page : ReportDisplayPages(*sim, "")) {
        SCOPED_TRACE(page.title);
        // Each page carries its own simulator, and the display mode in it tells which page this
        // is.
        const int mode = page.sim->state.displayMode;
        const bool types = mode == kDisplayAllPatterns || mode == kDisplayMaxActivity;
        const std::vector<std::string> legend { "TIPO A = Barolo", "TIPO B = Grignolino" };
        // The other pages are held to an empty legend, so one that strays onto them fails too.
        EXPECT_EQ(page.legend, types ? legend : std::vector<std::string> {});
        if (mode == kDisplayWeightAnalysis) {
            // Stops the test on a wrong size, since the two lines below index up to 13.
            ASSERT_EQ(page.patternNames.size(), 14U);
            // The number shown counts from 1: index 12 is component 13, the last of the table, and
            // index 13 is the padding.
            EXPECT_EQ(page.patternNames[12], "13 c13");
            EXPECT_EQ(page.patternNames[13], "14 relleno");
        }
        ++pages;
    }
    // Without this count the test would pass if there were no pages at all.
    EXPECT_EQ(pages, test::ReportedDisplays());
}

} // namespace
} // namespace nalvor
