// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_io.h"
#include "cli/map_files.h"
#include "cli/training_run.h"
#include "cli_program_fixture.h"
#include "commands/fields/dialog_values.h"
#include "core/simulator.h"
#include "decoded_gif.h"
#include "engine/map_evaluation.h"
#include "engine/train_iteration.h"
#include "engine/weight_init.h"
#include "render/display_image.h"

#include <QImage>
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

namespace nalvor::test {
namespace {

// Runs the animate command through the program fixture and holds its GIF, decoded frame by frame,
// to images built straight from the engine. The expected side steps training by hand and draws a
// copy of the state at listed iteration counts, while the command side goes through the whole
// program. Both start from the same pattern file and seed, and their frames must match exactly.
// The weights must also equal those of a train run with the same seed and iterations. The
// remaining tests cover a long run, refused options and files, and the animation sent to standard
// output.
constexpr int kSeed = 321;

// One run and the frames it must give. A refresh falls on the iteration that starts from a
// multiple of `every`: with 12 iterations and every 5, those starting at 0, 5 and 10 give the
// frames 1, 6 and 11, and the end adds 12. When the end is itself a refresh, as with 4 and every
// 1, it gives one frame and not two.
struct AnimationCase
{
    int iterations;
    int every;
    int width;
    int height;
    bool printColours;
    // The iterations done at each frame, worked out by hand: none before the run, then the
    // refreshes after iteration 1 and each `every` after it, and the run's end.
    std::vector<int> frameIterations;
};

// The training display as the window draws it after each iteration count: a run that train
// starts with the seed, stopped there, its counters shown.
std::vector<QImage> ExpectedFrames(const std::string& patterns, const AnimationCase& run)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliIo io { in, out, err };
    auto sim = std::make_unique<Simulator>();
    EXPECT_TRUE(LoadPatterns(*sim, patterns, io)) << err.str();
    // Fields not set here keep their defaults, so the comparison holds only while the command uses
    // the same values when their options are not given.
    RandomWeightsValues values;
    values.totalIterations = static_cast<float>(run.iterations);
    StartFromRandomWeights(*sim, values, kSeed);
    NormalizeWeights(*sim);

    // The loop below meets each count once, so a count listed twice or above `iterations` would
    // give no further frame.
    const std::set<int> moments(run.frameIterations.begin(), run.frameIterations.end());
    std::vector<QImage> frames;
    // The engine's own steps, apart from the run cycle under test.
    sim->state.typeEnabled.fill(1);
    // The seed is used twice, for the random weights and again for the run, and the weights are
    // normalized in between. A change of this order or of either seed would part these frames from
    // the command's.
    BeginTrainingRun(*sim, kSeed);
    // The frame is taken before the step, so count 0 shows the untrained map, and the exit test
    // comes after it, so the last count is drawn too. For 4 iterations the body draws at 0 to 4
    // and trains four times.
    for (int done = 0;; ++done) {
        if (moments.count(done) != 0) {
            // Display settings and the map's evaluation go into a copy, so that drawing a frame
            // cannot change the state that training goes on from.
            auto shown = std::make_unique<Simulator>(*sim);
            shown->state.runState = kRunTraining;
            shown->state.displayMode = kDisplayTraining;
            shown->state.printing = run.printColours ? 1 : 0;
            EvaluateMap(*shown);
            frames.push_back(DisplayImage(*shown, QSize(run.width, run.height), false));
        }
        if (done == run.iterations) {
            break;
        }
        TrainIteration(*sim);
        // This loop advances the counter itself after each training step. The frames show the
        // counter, so leaving this out would make them differ.
        sim->state.iteration += 1.0;
    }
    return frames;
}

// CliProgramTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class CliAnimate : public CliProgramTest, public testing::WithParamInterface<AnimationCase>
{
};

TEST_P(CliAnimate, FramesAreTheTrainingDisplayAtEachRefreshAndTheWeightsTrains)
{
    const AnimationCase run = GetParam();
    const std::string patterns = Sample("colores.in");
    // The GIF's path must stay at index 3, because the second run below replaces that word alone.
    std::vector<std::string> words { "animate", patterns, "-o", PathOf("unfold.gif"), "--seed",
        std::to_string(kSeed), "--iterations", std::to_string(run.iterations), "--every",
        std::to_string(run.every), "--size",
        std::to_string(run.width) + "x" + std::to_string(run.height), "--weights",
        PathOf("animate.w") };
    if (run.printColours) {
        words.emplace_back("--print-colours");
    }
    const CliRun animate = Run(words);
    ASSERT_EQ(animate.exitCode, 0) << animate.err;
    EXPECT_EQ(animate.out, "");
    const CliRun train = Run({ "train", patterns, "-o", PathOf("train.w"), "--seed",
        std::to_string(kSeed), "--iterations", std::to_string(run.iterations) });
    ASSERT_EQ(train.exitCode, 0) << train.err;
    // The train run is given neither a refresh interval nor a size nor print colours, so equal
    // files show that none of these reaches the training.
    EXPECT_EQ(ReadText(PathOf("animate.w")), ReadText(PathOf("train.w")));

    const std::string gif = ReadText(PathOf("unfold.gif"));
    const std::vector<QImage> frames = DecodedGif(gif);
    const std::vector<QImage> expected = ExpectedFrames(patterns, run);
    // This stops the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ASSERT_EQ(frames[i].size(), expected[i].size());
        EXPECT_TRUE(frames[i] == expected[i]) << "the frame differs from the display";
    }
    // Successive refreshes show other counters.
    EXPECT_FALSE(frames.front() == frames.back());

    // Only the GIF's name changes. The weights go to the same path again, so this run also writes
    // over an existing weights file.
    words[3] = PathOf("again.gif");
    ASSERT_EQ(Run(words).exitCode, 0);
    EXPECT_EQ(ReadText(PathOf("again.gif")), gif) << "the same run gives the same bytes";
}

INSTANTIATE_TEST_SUITE_P(Runs, CliAnimate,
    testing::Values(AnimationCase { 30, 10, 640, 480, false, { 0, 1, 11, 21, 30 } },
        AnimationCase { 12, 5, 320, 240, true, { 0, 1, 6, 11, 12 } },
        AnimationCase { 4, 1, 200, 333, false, { 0, 1, 2, 3, 4 } }),
    [](const testing::TestParamInfo<AnimationCase>& info) {
        const AnimationCase& run = info.param;
        // gtest takes only letters, digits and underscores here, and each name must be unique in
        // the suite. The first case becomes Iterations30Every10Size640x480Screen.
        return "Iterations" + std::to_string(run.iterations) + "Every" + std::to_string(run.every)
            + "Size" + std::to_string(run.width) + "x" + std::to_string(run.height)
            + (run.printColours ? "Print" : "Screen");
    });

// A fixture without parameters, since TEST_F cannot run on one that expects them. Runs that
// succeed are tested on it as well as refusals.
class CliAnimateRefusal : public CliProgramTest
{
};

// A map at the limits takes some 75 KiB a frame: a thousand frames pass the 64 MiB that the
// window's history keeps, and animate must keep every one of them all the same.
TEST_F(CliAnimateRefusal, KeepsEveryFrameOfALongRunAtTheLimits)
{
    constexpr int kIterations = 1000;
    // The header gives patterns of 12 x 4, which is why 48 values follow for each of the 10, and
    // then the type, 0 to 2. Values stay within 0 to 9: pattern 1, value 2 gives (7 + 6) % 10 = 3.
    std::string patterns = "12 4 10\n";
    for (int p = 0; p < 10; ++p) {
        for (int value = 0; value < 48; ++value) {
            patterns += std::to_string((p * 7 + value * 3) % 10) + " ";
        }
        patterns += std::to_string(p % 3) + "\n";
    }
    WriteText("grandes.in", patterns);
    const CliRun run = Run({ "animate", PathOf("grandes.in"), "-o", PathOf("largo.gif"), "--map",
        "20x20", "--iterations", std::to_string(kIterations), "--every", "1", "--size", "32x24",
        "--seed", "5" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<int> delays;
    const std::vector<QImage> frames = DecodedGif(ReadText(PathOf("largo.gif")), &delays);
    // The random map, then the map after each iteration; the run's end is its last refresh.
    ASSERT_EQ(frames.size(), std::size_t { kIterations + 1 });
    ASSERT_EQ(delays.size(), frames.size());
    EXPECT_EQ(delays.back(), 2000) << "the last frame stays two seconds";
    // With 1001 frames and the last at 2000, a count of 1000 leaves room for no other delay.
    EXPECT_EQ(std::count(delays.begin(), delays.end(), 200), kIterations)
        << "every other frame stays the default 200 ms";
}

TEST_F(CliAnimateRefusal, WrongWordsOrFilesWriteNothing)
{
    const std::string patterns = Sample("colores.in");
    struct Case
    {
        std::vector<std::string> words;
        int exitCode;
        const char* message;
    };
    // The words are appended after the command and the pattern file. The last case names the
    // pattern file as the weights' output, so its GIF path is valid and still no GIF may be left
    // behind.
    const std::vector<Case> cases {
        { { "-o", PathOf("a.png") }, kExitUsage, "la extensión ha de ser .gif" },
        { { "-o", PathOf("a.gif"), "--every", "0" }, kExitUsage, "--every" },
        { { "-o", PathOf("a.gif"), "--delay", "5" }, kExitUsage, "--delay" },
        { { "-o", PathOf("a.gif"), "--size", "5000x10" }, kExitUsage, "--size" },
        { { "-o", PathOf("a.gif"), "--radius", "30" }, kExitUsage, "--radius" },
        { { "-o", "-", "--weights", "-" }, kExitUsage, "salida estándar" },
        { { "-o", PathOf("a.gif"), "--weights", patterns }, kExitFileError, "" },
    };
    const std::string before = ReadText(patterns);
    for (const Case& refused : cases) {
        std::vector<std::string> words { "animate", patterns };
        words.insert(words.end(), refused.words.begin(), refused.words.end());
        SCOPED_TRACE(testing::Message() << words[3]);
        const CliRun run = Run(words);
        EXPECT_EQ(run.exitCode, refused.exitCode);
        EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(PathOf("a.gif")));
        EXPECT_FALSE(std::filesystem::exists(PathOf("a.png")));
        EXPECT_EQ(ReadText(patterns), before);
    }

    const CliRun overPatterns = Run({ "animate", patterns, "-o", patterns });
    EXPECT_EQ(overPatterns.exitCode, kExitUsage) << "a pattern file is no GIF";
    // The plain pattern file is already turned down for its extension. A copy ending in .gif gets
    // past that, so this run reaches the refusal to write over its own input, which has a
    // different exit code.
    const std::string gifPatterns = Sample("colores.in") + ".gif";
    std::filesystem::copy_file(patterns, gifPatterns);
    const CliRun overInput = Run({ "animate", gifPatterns, "-o", gifPatterns });
    EXPECT_EQ(overInput.exitCode, kExitFileError);
    EXPECT_NE(overInput.err.find("No se puede grabar la animación"), std::string::npos)
        << overInput.err;
    EXPECT_EQ(ReadText(gifPatterns), before);
}

// The seed is fixed in both runs, so the bytes can be compared whole; any message mixed into
// standard output would break the equality.
TEST_F(CliAnimateRefusal, StandardOutputCarriesTheAnimation)
{
    const std::string patterns = Sample("colores.in");
    const CliRun toFile =
        Run({ "animate", patterns, "-o", PathOf("a.gif"), "--seed", "5", "--iterations", "3" });
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    const CliRun toOutput =
        Run({ "animate", patterns, "-o", "-", "--seed", "5", "--iterations", "3" });
    ASSERT_EQ(toOutput.exitCode, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, ReadText(PathOf("a.gif")));
}

} // namespace
} // namespace nalvor::test
