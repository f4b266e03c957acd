// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/map_match.h"
#include "commands/practice_report.h"
#include "core/simulator.h"
#include "files/weight_file.h"
#include "test_folder.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

TrainingRunRecord RunRecord(
    std::uint16_t seed, std::optional<std::uint16_t> weightsSeed, bool changed)
{
    TrainingRunRecord run;
    run.start.inMemory.patternFile = "/datos/colores.in";
    run.start.mapX = 4;
    run.start.mapY = 3;
    run.start.delta0 = 2.0;
    run.start.epsilon0 = static_cast<double>(0.3F);
    run.start.deltaIterations = 10.0;
    run.start.epsilonIterations = 12.0;
    run.start.totalIterations = 15;
    run.start.randomLow = static_cast<double>(-0.05F);
    run.start.randomHigh = static_cast<double>(0.05F);
    run.seed = seed;
    run.weightsSeed = weightsSeed;
    run.scheduleChanged = changed;
    run.iterationsDone = run.start.totalIterations;
    return run;
}

TrainingRunRecord Aborted(TrainingRunRecord run, int done)
{
    run.iterationsDone = done;
    return run;
}

std::vector<std::string> Closing(const std::vector<TrainingRunRecord>& runs)
{
    Simulator sim;
    return SummarizeMap(sim, "/datos/mapa.w", { runs, {}, {} }, {}, "24/12/2026").closing;
}

TEST(PracticeReportSummary, SaysWhyAMapCannotBeMadeAgain)
{
    const struct
    {
        std::vector<TrainingRunRecord> runs;
        std::string reason;
    } cases[] = {
        { {}, "el fichero de pesos no guarda la semilla ni el calendario" },
        { { RunRecord(7, std::nullopt, false) }, "el mapa continúa un fichero de pesos de origen" },
        { { RunRecord(7, 8, false) }, "el reloj dio semillas distintas" },
        { { RunRecord(7, 7, false), RunRecord(9, std::nullopt, true) },
            "los parámetros se cambiaron a mano" },
        { { Aborted(RunRecord(7, 7, false), 11) },
            "el entrenamiento se abortó tras 11 iteraciones" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::vector<std::string> closing = Closing(c.runs);
        ASSERT_EQ(closing.size(), 1U);
        EXPECT_NE(closing[0].find("No se puede reproducir: " + c.reason), std::string::npos)
            << closing[0];
    }
}

TEST(PracticeReportSummary, GivesOneCommandPerRunWithEveryOptionBesideItsValue)
{
    const std::vector<std::string> closing =
        Closing({ RunRecord(7, 7, false), RunRecord(9, std::nullopt, false) });
    EXPECT_EQ(closing,
        (std::vector<std::string> {
            "nalvor-cli train colores.in --map 4x3 --radius 2 --learning-rate 0.3 \\\n"
            "    --iterations 15 --delta-iterations 10 --epsilon-iterations 12 --lower -0.05 \\\n"
            "    --upper 0.05 --seed 7 -o paso1.w",
            "nalvor-cli continue colores.in paso1.w --radius 2 --learning-rate 0.3 \\\n"
            "    --iterations 15 --delta-iterations 10 --epsilon-iterations 12 --seed 9 \\\n"
            "    -o mapa.w",
        }));
}

TEST(PracticeReportSummary, NamesNoWeightFileForAMapThatNoFileHolds)
{
    const test::TestFolder folder;
    Simulator sim;
    sim.state.mapX = 3;
    sim.state.mapY = 2;
    sim.state.inputCols = 2;
    sim.state.inputRows = 1;
    sim.weightMap.weights[1][0][2][1] = 0.123456789F;
    sim.state.currentFile = (folder.Path() / "mapa.w").string();
    ASSERT_EQ(WriteWeights(sim), 0);
    EXPECT_TRUE(FileHoldsMap(sim, sim.state.currentFile)) << "the weights as the file rounds them";

    const std::string snapshot = sim.state.currentFile;
    sim.weightMap.weights[0][0][0][0] += 0.001F;
    const struct
    {
        std::string path;
        const char* what;
    } absent[] = {
        { snapshot, "a map trained after its save" },
        { "", "no file named" },
        { (folder.Path() / "no_existe.w").string(), "a file that is not there" },
    };
    for (const auto& c : absent) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(FileHoldsMap(sim, c.path));
    }

    const ReportFirstPage page = SummarizeMap(sim, "", {}, {}, "24/12/2026");
    const auto fact = std::find_if(page.facts.begin(), page.facts.end(),
        [](const auto& f) { return f.label == "Fichero de pesos"; });
    ASSERT_NE(fact, page.facts.end());
    EXPECT_EQ(fact->value, "ninguno: el mapa en memoria no se ha grabado");
    const std::vector<std::string> closing =
        SummarizeMap(sim, "", { { RunRecord(7, 7, false) }, {}, {} }, {}, "24/12/2026").closing;
    ASSERT_EQ(closing.size(), 1U);
    EXPECT_NE(closing[0].find("-o mapa.w"), std::string::npos) << closing[0];
}

} // namespace
} // namespace nalvor
